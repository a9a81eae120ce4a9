// The window «Программа» offscreen, opened from the free build's file menu for a scheme with
// procedures: the program in each language as the pupil switches the list with the keys, copied and
// saved; a scheme whose block does not translate shows the trainer's message and no text.

#include "../confirming_services.h"
#include "trainer/shell/free_form.h"
#include "trainer/shell/program_form.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

QString DataFile(const char* name) { return QString(SCHEME_DATA_DIR) + "/" + name; }

// Hands the window, while it is shown, to the test's steps.
class ProgramServices : public ConfirmingServices {
public:
    // Runs inside showModal, before ChooseProgram returns, so a test's lambda may capture its
    // locals by reference. Left empty, the window is just shown and accepted.
    std::function<void(TProgramForm&)> steps;
    QString saveName;
    // Counts program windows only: another dialog is handed to the base class before the count
    // goes up.
    int shown = 0;

    void showModal(QDialog& dialog) override
    {
        auto* form = dynamic_cast<TProgramForm*>(&dialog);
        if (!form) {
            ConfirmingServices::showModal(dialog);
            return;
        }
        ++shown;
        // Shown without a nested event loop: the wait processes events until the window is on
        // screen, then the steps run straight on this stack.
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
        if (steps)
            steps(*form);
        // Closes the window after the steps, so the caller gets a finished dialog back. A failed
        // ASSERT in the steps leaves only their lambda and still comes here.
        form->accept();
    }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return saveName; }
};

class ProgramWindow : public ::testing::Test {
protected:
    RecordingSink sink;
    ProgramServices services;
    // Declared last, so it is destroyed first, while the sink and services given to it still
    // exist.
    std::unique_ptr<TFreeFormBS> form;

    void Open(const QString& fileName)
    {
        form = std::make_unique<TFreeFormBS>(QSize(1024, 768), sink, services, fileName);
        form->show();
        QCoreApplication::processEvents();
    }
    // The pupil picks «Программа...» in the file menu.
    void ChooseProgram()
    {
        // ASSERT leaves this helper only; the calling test goes on, so its own checks must show
        // that the window really opened.
        ASSERT_NE(form->ProgramOpt, nullptr);
        EXPECT_TRUE(form->FileMenu->actions().contains(form->ProgramOpt));
        EXPECT_EQ(form->ProgramOpt->text(), QString("Программа..."));
        form->ProgramOpt->trigger();
    }
};

TEST_F(ProgramWindow, ShowsTheSchemeWithItsProceduresInEachLanguageAsTheListIsSwitched)
{
    Open(DataFile("procedures_example.txt"));
    struct Shown {
        QString Title;
        // Each is compared with a whole line, leading spaces included: the call of Sum is indented
        // by two in Pascal, by four in C++.
        QStringList Lines;  // lines the program holds: the main part and both procedures
    };
    // In the order of the window's list, since the test reaches an entry only by pressing Down
    // from the one before.
    const Shown languages[] = {
        {"Python", {"def Sum(K):", "def Fact(K):", "S = Sum(N)", "print(\"S = \" + fmt(S))"}},
        {"Pascal", {"procedure Sum(K: Int64; var R: Extended);", "procedure Fact(K: Int64; var R: Extended);",
                    "  Sum(N, S);", "  until K <= 1;"}},
        {"C++", {"void Sum(long long K, real& R)", "void Fact(long long K, real& R)", "    Sum(N, S);"}},
        {"Школьный алгоритмический язык", {"алг Sum(арг цел K, рез вещ R)", "алг Fact(арг цел K_арг, рез вещ R)", "  Sum(N, S)"}},
    };
    QStringList seen;
    services.steps = [&](TProgramForm& window) {
        EXPECT_EQ(window.windowTitle(), QString("Программа"));
        for (std::size_t n = 0; n < std::size(languages); ++n) {
            // The first pass reads the language selected on opening, without a key; the other
            // three press Down once each.
            if (n > 0) {
                window.LanguageBox->setFocus();
                QTest::keyClick(window.LanguageBox, Qt::Key_Down);
            }
            EXPECT_EQ(window.LanguageBox->currentText(), languages[n].Title);
            const QStringList lines = window.CodeEdit->toPlainText().split('\n');
            for (const QString& line : languages[n].Lines)
                EXPECT_TRUE(lines.contains(line)) << languages[n].Title.toStdString() << ": " << line.toStdString();
            EXPECT_TRUE(window.CopyBtn->isEnabled());
            seen << window.CodeEdit->toPlainText();
        }
    };
    ChooseProgram();
    EXPECT_EQ(services.shown, 1);
    EXPECT_EQ(seen.size(), 4);
    // Four different texts: a list that moved on while the text stayed the same would leave fewer
    // in the set.
    EXPECT_EQ(QSet<QString>(seen.begin(), seen.end()).size(), 4);
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(ProgramWindow, CopiesAndSavesTheProgramShown)
{
    Open(DataFile("gcd_example.txt"));
    QTemporaryDir folder;
    // Set before the window opens, because the steps click the save button while it is shown.
    services.saveName = folder.filePath("nod.pas");
    QString shown;
    services.steps = [&](TProgramForm& window) {
        window.LanguageBox->setFocus();
        QTest::keyClick(window.LanguageBox, Qt::Key_Down);  // Pascal
        shown = window.CodeEdit->toPlainText();
        QTest::mouseClick(window.CopyBtn, Qt::LeftButton);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), shown);
        QTest::mouseClick(window.SaveBtn, Qt::LeftButton);
    };
    ChooseProgram();
    // Also proves that the steps ran and that one Down reached Pascal; otherwise the text would be
    // empty or in another language.
    ASSERT_TRUE(shown.contains("program SchemeProgram;"));
    QFile saved(services.saveName);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Read without text mode, so the file must hold UTF-8 with the same bare "\n" line ends that
    // toPlainText gives.
    EXPECT_EQ(QString::fromUtf8(saved.readAll()), shown);
}

TEST_F(ProgramWindow, ABlockThatDoesNotTranslateShowsItsMessageAndNoText)
{
    Open(DataFile("two_procedures.txt"));
    // Drops whatever opening the scheme reported, so the single message counted below comes from
    // choosing the program.
    sink.clear();
    services.steps = [&](TProgramForm& window) {
        EXPECT_TRUE(window.CodeEdit->toPlainText().isEmpty());
        EXPECT_FALSE(window.CopyBtn->isEnabled());
        EXPECT_FALSE(window.SaveBtn->isEnabled());
    };
    ChooseProgram();
    ASSERT_EQ(sink.messages.size(), 1u);
    // Only the beginning is compared: the message names the block by its full text, and the reason
    // that follows is left open.
    EXPECT_TRUE(sink.messages.front().text.startsWith("Блок «Sum(Вход: Цел 16; Вещ A; Выход: Вещ Total)» схемы алгоритма"));
}

}  // namespace
