#include "grid_executor/lesson_window/lesson_form.h"

#include "classroom/lesson_results.h"
#include "grid_executor/window/main_window.h"
#include "tests/classroom/test_lesson_clock.h"
#include "tests/grid_executor/test_app.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Answers every dialog: messages recorded, questions answered with `answer`.
class RecordingLessonDialogs : public LessonDialogs {
public:
    QStringList information, errors, questions;
    bool answer = true;
    void Information(const QString& text) override { information << text; }
    void Error(const QString& text) override { errors << text; }
    QString OpenFileName(const FileDialogRequest&) override { return QString(); }
    QString SaveFileName(const FileDialogRequest&) override { return QString(); }
    bool Question(const QString& text) override
    {
        questions << text;
        return answer;
    }
};

class LessonFormTest : public ::testing::Test {
protected:
    RecordingLessonDialogs dialogs;
    TestClock clock;
    QTemporaryDir results;
    std::unique_ptr<TVertoLessonForm> window;

    void SetUp() override
    {
        TestApp<QApplication>();
        window = std::make_unique<TVertoLessonForm>(1366, dialogs, clock, [](int) {}, results.path());
        window->show();
        window->activateWindow();
        QCoreApplication::processEvents();
    }
    template <typename T = QWidget>
    T* control(const char* name) const
    {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QPushButton* button(const char* name) const { return control<QPushButton>(name); }
    QString label(const char* name) const { return control<QLabel>(name)->text(); }
    const QStringList& lines() const { return window->workplace().editor().listing.lines; }
    void press(int key)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier), up(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(target, &down);
        QApplication::sendEvent(target, &up);
        QCoreApplication::processEvents();
    }
    void steps(int count)
    {
        for (int i = 0; i < count; ++i)
            press(Qt::Key_F2);
    }
    void loopToTheWall()
    {
        press(Qt::Key_F8);
        button("ButtonWhileNot")->click();
        press(Qt::Key_F2);
    }
    QColor shownAt(QPoint at) const { return control("PaintImage")->grab().toImage().pixelColor(at); }
    // A point of the picture on the segment from the centre of cell (x, 0) to that of (x + 1, 0),
    // inside cell x, clear of the grid line and of the executor.
    QPoint between(int x) const
    {
        const FieldGeometry& g = window->workplace().painter().geometry();
        return g.CellCentre(x, 0) + QPoint(g.c * 3 / 8, 1);
    }
    void start(const QString& pupil)
    {
        ASSERT_TRUE(window->OpenTaskFile(LESSON_DATA_DIR "/два_вопроса.vrt"));
        control<QLineEdit>("PupilEdit")->setText(pupil);
        button("StartBtn")->click();
    }
};

}  // namespace

// A two-question lesson: the pupil checks a wrong listing, undoes, checks the right one; on the
// corridor task a listing right only for the shortest corridor fails on the next, whose field the
// pupil opens and runs there; the whole body deleted after a question, the right listing passes
// and the mark is given. One results line per question, with the runs and checks counted.
TEST_F(LessonFormTest, APupilChecksWrongThenRightAndGetsTheMark)
{
    EXPECT_TRUE(control<QAction>("OpenTaskAction")->isEnabled());
    start("Ким Анна");
    EXPECT_EQ(control<QComboBox>("MarkBox")->currentText(), "5");
    EXPECT_EQ(label("QuestionLabel"), "Вопрос 1 из 2, задача № 1");
    EXPECT_EQ(label("ClockLabel"), "До конца задачи: 1:00");
    EXPECT_TRUE(control<QPlainTextEdit>("TaskTextEdit")->toPlainText().startsWith("Нарисуйте отрезок в три шага"));
    EXPECT_EQ(lines().first(), "АЛГОРИТМ ПУТЬ_1");
    EXPECT_EQ(lines()[2], "    Надо: Исполнитель в т.Б");
    EXPECT_EQ(shownAt(between(1)), colours::Pattern);  // the pattern drawn faintly
    EXPECT_EQ(shownAt(between(4)), colours::BtnFace);
    EXPECT_FALSE(button("StartBtn")->isEnabled());

    steps(4);
    button("CheckBtn")->click();
    ASSERT_EQ(dialogs.information.size(), 1);
    EXPECT_TRUE(dialogs.information[0].contains("должен закончить в точке Б (3, 0)")) << dialogs.information[0].toStdString();
    EXPECT_EQ(label("QuestionLabel"), "Вопрос 1 из 2, задача № 1");
    button("UndoBtn")->click();
    EXPECT_EQ(lines().count("    ШАГ"), 3);
    EXPECT_TRUE(button("RedoBtn")->isEnabled());
    clock.advance(12000);
    button("CheckBtn")->click();
    ASSERT_EQ(dialogs.information.size(), 2);
    EXPECT_EQ(dialogs.information[1], "Верно! Задача вопроса 1 решена.\rДалее - вопрос 2.");

    EXPECT_EQ(label("QuestionLabel"), "Вопрос 2 из 2, задача № 2");
    EXPECT_EQ(lines().first(), "АЛГОРИТМ ПУТЬ_2");
    EXPECT_FALSE(button("UndoBtn")->isEnabled());
    steps(2);
    button("CheckBtn")->click();
    ASSERT_EQ(dialogs.information.size(), 3);
    EXPECT_TRUE(dialogs.information[2].contains("L=3")) << dialogs.information[2].toStdString();
    ASSERT_TRUE(button("FailedFieldBtn")->isEnabled());
    button("FailedFieldBtn")->click();
    const std::vector<Wall>& walls = window->workplace().field().Task.InnerWalls;
    EXPECT_NE(std::find(walls.begin(), walls.end(), Wall{WallV, 3, 0}), walls.end());
    EXPECT_EQ(shownAt(between(2)), colours::Pattern);  // this corridor's pattern goes one cell further
    window->workplace().findChild<QAction*>("NMainDebug")->trigger();
    window->workplace().findChild<QToolButton*>("FixToolButtonResult")->click();
    EXPECT_EQ(window->workplace().field().Exec, (ExecutorState{2, 0, HeadingRight}));
    window->workplace().findChild<QAction*>("NMainWork")->trigger();

    // The whole body goes only when the pupil says so.
    QAction* deleteBody = window->workplace().findChild<QAction*>("DeleteBodyItem");
    dialogs.answer = false;
    deleteBody->trigger();
    EXPECT_EQ(lines().count("    ШАГ"), 2);
    dialogs.answer = true;
    deleteBody->trigger();
    EXPECT_EQ(dialogs.questions, (QStringList{"Удалить всё тело алгоритма?", "Удалить всё тело алгоритма?"}));
    EXPECT_EQ(lines().count("    ШАГ"), 0);
    loopToTheWall();
    clock.advance(20000);
    button("CheckBtn")->click();
    ASSERT_EQ(dialogs.information.size(), 5);
    EXPECT_EQ(dialogs.information[3], "Верно! Задача вопроса 2 решена.");
    EXPECT_EQ(dialogs.information[4], "Урок окончен.\rРешено задач: 2 из 2.\rВаша оценка: 5");
    EXPECT_EQ(label("MarkLabel"), "Ким Анна: оценка 5, решено задач: 2 из 2.");
    EXPECT_FALSE(button("CheckBtn")->isEnabled());
    EXPECT_TRUE(button("StartBtn")->isEnabled());  // the next pupil
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();

    QFile file(window->lesson().ResultsFileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList text = QString::fromUtf8(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(text.size(), 3);
    EXPECT_TRUE(IsResultsHeader(text[0]));
    const QDateTime start = clock.start;
    EXPECT_EQ(ParseResultCsvLine(text[1]), (ResultLine{start.addSecs(12), "Ким Анна", start, "два_вопроса.vrt", 5, 1,
                                                        2, 2, 1, Answer::Correct, 1, 1, 2, 12}));
    EXPECT_EQ(ParseResultCsvLine(text[2]), (ResultLine{start.addSecs(32), "Ким Анна", start, "два_вопроса.vrt", 5, 2,
                                                        2, 2, 1, Answer::Correct, 4, 4, 2, 20}));
}

// The time for a task runs out at the window's timer: the pupil is told, the next question comes.
TEST_F(LessonFormTest, TheTimeRunsOutAndTheNextQuestionComes)
{
    start("Ли");
    clock.advance(40000);
    window->Tick();
    EXPECT_EQ(dialogs.information, QStringList{"Осталась треть времени на задачу: 0:20."});
    clock.advance(20000);
    window->Tick();
    ASSERT_EQ(dialogs.information.size(), 2);
    EXPECT_EQ(dialogs.information[1], "Время на задачу вопроса 1 истекло.\rЗадача не решена.\rДалее - вопрос 2.");
    EXPECT_EQ(label("QuestionLabel"), "Вопрос 2 из 2, задача № 2");
    EXPECT_EQ(label("ClockLabel"), "До конца задачи: 1:00");

    // Closing the window in the middle of the lesson asks, then ends it with the mark.
    dialogs.answer = false;
    window->close();
    EXPECT_TRUE(window->isVisible());
    dialogs.answer = true;
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(dialogs.information.last(), "Урок прерван.\rРешено задач: 0 из 2.\rОценка: 2");
}
