// The lesson build's window offscreen, on a clock the test moves: a pupil walked through a lesson of
// two questions (the name and the mark; question 1 built with the editor's keys, run on the
// question's own test data, checked wrong and then right; question 2's time run out; the mark; the
// results file), a lesson left in the middle, and task files that do not read.

#include "tests/trainer/run/test_lesson_clock.h"
#include "trainer/base/termination_signals.h"
#include "trainer/display/value_windows.h"
#include "trainer/run/lesson_engine_check.h"
#include "trainer/shell/lesson_dialogs.h"
#include "trainer/shell/lesson_form.h"
#include "trainer/shell/trainer_program.h"
#include "trainer/statements/dialogs/enter_ass_dlg.h"
#include "trainer/statements/dialogs/enter_io_dlg.h"
#include "trainer/statements/dialogs/enter_var_decl_dlg.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <deque>
#include <gtest/gtest.h>
#include <signal.h>

// Texts in the failures as they read.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

// Types the text key by key, as a keyboard would, Russian letters too.
void Type(QWidget* field, const QString& text)
{
    field->setFocus();
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
    }
}

// The pupil at the other end of every modal window. The lesson's message windows are read and
// left with OK; the other windows are shown and answered in order by the test's answers; a window
// without an answer (a value window of a run) is left with its OK.
class LessonPupil : public WindowServices {
public:
    std::deque<std::function<void(QDialog&)>> answers;
    QStringList messages;  // the texts of the lesson's message windows, in order
    QStringList captions;  // their captions
    QStringList inputs;    // the values the input windows of runs offered
    std::deque<QString> taskFiles;  // the answers of the file dialog; empty: cancelled
    int fileQuestions = 0;

    void showModal(QDialog& dialog) override
    {
        if (auto* message = dynamic_cast<TLessonMessageDlg*>(&dialog)) {
            messages << message->MessageLabel->text();
            captions << message->windowTitle().trimmed();
            EXPECT_TRUE(message->OKBtn->isDefault());
            message->OKBtn->click();
            return;
        }
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        if (auto* input = dynamic_cast<TInputForm*>(&dialog)) {
            inputs << input->EditVar->text();
        } else if (dynamic_cast<ValueWindow*>(&dialog) == nullptr && !answers.empty()) {
            const auto answer = answers.front();
            answers.pop_front();
            answer(dialog);
        } else if (dynamic_cast<ValueWindow*>(&dialog) == nullptr) {
            ADD_FAILURE() << "no answer for " << dialog.windowTitle().toStdString();
        }
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (dialog.isVisible() && (button->text() == "OK") && !button->isHidden())
                button->click();
        if (dialog.isVisible())
            dialog.reject();
    }
    void movePointer(const QPoint&) override {}
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        ++fileQuestions;
        if (taskFiles.empty())
            return QString();
        const QString name = taskFiles.front();
        taskFiles.pop_front();
        return name;
    }
};

template <typename Dialog>
std::function<void(QDialog&)> Answering(std::function<void(Dialog&)> fill)
{
    return [fill](QDialog& dialog) {
        Dialog* typed = dynamic_cast<Dialog*>(&dialog);
        ASSERT_NE(typed, nullptr) << dialog.windowTitle().toStdString();
        fill(*typed);
    };
}

// The pupil's window: the name typed, the mark chosen with the arrow keys, OK by Enter.
std::function<void(QDialog&)> Pupil(const QString& name, int mark, QStringList* marksOffered = nullptr)
{
    return Answering<TPupilDlg>([=](TPupilDlg& d) {
        if (marksOffered)
            for (int i = 0; i < d.MarkBox->count(); ++i)
                *marksOffered << d.MarkBox->itemText(i);
        EXPECT_EQ(QApplication::focusWidget(), d.EditPupil);  // the name is typed at once
        Type(d.EditPupil, name);
        while (d.Mark() != mark && d.MarkBox->currentIndex() + 1 < d.MarkBox->count())
            QTest::keyClick(d.MarkBox, Qt::Key_Down);
        EXPECT_EQ(d.Mark(), mark);
        QTest::keyClick(d.EditPupil, Qt::Key_Return);
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
}

// A block dialog's fields typed, each with Enter after it, then OK.
void Fill(BlockDialog& dialog, std::initializer_list<std::pair<QLineEdit*, const char*>> fields)
{
    for (const auto& [field, text] : fields) {
        field->setFocus();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
}

// The lines of a results file after its header.
std::vector<ResultLine> ResultLines(const QString& fileName)
{
    QFile file(fileName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fileName.toStdString();
    const QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
    std::vector<ResultLine> read;
    for (const QString& line : lines.mid(1))
        if (const std::optional<ResultLine> parsed = ParseResultCsvLine(line))
            read.push_back(*parsed);
    EXPECT_EQ(read.size(), std::size_t(std::max<qsizetype>(lines.size() - 1, 0)));
    return read;
}

class LessonWindow : public ::testing::Test {
protected:
    RecordingSink sink;
    LessonPupil pupil;
    TestClock clock;
    QTemporaryDir folder;
    std::unique_ptr<TLessonFormBS> form;

    // The fixture's task file in a folder of the test's own, where the results go beside it.
    QString TaskFile()
    {
        const QString name = folder.filePath("two_questions.prb");
        if (!QFile::exists(name)) {
            EXPECT_TRUE(QFile::copy(TEST_DATA_DIR "/two_questions.prb", name));
        }
        return name;
    }

    // The window shown and its start-up run (the task file, the pupil's window).
    void Open(const QString& taskFile)
    {
        form = std::make_unique<TLessonFormBS>(QSize(1024, 768), sink, pupil, clock, EngineSchemeChecker(20'000),
                                               taskFile);
        form->show();
        QTest::qWait(0);
        QCoreApplication::processEvents();
    }
    void Activate()
    {
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    const SchemeState& grid() const { return form->Context().Scheme; }
    QString Problem() const { return form->ProblREdit->toPlainText(); }
    QString Info() const { return form->HelpREdit->toPlainText(); }
    QString Clock() const { return form->ClockLabel->text(); }
    // A block of the palette put in after the selected one with the keys: the menu item, then Enter.
    void Insert(int paletteItem, std::function<void(QDialog&)> answer)
    {
        form->InsertMenu->actions()[paletteItem]->trigger();
        pupil.answers.push_back(std::move(answer));
        QTest::keyClick(form->PaintBoxL, Qt::Key_Return);
    }
};

TEST_F(LessonWindow, APupilWorksThroughTwoQuestionsToTheMarkAndTheResultsAreWritten)
{
    QStringList marks;
    pupil.answers.push_back(Pupil(Q("Иванов Пётр"), 5, &marks));
    Open(TaskFile());
    EXPECT_EQ(marks, QStringList({"5", "4"}));
    ASSERT_EQ(form->CurrentLesson().Phase(), LessonPhase::Working);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_TRUE(form->ClockTimer->isActive() && form->LessonTimer->isActive());
    EXPECT_EQ(form->windowTitle(), Q("  Урок  -  Иванов Пётр  -  Новая схема[*]"));

    // Question 1: its number, what the pupil works for, the problem and the first test's data.
    EXPECT_TRUE(Problem().startsWith(Q("Вопрос 1 из 2.     Оценка 5: вопросов 2, нужно верных ответов 2.\n"
                                      "Задача:     Дано целое X. Найдите Z = 2X.")))
        << Problem().toStdString();
    EXPECT_TRUE(Problem().contains("X = 4")) << Problem().toStdString();
    EXPECT_EQ(Clock(), Q("До конца задания:   1:00"));
    EXPECT_EQ(grid().LastBlRow, 2);
    EXPECT_TRUE(form->CheckBtn->isVisible() && form->CheckBtn->isEnabled());
    EXPECT_FALSE(form->ReadyBtn->isVisible() || form->TestOpt->isVisible() || form->OpenSchemeOpt->isVisible());
    EXPECT_TRUE(form->SaveSchemeOpt->isVisible() && form->SaveSchemeOpt->isEnabled());
    EXPECT_FALSE(form->NewLessonOpt->isEnabled());

    // The scheme from the keys: the declaration after the begin block, the input, a wrong assignment.
    Activate();
    QTest::keyClick(form->PaintBoxL, Qt::Key_Home);
    Insert(0, Answering<TEnterVarDeclDlg>(
                  [](TEnterVarDeclDlg& d) { Fill(d, {{d.EditInt, "X, Z"}, {d.EditReal, ""}}); }));
    Insert(2, Answering<TEnterIODlg>([](TEnterIODlg& d) { Fill(d, {{d.EditIO, "X"}}); }));
    Insert(4, Answering<TEnterAssDlg>([](TEnterAssDlg& d) { Fill(d, {{d.EditVar, "Z"}, {d.EditExp, "X + 1"}}); }));
    ASSERT_EQ(grid().LastBlRow, 5);
    EXPECT_EQ(grid().Blocks(4, 1).Text, "Z := X + 1");

    // Debugging with the ordinary run: its input comes from the question's first test line.
    // While it goes «Проверить» waits; once the first line's run has ended it is there again.
    form->RunBtn->click();
    EXPECT_FALSE(form->CheckBtn->isEnabled() || form->CheckOpt->isEnabled());
    form->ToEndBtn->click();
    EXPECT_EQ(pupil.inputs.value(0), "4");
    ASSERT_TRUE(form->Context().Flags.RunActive);  // the second line still to come
    EXPECT_TRUE(form->CheckBtn->isEnabled() && form->CheckOpt->isEnabled());
    form->AbortBtn->click();
    EXPECT_FALSE(form->Context().Flags.RunActive);
    EXPECT_TRUE(form->CheckBtn->isEnabled());

    // «Проверить» by its key: both lines fail, each with what it left and what it needed; the
    // question goes on, the message kept in the information field.
    clock.advance(20'000);
    Activate();
    QTest::keyClick(form.get(), Qt::Key_F5);
    ASSERT_EQ(pupil.messages.size(), 1);
    EXPECT_EQ(pupil.captions.back(), Q("Проверка схемы"));
    EXPECT_EQ(pupil.messages.back(), Q("Схема дала неверный результат.\n\nПройдено тестов: 0 из 2.\n"
                                       "Тест 1 (X = 4): неверно: Z = 5, а нужно 8.\nТест 2 (X = -3): неверно: Z = -2, а нужно -6.\n\n"
                                       "Исправьте схему и снова нажмите кнопку \"Проверить\"."));
    EXPECT_TRUE(Info().contains(Q("Тест 2 (X = -3): неверно: Z = -2, а нужно -6."))) << Info().toStdString();
    EXPECT_EQ(form->CurrentLesson().Phase(), LessonPhase::Working);
    EXPECT_EQ(Clock(), Q("До конца задания:   0:40"));

    // The assignment put right through its dialog; the check passes and the question ends.
    pupil.answers.push_back(Answering<TEnterAssDlg>([](TEnterAssDlg& d) {
        EXPECT_EQ(d.EditExp->text(), "X + 1");
        d.EditExp->clear();
        Fill(d, {{d.EditExp, "2*X"}});
    }));
    Activate();
    for (const Qt::Key key : {Qt::Key_Home, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return})
        QTest::keyClick(form->PaintBoxL, key);
    EXPECT_EQ(grid().Blocks(4, 1).Text, "Z := 2*X");
    clock.advance(5'000);
    form->CheckBtn->click();
    ASSERT_EQ(pupil.messages.size(), 2);
    EXPECT_EQ(pupil.captions.back(), Q("Вопрос окончен"));
    EXPECT_EQ(pupil.messages.back(), Q("Ответ верный!\n\nСхема дала верные результаты на всех тестах.\n"
                                       "Вопрос 1 засчитан.\n\nДля перехода к вопросу 2 нажмите кнопку \"OK\"."));

    // After OK, question 2 on an empty scheme with its whole time.
    EXPECT_EQ(form->CurrentLesson().Question().Number, 2);
    EXPECT_TRUE(Problem().startsWith(Q("Вопрос 2 из 2.     Оценка 5"))) << Problem().toStdString();
    EXPECT_TRUE(Problem().contains(Q("Даны целые X и Y. Найдите их сумму Z.")));
    EXPECT_EQ(grid().LastBlRow, 2);
    EXPECT_FALSE(form->UndoOpt->isEnabled());
    EXPECT_EQ(Clock(), Q("До конца задания:   1:00"));

    // The timer: the pace warning when a third of the time is left, the clock red from then on;
    // then the time is over, the questions are exhausted and the mark comes.
    const QColor maroon = form->ClockLabel->palette().color(QPalette::WindowText);
    clock.advance(39'000);
    form->ClockTick();
    EXPECT_EQ(pupil.messages.size(), 2);
    EXPECT_EQ(Clock(), Q("До конца задания:   0:21"));
    clock.advance(1'000);
    form->ClockTick();
    ASSERT_EQ(pupil.messages.size(), 3);
    EXPECT_EQ(pupil.captions.back(), Q("До конца задания"));
    EXPECT_TRUE(pupil.messages.back().startsWith(Q("Внимание!\n\nДо конца задания осталось 0:20")));
    EXPECT_EQ(Clock(), Q("До конца задания:   0:20"));
    EXPECT_EQ(form->ClockLabel->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_NE(maroon, QColor(Qt::red));
    clock.advance(20'000);
    form->ClockTick();
    ASSERT_EQ(pupil.messages.size(), 5);
    EXPECT_EQ(pupil.captions.mid(3), QStringList({Q("Время истекло"), Q("Оценка")}));
    EXPECT_EQ(pupil.messages[3], Q("Время, отведённое на задание, истекло.\n\nОтвет на вопрос 2 не засчитан."));
    EXPECT_EQ(pupil.messages[4], Q("Вопросы закончились. Урок окончен.\n\nВерных ответов: 1 из 2,\n"
                                   "нужно для оценки 5: 2.\n\nВаша оценка: 3."));

    // The end on the screen: the mark in the problem and information fields, the clock stopped.
    EXPECT_EQ(form->CurrentLesson().Phase(), LessonPhase::Ended);
    EXPECT_EQ(Problem(), Q("Задача:     Урок окончен.  Ваша оценка: 3."));
    EXPECT_TRUE(Info().endsWith(Q("Ваша оценка: 3."))) << Info().toStdString();
    EXPECT_EQ(Clock(), Q("До конца задания:   0:00"));
    EXPECT_FALSE(form->CheckBtn->isEnabled() || form->CheckOpt->isEnabled());
    EXPECT_TRUE(form->NewLessonOpt->isEnabled());
    clock.advance(5'000);
    form->ClockTick();
    EXPECT_EQ(pupil.messages.size(), 5);

    // The results beside the task file: a line for each question, and the pupil's answer to question 1.
    const QString results = form->CurrentLesson().ResultsFileName();
    EXPECT_EQ(QFileInfo(results).dir().dirName(), Q("Результаты"));
    const std::vector<ResultLine> lines = ResultLines(results);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Pupil, Q("Иванов Пётр"));
    EXPECT_EQ(lines[0].Mark, 5);
    EXPECT_EQ(std::tuple(lines[0].Question, lines[0].Answered, lines[0].LinesPassed, lines[0].LineCount,
                         lines[0].Checks, lines[0].Seconds),
              std::tuple(1, Answer::Correct, 2, 2, 2, 25));
    EXPECT_EQ(std::tuple(lines[1].Question, lines[1].Answered, lines[1].LinesPassed, lines[1].Checks, lines[1].Seconds),
              std::tuple(2, Answer::NotAnswered, 0, 0, 60));
    QFile scheme(QString(results).replace(".csv", Q("_вопрос1.txt")));
    ASSERT_TRUE(scheme.open(QIODevice::ReadOnly)) << scheme.fileName().toStdString();
    EXPECT_TRUE(scheme.readAll().contains("Z := 2*X"));
    EXPECT_TRUE(sink.messages.empty());

    // Another pupil may begin at the same window.
    pupil.answers.push_back(Pupil(Q("Петрова Анна"), 4));
    Activate();
    QTest::keyClick(form.get(), Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(form->CurrentLesson().Phase(), LessonPhase::Working);
    EXPECT_TRUE(Problem().startsWith(Q("Вопрос 1 из 2.     Оценка 4"))) << Problem().toStdString();
    EXPECT_EQ(grid().LastBlRow, 2);
    EXPECT_EQ(Clock(), Q("До конца задания:   0:30"));
}

TEST_F(LessonWindow, AFailedNameIsAskedAgainAndCancellingThePupilsWindowEndsTheProgram)
{
    pupil.answers.push_back(Pupil("   ", 5));
    pupil.answers.push_back(Answering<TPupilDlg>([this](TPupilDlg& d) {
        EXPECT_EQ(form->windowTitle(), Q("  Урок  -  Новая схема[*]"));  // a lesson, before its pupil is known
        EXPECT_EQ(d.EditPupil->text(), "   ");
        QTest::mouseClick(d.CancelBtn, Qt::LeftButton);
    }));
    Open(TaskFile());
    EXPECT_EQ(sink.single(), Q("Ошибка!\r\rНе заданы фамилия и имя ученика."));
    EXPECT_TRUE(pupil.answers.empty());
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(QDir(folder.filePath(Q("Результаты"))).exists()) << "no lesson, no results";
}

TEST_F(LessonWindow, ATaskFileThatDoesNotReadIsReplacedThroughTheFileDialogOrEndsTheProgram)
{
    // A file that is not there, then one of the wrong kind: their messages, then the file dialog.
    const QString wrongKind = folder.filePath("task.txt");
    QFile::copy(TEST_DATA_DIR "/two_questions.prb", wrongKind);
    pupil.taskFiles = {wrongKind, TaskFile()};
    pupil.answers.push_back(Pupil(Q("Ким"), 4));
    Open(folder.filePath(Q("нет.prb")));
    EXPECT_EQ(pupil.fileQuestions, 2);
    ASSERT_GE(sink.messages.size(), 2u);
    EXPECT_TRUE(sink.messages.front().text.contains(Q("нет.prb")));
    EXPECT_TRUE(std::any_of(sink.messages.begin(), sink.messages.end(), [](const RecordedMessage& m) {
        return m.text.startsWith(Q("Недопустимое расширение файла тестовых заданий!"));
    }));
    EXPECT_EQ(form->CurrentLesson().Phase(), LessonPhase::Working);
    EXPECT_EQ(form->CurrentLesson().TaskFileName(), TaskFile());
    EXPECT_TRUE(form->isVisible());

    // Without a command-line argument the dialog is asked at once; cancelling it ends the program.
    sink.clear();
    pupil.fileQuestions = 0;
    Open(QString());
    EXPECT_EQ(pupil.fileQuestions, 1);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_FALSE(form->isVisible());
}

TEST_F(LessonWindow, LeavingInTheMiddleAsksFirstThenEndsTheLessonWithItsResults)
{
    pupil.answers.push_back(Pupil(Q("Сидоров Иван"), 4));
    Open(TaskFile());
    clock.advance(10'000);

    // «Нет»: the lesson goes on.
    sink.answer = false;
    form->ReturnOpt->trigger();
    EXPECT_EQ(sink.single(),
              Q("Урок не окончен.\r\rЕсли выйти сейчас, оставшиеся вопросы\rне будут засчитаны.\r\rВыйти?"));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->CurrentLesson().Phase(), LessonPhase::Working);
    EXPECT_TRUE(pupil.messages.empty());

    // «Да»: the mark of a lesson ended early, and a results line for each question.
    sink.answer = true;
    form->close();
    EXPECT_FALSE(form->isVisible());
    ASSERT_EQ(pupil.messages.size(), 1);
    EXPECT_EQ(pupil.captions.back(), Q("Оценка"));
    EXPECT_TRUE(pupil.messages.back().startsWith(Q("Урок окончен досрочно:"))) << pupil.messages.back().toStdString();
    EXPECT_TRUE(pupil.messages.back().endsWith(Q("Ваша оценка: 2.")));
    const std::vector<ResultLine> lines = ResultLines(form->CurrentLesson().ResultsFileName());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(std::tuple(lines[0].Question, lines[0].Answered, lines[0].Seconds),
              std::tuple(1, Answer::NotAnswered, 10));
    EXPECT_EQ(std::tuple(lines[1].Question, lines[1].Answered, lines[1].Variant),
              std::tuple(2, Answer::NotAnswered, 0));
}

TEST_F(LessonWindow, TheTimeRunsOutPastAModalWindowAndARunLeftBetweenSteps)
{
    pupil.answers.push_back(Pupil(Q("Ким Алина"), 4));
    Open(TaskFile());

    // While a modal window is open the clock goes on, and the end of the time waits for it.
    QDialog modal(form.get());
    modal.setModal(true);
    modal.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &modal);
    clock.advance(31'000);
    form->ClockTick();
    EXPECT_EQ(Clock(), Q("До конца задания:   0:00"));
    EXPECT_TRUE(pupil.messages.empty());
    EXPECT_EQ(form->CurrentLesson().Phase(), LessonPhase::Working);
    modal.close();

    // A run the pupil left between steps is ended with the time; the next question comes.
    form->RunBtn->click();
    ASSERT_TRUE(form->Context().Flags.RunActive);
    form->ClockTick();
    ASSERT_EQ(pupil.messages.size(), 1);
    EXPECT_EQ(pupil.captions.front(), Q("Время истекло"));
    EXPECT_FALSE(form->Context().Flags.RunActive);
    EXPECT_EQ(form->CurrentLesson().Question().Number, 2);
    EXPECT_TRUE(Problem().startsWith(Q("Вопрос 2 из 2."))) << Problem().toStdString();
    EXPECT_TRUE(form->CheckBtn->isEnabled() && form->RunBtn->isEnabled());
    EXPECT_EQ(Clock(), Q("До конца задания:   0:30"));

    // So is a run on when the lesson ends with the time of its last question.
    form->RunBtn->click();
    ASSERT_TRUE(form->Context().Flags.RunActive);
    clock.advance(30'000);
    form->ClockTick();
    ASSERT_EQ(pupil.captions, QStringList({Q("Время истекло"), Q("Время истекло"), Q("Оценка")}));
    EXPECT_EQ(form->CurrentLesson().Phase(), LessonPhase::Ended);
    EXPECT_FALSE(form->Context().Flags.RunActive);
    EXPECT_TRUE(form->RunBtn->isEnabled() && form->BlockButtons[AssignBl]->isEnabled());
    EXPECT_FALSE(form->AbortBtn->isEnabled() || form->CheckBtn->isEnabled());
    EXPECT_EQ(Problem(), Q("Задача:     Урок окончен.  Ваша оценка: 2."));
}

TEST_F(LessonWindow, ATerminationSignalEndsTheLessonWithoutAQuestionAndKeepsItsResults)
{
    pupil.answers.push_back(Pupil(Q("Сидоров Иван"), 5));
    Open(TaskFile());
    EndAsIfClosed();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_TRUE(pupil.messages.empty());
    EXPECT_EQ(form->CurrentLesson().Phase(), LessonPhase::Ended);
    EXPECT_EQ(ResultLines(form->CurrentLesson().ResultsFileName()).size(), 2u);
}

// A termination signal while the dialog of a block just put in is open: the scheme kept with the
// results is the one without that block, as Отмена would leave it.
TEST_F(LessonWindow, ATerminationSignalWithANewBlocksDialogOpenKeepsTheSchemeWithoutThatBlock)
{
    pupil.answers.push_back(Pupil(Q("Сидоров Иван"), 5));
    Open(TaskFile());
    Activate();
    QTest::keyClick(form->PaintBoxL, Qt::Key_Home);
    Insert(2, Answering<TEnterIODlg>([](TEnterIODlg& d) { Fill(d, {{d.EditIO, "X"}}); }));
    TerminationSignals termination;
    termination.WhenReceived(EndAsIfClosed);
    bool closed = false;
    Insert(4, Answering<TEnterAssDlg>([&](TEnterAssDlg& d) {
        Type(d.EditVar, "Z");
        raise(SIGTERM);
        closed = QTest::qWaitFor([&] { return !form->isVisible(); }, 5000);
        d.reject();
    }));
    EXPECT_TRUE(closed);
    QCoreApplication::removePostedEvents(qApp, QEvent::Quit);  // the test application goes on
    EXPECT_EQ(form->CurrentLesson().Phase(), LessonPhase::Ended);
    QFile scheme(QString(form->CurrentLesson().ResultsFileName()).replace(".csv", Q("_вопрос1.txt")));
    ASSERT_TRUE(scheme.open(QIODevice::ReadOnly)) << scheme.fileName().toStdString();
    const QByteArray kept = scheme.readAll();
    EXPECT_TRUE(kept.contains("\\ X\\")) << kept.toStdString();  // the input, confirmed
    EXPECT_FALSE(kept.contains("\n5\\")) << kept.toStdString();  // no assignment
}

}  // namespace
