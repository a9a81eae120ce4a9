// The free build's window offscreen: a scheme built with the mouse and the keys through every block
// dialog, run with a test line to its final memory window; refusals that keep the focus on the
// faulty field; the question before unsaved changes are lost, on each of its occasions; files that
// do not read; the procedures menu; the grid's limits.

#include "../confirming_services.h"
#include "trainer/display/value_windows.h"
#include "trainer/shell/free_form.h"
#include "trainer/shell/trainer_program.h"
#include "trainer/statements/dialogs/enter_ass_dlg.h"
#include "trainer/statements/dialogs/enter_call_dlg.h"
#include "trainer/statements/dialogs/enter_fork_dlg.h"
#include "trainer/statements/dialogs/enter_io_dlg.h"
#include "trainer/statements/dialogs/enter_loop_dlg.h"
#include "trainer/statements/dialogs/enter_proc_dlg.h"
#include "trainer/statements/dialogs/enter_table_decl_dlg.h"
#include "trainer/statements/dialogs/enter_var_decl_dlg.h"
#include "trainer/statements/dialogs/test_lines_dlg.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <deque>
#include <gtest/gtest.h>

namespace {

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

// Types the text key by key, Russian letters too, as a keyboard would.
void Type(QWidget* field, const QString& text)
{
    field->setFocus();
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
        QApplication::sendEvent(field, &release);
    }
}

void Enter(QWidget* field) { QTest::keyClick(field, Qt::Key_Return); }

// Types each text into its field with Enter after it, then clicks OK.
void Fill(BlockDialog& dialog, std::initializer_list<std::pair<QLineEdit*, const char*>> fields)
{
    for (const auto& [field, text] : fields) {
        Type(field, Q(text));
        Enter(field);
    }
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
}

// The pupil at the other end of every modal window: the block dialogs and the test dialog answered
// in order by the test's answers, the value windows confirmed with OK (the last variables window's
// rows kept), the file dialogs and the question about unsaved changes answered as the test says.
class PupilServices : public ConfirmingServices {
public:
    std::deque<std::function<void(QDialog&)>> answers;
    QStringList memory;  // "NOD = 33"
    QString saveName, openName;
    std::deque<UnsavedAnswer> unsaved;
    QStringList questions;

    void showModal(QDialog& dialog) override
    {
        if (qobject_cast<BlockDialog*>(&dialog)) {
            titles << dialog.windowTitle();
            dialog.show();
            // Made active at once: the dialog may come up inside the main window's mouse press.
            QApplication::setActiveWindow(&dialog);
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            EXPECT_FALSE(answers.empty()) << dialog.windowTitle().toStdString();
            if (!answers.empty()) {
                const auto answer = answers.front();
                answers.pop_front();
                answer(dialog);
            }
            if (dialog.isVisible())
                dialog.reject();
            return;
        }
        if (auto* variables = dynamic_cast<TOutVarForm*>(&dialog)) {
            memory.clear();
            for (QTableWidget* grid : {variables->GridInt(), variables->GridReal()})
                for (int row = 0; row < grid->rowCount(); ++row)
                    if (grid->item(row, 0) && grid->item(row, 1))
                        memory << grid->item(row, 0)->text() + " = " + grid->item(row, 1)->text();
        }
        ConfirmingServices::showModal(dialog);
    }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return saveName; }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return openName; }
    UnsavedAnswer askSaveChanges(QWidget*, const QString& text) override
    {
        questions << text;
        EXPECT_FALSE(unsaved.empty());
        if (unsaved.empty())
            return UnsavedAnswer::Cancel;
        const UnsavedAnswer answer = unsaved.front();
        unsaved.pop_front();
        return answer;
    }
};

template <typename Dialog>
std::function<void(QDialog&)> Answer(std::function<void(Dialog&)> fill)
{
    return [fill](QDialog& dialog) {
        Dialog* typed = dynamic_cast<Dialog*>(&dialog);
        ASSERT_NE(typed, nullptr) << dialog.windowTitle().toStdString();
        fill(*typed);
    };
}

struct Cell {
    int Row = 0;
    int Column = 0;
    bool operator==(const Cell&) const = default;
};

class FreeWindow : public ::testing::Test {
protected:
    RecordingSink sink;
    PupilServices services;
    QTemporaryDir folder;
    std::unique_ptr<TFreeFormBS> form;

    void SetUp() override { Open(); }

    void Open(const QString& fileName = QString())
    {
        form = std::make_unique<TFreeFormBS>(QSize(1024, 768), sink, services, fileName);
        form->show();
        QCoreApplication::processEvents();
        Activate();
    }
    // The window active, as after a dialog is closed, so that its shortcuts work.
    void Activate()
    {
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    const SchemeState& grid() const { return form->Context().Scheme; }
    Cell selected() const { return {grid().SelRow, grid().SelCol}; }
    // The text of a block; empty outside the grid.
    QString Text(Cell cell) const
    {
        return BlockGrid::Contains(cell.Row, cell.Column) ? grid().Blocks(cell.Row, cell.Column).Text : QString();
    }
    QString file(const char* name) const { return folder.filePath(name); }

    // The first cell of `kind`, row by row.
    Cell Find(int kind) const
    {
        for (int row = 1; row <= grid().LastBlRow; ++row)
            for (int column = 1; column <= grid().LastBlCol; ++column)
                if (grid().Blocks(row, column).Kind == kind)
                    return {row, column};
        return {};
    }

    // The middle of the cell's block body on the scheme field, the cell scrolled into view first.
    QPoint Point(Cell cell)
    {
        form->VertScrollBar->setValue(std::max(0, 70 * (cell.Row - 3)));
        return {180 * cell.Column - 89 - grid().ScrollX, 70 * cell.Row - 44 - grid().ScrollY};
    }
    void Click(Cell cell) { QTest::mouseClick(form->PaintBoxL, Qt::LeftButton, {}, Point(cell)); }
    void DoubleClick(Cell cell) { QTest::mouseDClick(form->PaintBoxL, Qt::LeftButton, {}, Point(cell)); }
    void Press(Qt::Key key) { QTest::keyClick(form->PaintBoxL, key); }

    QString Info() const { return form->HelpREdit->toPlainText(); }
};

TEST_F(FreeWindow, StartsWithAnEmptySchemeAndEveryBlockKindInThePalette)
{
    EXPECT_EQ(form->windowTitle(), Q("  Построение схемы алгоритма  -  Новая схема[*]"));
    EXPECT_FALSE(form->isWindowModified());
    EXPECT_EQ(grid().LastBlRow, 2);
    EXPECT_EQ(grid().Blocks(1, 1).Kind, BkBegin);
    EXPECT_TRUE(Info().startsWith(Q("Постройте схему алгоритма: выберите блок в панели блоков")));
    EXPECT_EQ(form->ProblREdit->toPlainText(), Q("Задача:     Постройте схему алгоритма."));
    for (const BlockButton button : {VarDeclBl, DimArBl, InputBl, OutputBl, AssignBl, ForkBl, WhileBl, ProcBl})
        EXPECT_TRUE(form->BlockButtons[button]->isEnabled()) << button;
    EXPECT_FALSE(form->BlockButtons[BeginBl]->isEnabled());
    EXPECT_TRUE(form->RunBtn->isEnabled() && form->ReadyBtn->isEnabled());
    EXPECT_FALSE(form->NextBlBtn->isEnabled() || form->AbortBtn->isEnabled());
    EXPECT_FALSE(form->StartOpt->isVisible());
    EXPECT_TRUE(form->ProcOpt->isVisible() && form->NewProc->isEnabled());
    EXPECT_FALSE(form->FileProc->isVisible() || form->SaveProc->isVisible());
    EXPECT_FALSE(form->UndoOpt->isEnabled() || form->DeleteBtn->isEnabled() || form->EditBtn->isEnabled());

    // Every control a pupil reaches is named for assistive technology.
    QList<QWidget*> controls{form->ReadyBtn, form->ProblREdit, form->HelpREdit, form->PaintBoxL, form->PaintBoxLT,
                             form->VertScrollBar, form->HorizScrollBar};
    for (QToolBar* bar : {form->OptToolBarH, form->ExecToolBarH, form->DrawToolBarH})
        for (QToolButton* button : bar->findChildren<QToolButton*>())
            if (!button->objectName().startsWith("qt_"))
                controls << button;
    for (QWidget* control : controls)
        EXPECT_FALSE(control->accessibleName().isEmpty() && control->property("text").toString().isEmpty())
            << control->metaObject()->className();
    EXPECT_EQ(form->PaintBoxL->focusPolicy(), Qt::StrongFocus);
}

TEST_F(FreeWindow, BuildsTheGreatestCommonDivisorWithTheMouseAndTheKeysAndRunsItWithATestLine)
{
    // The declaration: palette button, then a click on the begin block.
    form->BlockButtons[VarDeclBl]->click();
    EXPECT_EQ(form->ArmedKind(), int(BkVarDecl));
    EXPECT_TRUE(form->BlockButtons[VarDeclBl]->isChecked());
    EXPECT_TRUE(Info().contains(Q("вставить блок \"Описание переменных\"")));
    services.answers.push_back(Answer<TEnterVarDeclDlg>([this](TEnterVarDeclDlg& d) {
        EXPECT_EQ(QApplication::focusWidget(), d.EditInt);  // the pupil types at once
        EXPECT_TRUE(Info().startsWith(Q("Введите текст блока в поля диалога:"))) << Info().toStdString();
        Fill(d, {{d.EditInt, "M, N, NOD"}, {d.EditReal, ""}});
    }));
    Click({1, 1});
    EXPECT_EQ(grid().Blocks(2, 1).Kind, BkVarDecl);
    EXPECT_TRUE(Text({2, 1}).startsWith(Q("Цел  M, N, NOD;")));
    EXPECT_EQ(selected(), (Cell{2, 1}));
    EXPECT_EQ(form->ArmedKind(), 0);
    EXPECT_FALSE(form->BlockButtons[VarDeclBl]->isChecked());
    EXPECT_TRUE(Info().startsWith(Q("Постройте схему алгоритма:")));

    // The input from the keys: the palette item of the menu, then Enter on the selected block.
    form->InsertMenu->actions()[2]->trigger();
    EXPECT_EQ(form->ArmedKind(), int(BkInput));
    services.answers.push_back(Answer<TEnterIODlg>([](TEnterIODlg& d) {
        EXPECT_EQ(d.windowTitle(), Q("   Блок \"Ввод данных\""));
        Fill(d, {{d.EditIO, "M, N"}});
    }));
    Press(Qt::Key_Return);
    EXPECT_EQ(Text({3, 1}), "M, N");

    // The while loop after the input.
    form->BlockButtons[WhileBl]->click();
    services.answers.push_back(Answer<TEnterLoopDlg>([](TEnterLoopDlg& d) {
        EXPECT_TRUE(d.WhileRadio->isChecked());
        Fill(d, {{d.EditName, "C1"}, {d.EditCond, "M <> N"}});
    }));
    Click({3, 1});
    const Cell head = Find(BkLoopHead);
    EXPECT_EQ(Text(head), "1;C1;M <> N");

    // The branch as the loop's body, an assignment on each of its paths.
    form->BlockButtons[ForkBl]->click();
    services.answers.push_back(Answer<TEnterForkDlg>([](TEnterForkDlg& d) { Fill(d, {{d.EditCond, "M > N"}}); }));
    Click(head);
    const Cell fork = Find(BkFork);
    EXPECT_EQ(Text(fork), "M > N");
    form->BlockButtons[AssignBl]->click();
    services.answers.push_back(Answer<TEnterAssDlg>([](TEnterAssDlg& d) { Fill(d, {{d.EditVar, "M"}, {d.EditExp, "M - N"}}); }));
    Click(fork);
    form->BlockButtons[AssignBl]->click();
    services.answers.push_back(Answer<TEnterAssDlg>([](TEnterAssDlg& d) { Fill(d, {{d.EditVar, "N"}, {d.EditExp, "N - M"}}); }));
    Click(Find(BkForkCorner));
    EXPECT_EQ(Text(selected()), "N := N - M");
    EXPECT_EQ(selected().Column, fork.Column + 1);

    // After the loop the result, and its output.
    form->BlockButtons[AssignBl]->click();
    services.answers.push_back(Answer<TEnterAssDlg>([](TEnterAssDlg& d) { Fill(d, {{d.EditVar, "NOD"}, {d.EditExp, "M"}}); }));
    Click(Find(BkLoopEnd));
    form->BlockButtons[OutputBl]->click();
    services.answers.push_back(Answer<TEnterIODlg>([](TEnterIODlg& d) {
        EXPECT_EQ(d.windowTitle(), Q("   Блок \"Вывод данных\""));
        Fill(d, {{d.EditIO, "NOD"}});
    }));
    Press(Qt::Key_Return);  // after the selected block: the new assignment
    EXPECT_EQ(grid().Blocks(grid().LastBlRow - 1, 1).Text, "NOD");
    EXPECT_TRUE(form->isWindowModified());
    EXPECT_TRUE(form->UndoOpt->isEnabled());
    EXPECT_EQ(services.titles.size(), 8);

    // A block's text again by a double-click: the dialog comes filled, the change is one more step.
    const Cell input{3, 1};
    services.answers.push_back(Answer<TEnterIODlg>([](TEnterIODlg& d) {
        EXPECT_EQ(d.EditIO->text(), "M, N");
        d.EditIO->clear();
        Fill(d, {{d.EditIO, "M,N"}});
    }));
    DoubleClick(input);
    EXPECT_EQ(Text(input), "M,N");
    form->UndoOpt->trigger();
    EXPECT_EQ(Text(input), "M, N");
    EXPECT_TRUE(form->RedoOpt->isEnabled());

    // The test line through «Контрольный тест».
    services.answers.push_back(Answer<TTestLinesDlg>([](TTestLinesDlg& d) {
        Fill(d, {{d.EditTests[0], "M(цел) = 165; N(цел) = 66; -> NOD(цел) = 33;"}});
    }));
    form->ReadyBtn->click();
    EXPECT_EQ(form->Session().testLines(), QStringList{Q("M(цел) = 165; N(цел) = 66; -> NOD(цел) = 33;")});
    EXPECT_TRUE(form->ProblREdit->toPlainText().contains(Q("Протестируйте схему с данными:")));

    // The run, as the example builds run: to the end, the value windows confirmed.
    form->RunBtn->click();
    EXPECT_FALSE(form->BlockButtons[AssignBl]->isEnabled());
    EXPECT_FALSE(form->UndoOpt->isEnabled() || form->NewSchemeOpt->isEnabled() || form->ReadyBtn->isEnabled());
    EXPECT_TRUE(form->NextBlOpt->isEnabled() && form->AbortOpt->isEnabled());
    form->NextBlBtn->click();  // the declaration
    form->ToEndBtn->click();
    EXPECT_TRUE(services.titles.contains(Q("   Ввод данных")));
    EXPECT_TRUE(services.memory.contains("NOD = 33")) << services.memory.join("; ").toStdString();
    EXPECT_TRUE(services.memory.contains("M = 33"));
    EXPECT_TRUE(Info().startsWith(Q("Исполнение алгоритма завершено.")));
    EXPECT_TRUE(sink.messages.empty()) << sink.messages.front().text.toStdString();

    // Each test line that ends says whether it gave its expected part, as the lesson's check does.
    EXPECT_TRUE(Info().endsWith(Q("Тест 1: верно: NOD = 33."))) << Info().toStdString();
    ASSERT_TRUE(form->Session().setTestLines({Q("M(цел) = 12; N(цел) = 8; -> NOD(цел) = 3;"),
                                              Q("M(цел) = 9; N(цел) = 6; -> NOD(цел) = 3;")}));
    form->RunBtn->click();
    form->ToEndBtn->click();
    EXPECT_TRUE(Info().endsWith(Q("Тест 1: неверно: NOD = 4, а нужно 3."))) << Info().toStdString();
    form->RunBtn->click();  // the second line
    form->ToEndBtn->click();
    EXPECT_TRUE(Info().startsWith(Q("Исполнение алгоритма завершено.")));
    EXPECT_TRUE(Info().endsWith(Q("Тест 2: верно: NOD = 3."))) << Info().toStdString();

    // Back to editing, with the trace kept until the scheme changes.
    EXPECT_TRUE(form->BlockButtons[AssignBl]->isEnabled() && form->RunBtn->isEnabled() && form->UndoOpt->isEnabled());
    EXPECT_FALSE(form->AbortBtn->isEnabled());
    EXPECT_EQ(grid().Blocks(1, 1).Kind, BkBegin);
}

TEST_F(FreeWindow, AFaultyFieldIsRefusedWithItsMessageKeepingTheFocusAndCancelLeavesNoTrace)
{
    form->BlockButtons[AssignBl]->click();
    services.answers.push_back(Answer<TEnterAssDlg>([this](TEnterAssDlg& d) {
        Type(d.EditVar, "1X");
        Enter(d.EditVar);
        EXPECT_FALSE(sink.messages.empty());
        EXPECT_EQ(QApplication::focusWidget(), d.EditVar);
        EXPECT_EQ(d.EditVar->text(), "1X");
        QTest::mouseClick(d.cancelButton(), Qt::LeftButton);
    }));
    Click({1, 1});
    EXPECT_EQ(grid().LastBlRow, 2);
    EXPECT_FALSE(form->Session().canUndo() || form->Session().canRedo());
    EXPECT_FALSE(form->isWindowModified());
    EXPECT_TRUE(Info().startsWith(Q("Постройте схему алгоритма:")));  // the dialog's guidance gone with it

    // The new dialogs refuse OK too: the dialog stays, the focus on the faulty field.
    sink.clear();
    form->BlockButtons[ForkBl]->click();
    services.answers.push_back(Answer<TEnterForkDlg>([this](TEnterForkDlg& d) {
        Type(d.EditCond, "X >");
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        ASSERT_FALSE(sink.messages.empty());
        for (const RecordedMessage& message : sink.messages)
            EXPECT_EQ(message.text, sink.messages.front().text);
        EXPECT_EQ(QApplication::focusWidget(), d.EditCond);
        EXPECT_EQ(d.EditCond->text(), "X >");
        QTest::mouseClick(d.cancelButton(), Qt::LeftButton);
    }));
    Click({1, 1});
    EXPECT_EQ(grid().LastBlRow, 2);
    EXPECT_FALSE(form->RedoOpt->isEnabled());

    // A loop's kind and fields, and a header refused for a bad name.
    ASSERT_TRUE(form->Session().insertBlock(1, 1, BkVarDecl, Q("Цел  k;")));
    form->BlockButtons[WhileBl]->click();
    services.answers.push_back(Answer<TEnterLoopDlg>([](TEnterLoopDlg& d) {
        d.ForRadio->click();
        Fill(d, {{d.EditName, "L"}, {d.EditParam, "k"}, {d.EditFrom, "1"}, {d.EditTo, "3"}, {d.EditStep, "1"}});
    }));
    Click({1, 1});
    EXPECT_EQ(Text(Find(BkLoopHead)), "3;L;k;1;3;1");
    sink.clear();
    services.answers.push_back(Answer<TEnterProcDlg>([this](TEnterProcDlg& d) {
        Type(d.EditProc, "9P");
        Enter(d.EditProc);
        EXPECT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(QApplication::focusWidget(), d.EditProc);
        d.EditProc->clear();
        Fill(d, {{d.EditProc, Q("Sq(Вход: Цел A; Выход: Цел B)").toUtf8().constData()}});
    }));
    form->NewProc->trigger();
    EXPECT_EQ(form->Session().procedureCount(), 1);
}

TEST_F(FreeWindow, TablesAndCallsAreFilledThroughTheirDialogs)
{
    services.answers.push_back(Answer<TEnterProcDlg>([](TEnterProcDlg& d) {
        Fill(d, {{d.EditProc, Q("Sq(Вход: Цел A; Выход: Цел B)").toUtf8().constData()}});
    }));
    form->NewProc->trigger();
    EXPECT_EQ(form->Session().shownScheme(), 1);
    EXPECT_EQ(grid().Blocks(1, 1).Kind, BkProcBegin);
    EXPECT_TRUE(form->Procedures[1]->isVisible() && form->Procedures[1]->isChecked());
    EXPECT_EQ(form->Procedures[1]->text(), "Sq");
    EXPECT_TRUE(form->MainProc->isVisible() && !form->MainProc->isChecked());
    form->BlockButtons[AssignBl]->click();
    services.answers.push_back(Answer<TEnterAssDlg>([](TEnterAssDlg& d) { Fill(d, {{d.EditVar, "B"}, {d.EditExp, "A * A"}}); }));
    Click({1, 1});

    form->MainProc->trigger();
    EXPECT_EQ(form->Session().shownScheme(), 0);
    EXPECT_TRUE(form->MainProc->isChecked());
    EXPECT_FALSE(form->RenameProc->isEnabled() || form->DeleteProc->isEnabled());
    form->BlockButtons[VarDeclBl]->click();
    services.answers.push_back(Answer<TEnterVarDeclDlg>([](TEnterVarDeclDlg& d) { Fill(d, {{d.EditInt, "X, Y"}, {d.EditReal, ""}}); }));
    Click({1, 1});
    form->BlockButtons[DimArBl]->click();
    services.answers.push_back(Answer<TEnterTableDeclDlg>([](TEnterTableDeclDlg& d) {
        Fill(d, {{d.EditInt, "T[1..3]"}, {d.EditReal, ""}});
    }));
    Press(Qt::Key_Return);
    EXPECT_EQ(Text(selected()), Q("Цел  T[1..3];"));
    form->BlockButtons[ProcBl]->click();
    services.answers.push_back(Answer<TEnterCallDlg>([](TEnterCallDlg& d) {
        EXPECT_EQ(d.NameBox->count(), 1);  // the scheme's procedures to choose from
        EXPECT_EQ(d.NameBox->itemText(0), "Sq");
        Fill(d, {{d.EditName, "Sq"}, {d.EditInInt, "3"}, {d.EditInReal, ""}, {d.EditOutInt, "Y"}, {d.EditOutReal, ""}});
    }));
    Press(Qt::Key_Return);
    EXPECT_EQ(Text(selected()), Q("Sq(Вход: Цел 3; Выход: Цел Y)"));

    // A rename renames the call; a called procedure is not deleted.
    form->Procedures[1]->trigger();
    services.answers.push_back(Answer<TEnterProcDlg>([](TEnterProcDlg& d) {
        EXPECT_EQ(d.EditProc->text(), "Sq");
        d.EditProc->clear();
        Fill(d, {{d.EditProc, "Kv"}});
    }));
    form->RenameProc->trigger();
    EXPECT_EQ(form->Procedures[1]->text(), "Kv");
    EXPECT_TRUE(form->Session().document().Main.Blocks.back().Text.startsWith("Kv("));
    sink.clear();
    form->DeleteProc->trigger();
    EXPECT_EQ(form->Session().procedureCount(), 1);
    EXPECT_EQ(sink.messages.size(), 1u);

    // The scheme runs its call and the procedure's scheme with it.
    form->RunBtn->click();
    EXPECT_EQ(form->Session().shownScheme(), 0);
    form->ToEndBtn->click();
    EXPECT_TRUE(services.memory.contains("Y = 9")) << services.memory.join("; ").toStdString();
    EXPECT_EQ(grid().Blocks(1, 1).Kind, BkBegin);
    EXPECT_TRUE(form->BlockButtons[AssignBl]->isEnabled());

    // Deleting the call by the key frees the procedure to be deleted.
    Click(Find(BkCall));
    Activate();
    QTest::keyClick(form.get(), Qt::Key_Delete);
    EXPECT_EQ(Find(BkCall), Cell{});
    form->Procedures[1]->trigger();
    form->DeleteProc->trigger();
    EXPECT_EQ(form->Session().procedureCount(), 0);
    EXPECT_FALSE(form->MainProc->isVisible());
}

TEST_F(FreeWindow, ANewProcedureOpensAtItsHeaderAndTheWindowSaysWhichSchemeIsEdited)
{
    EditSession& session = form->Session();
    for (int n = 0; n < 20; ++n)
        ASSERT_TRUE(session.insertBlock(1, 1, BkAssign, "X := 1"));
    form->VertScrollBar->setValue(form->VertScrollBar->maximum());
    ASSERT_GT(grid().ScrollY, 0);
    services.answers.push_back(Answer<TEnterProcDlg>([](TEnterProcDlg& d) {
        Fill(d, {{d.EditProc, Q("Sq(Вход: Цел A; Выход: Цел B)").toUtf8().constData()}});
    }));
    form->NewProc->trigger();
    EXPECT_EQ(grid().ScrollY, 0);
    EXPECT_EQ(form->VertScrollBar->value(), 0);
    EXPECT_EQ(form->windowTitle(), Q("  Построение схемы алгоритма  -  Новая схема  -  Процедура Sq[*]"));
    EXPECT_TRUE(form->ProblREdit->toPlainText().endsWith(Q("Редактируется:  Процедура Sq.")))
        << form->ProblREdit->toPlainText().toStdString();
    form->MainProc->trigger();
    EXPECT_EQ(form->windowTitle(), Q("  Построение схемы алгоритма  -  Новая схема  -  Главный алгоритм[*]"));
    EXPECT_TRUE(form->ProblREdit->toPlainText().endsWith(Q("Редактируется:  Главный алгоритм.")));
}

TEST_F(FreeWindow, UnsavedChangesAreAskedAboutOnExitOnClosingAndOnOpening)
{
    using A = WindowServices::UnsavedAnswer;
    const auto change = [this] {
        form->BlockButtons[OutputBl]->click();
        services.answers.push_back(Answer<TEnterIODlg>([](TEnterIODlg& d) { Fill(d, {{d.EditIO, "X"}}); }));
        Click({1, 1});
        ASSERT_TRUE(form->isWindowModified());
    };
    ASSERT_TRUE(form->Session().saveAs(file("saved.txt")));
    const QByteArray saved = [&] {
        QFile f(file("saved.txt"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const struct {
        const char* occasion;
        std::function<void()> act;
        std::function<bool()> went;  // the window closed, or the other file opened
    } occasions[] = {
        {"exit", [this] { form->ReturnOpt->trigger(); }, [this] { return !form->isVisible(); }},
        {"close box", [this] { form->close(); }, [this] { return !form->isVisible(); }},
        {"open", [this] {
             services.openName = file("saved.txt");
             form->OpenSchemeOpt->trigger();
         },
         [this] { return grid().LastBlRow == 2; }},
    };
    for (const auto& o : occasions) {
        SCOPED_TRACE(o.occasion);
        Open(file("saved.txt"));
        change();
        services.unsaved = {A::Cancel};
        o.act();
        EXPECT_FALSE(o.went());
        EXPECT_EQ(grid().LastBlRow, 3);
        EXPECT_EQ(services.questions.value(0), Q("Схема алгоритма изменена.\r\rСохранить изменения?"));

        services.unsaved = {A::Discard};
        o.act();
        EXPECT_TRUE(o.went());
        QFile f(file("saved.txt"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), saved);  // nothing written over the saved file
        services.questions.clear();
    }

    // Saving on the question writes the file, then goes on; a new scheme has its name asked for.
    Open();
    change();
    services.unsaved = {A::Save};
    services.saveName = file("new.txt");
    form->ReturnOpt->trigger();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(QFile::exists(file("new.txt")));

    // An unchanged scheme, and a close on a termination signal, ask nothing.
    services.questions.clear();
    Open(file("new.txt"));
    form->close();
    EXPECT_FALSE(form->isVisible());
    Open(file("new.txt"));
    change();
    EndAsIfClosed();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(services.questions.isEmpty());
    QCoreApplication::removePostedEvents(qApp, QEvent::Quit);  // the test application goes on
}

TEST_F(FreeWindow, AFileThatDoesNotReadLeavesTheSchemeAndASavedOneOpensAsItWasBuilt)
{
    form->BlockButtons[InputBl]->click();
    services.answers.push_back(Answer<TEnterIODlg>([](TEnterIODlg& d) { Fill(d, {{d.EditIO, "X"}}); }));
    Click({1, 1});
    services.saveName = file("one.txt");
    form->SaveAsSchemeOpt->trigger();
    EXPECT_EQ(form->windowTitle(), Q("  Построение схемы алгоритма  -  one.txt[*]"));
    EXPECT_FALSE(form->isWindowModified());
    const BlockGrid built = grid().Blocks;

    QFile broken(file("broken.txt"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("#LastBlRow = 2\r\n#LastBlCol = 1\r\nnot a row\r\n");
    broken.close();
    services.openName = file("broken.txt");
    form->OpenSchemeOpt->trigger();
    EXPECT_FALSE(sink.messages.empty());
    EXPECT_EQ(grid().Blocks, built);
    EXPECT_EQ(form->windowTitle(), Q("  Построение схемы алгоритма  -  one.txt[*]"));

    // The command-line argument opens the file; a broken one leaves a new scheme after its messages.
    Open(file("one.txt"));
    EXPECT_EQ(grid().Blocks, built);
    EXPECT_FALSE(form->isWindowModified());
    sink.clear();
    Open(file("broken.txt"));
    EXPECT_FALSE(sink.messages.empty());
    EXPECT_EQ(grid().LastBlRow, 2);
    EXPECT_EQ(form->windowTitle(), Q("  Построение схемы алгоритма  -  Новая схема[*]"));
}

TEST_F(FreeWindow, AtTheGridsLimitsAnInsertionIsRefusedWithTheRulesMessage)
{
    EditSession& session = form->Session();
    while (grid().LastBlRow < MaxBlRows)
        ASSERT_TRUE(session.insertBlock(1, 1, BkAssign, "X := 1"));
    const BlockGrid full = grid().Blocks;
    sink.clear();
    form->BlockButtons[OutputBl]->click();
    Click({1, 1});
    EXPECT_EQ(sink.single(), Q("Невозможно вставить блок! \r\rЧисло рядов блоков не должно\rбыть больше 50."));
    EXPECT_EQ(grid().Blocks, full);
    EXPECT_TRUE(services.titles.isEmpty());  // no dialog for a block that did not go in

    // A loop into a scheme of 10 columns: the message at once, no dialog, nothing changed; also
    // where laying the scheme out again would have found room for it.
    session.newScheme();
    ASSERT_TRUE(session.insertBlock(1, 1, BkFork, "f"));
    while (grid().LastBlCol < MaxBlCols) {
        const Cell fork = selected();
        ASSERT_TRUE(session.insertBlock(fork.Row, fork.Column + 1, BkFork, "f"));
    }
    const SchemeDocument wide = session.document();
    for (int row = 1; row <= grid().LastBlRow; ++row)
        for (int column = 1; column <= grid().LastBlCol; ++column) {
            const CellRole role = session.reading().At(row, column).Role;
            if (role == CellRole::None || role == CellRole::End)
                continue;
            sink.clear();
            form->ArmBlock(BkLoopHead);
            EXPECT_FALSE(form->InsertAfter(row, column));
            EXPECT_EQ(sink.single(), Q("Невозможно вставить блок! \r\rЧисло столбцов блоков не должно\rбыть больше 10."))
                << row << "," << column;
            EXPECT_EQ(session.document(), wide);
            EXPECT_TRUE(services.titles.isEmpty());
            form->ArmBlock(0);
        }

    // A click beside every block while a kind is held is the hit test's miss.
    form->ArmBlock(BkOutput);
    sink.clear();
    QTest::mouseClick(form->PaintBoxL, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(sink.single(), Q("Ошибка!\r\rНевозможно определить положение \rвыделяемого блока."));
}

}  // namespace
