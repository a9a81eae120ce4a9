/*
 * Drives the task editor window as a teacher would: buttons and lists are found by object name,
 * while keys and field clicks arrive as Qt events sent straight to the widgets. Each test then
 * compares three things: the lesson held by the window, the field shown in its workplace, and the
 * dialogs' recorded texts. The first test follows one task from drawing to a saved file that is
 * read back, the second grows the lesson and checks that refused input leaves it untouched. The
 * fixture builds a fresh window for each test, so both start from the lesson a new window holds.
 */
#include "grid_executor/lesson_window/tasks_form.h"

#include "grid_executor/tasks/task_file.h"
#include "grid_executor/window/main_window.h"
#include "tests/grid_executor/test_app.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Records messages and refuses every question, so a step that needs a confirmation would not go
// ahead here. Both file dialogs return `fileName`, which a test must set before it saves.
class TeacherDialogs : public LessonDialogs {
public:
    QStringList information, errors, questions;
    QString fileName;
    void Information(const QString& text) override { information << text; }
    void Error(const QString& text) override { errors << text; }
    QString OpenFileName(const FileDialogRequest&) override { return fileName; }
    QString SaveFileName(const FileDialogRequest&) override { return fileName; }
    bool Question(const QString& text) override
    {
        questions << text;
        return false;
    }
};

class TasksFormTest : public ::testing::Test {
protected:
    TeacherDialogs dialogs;
    // Declared after `dialogs`, so it is destroyed before the object its constructor was given.
    std::unique_ptr<TVertoTasksForm> window;

    void SetUp() override
    {
        // Qt needs the application object before the first widget is constructed, so this comes
        // before the window.
        TestApp<QApplication>();
        window = std::make_unique<TVertoTasksForm>(1366, dialogs, [](int) {});
        window->show();
        QCoreApplication::processEvents();
    }
    template <typename T = QWidget>
    T* control(const char* name) const
    {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value; the name in the message tells which lookup failed.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void press(int key)
    {
        // The key goes to the widget that has the focus, so a test sets the focus first when it
        // matters who receives it.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier), up(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(target, &down);
        QApplication::sendEvent(target, &up);
        QCoreApplication::processEvents();
    }
    // A mouse click on the field picture near the edge `side` ("right", "bottom") of cell (x, y).
    void clickEdge(int x, int y, const char* side)
    {
        const FieldGeometry& g = window->workplace().painter().geometry();
        const bool right = QByteArray(side) == "right";
        // The point lies two pixels inside the named edge and halfway along it. For (7, 8) and
        // "right" that is x = m + 8c - 2, y = m + 8c + c/2.
        const QPoint at(g.m + x * g.c + (right ? g.c - 2 : g.c / 2), g.m + y * g.c + (right ? g.c / 2 : g.c - 2));
        QWidget* field = control("PaintImage");
        QMouseEvent event(QEvent::MouseButtonPress, at, field->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(field, &event);
        QCoreApplication::processEvents();
    }
};

}  // namespace

// A teacher draws a field with a wall and a jumping wall by clicks, types a family of corridors,
// sees its fields, builds the reference listing with the editor and runs it, checks the task and
// saves: the file reads back with all of it.
TEST_F(TasksFormTest, ATeacherDrawsAFieldWithAJumpingWallAndAFamilyBuildsTheReferenceAndSaves)
{
    ASSERT_EQ(control<QTreeWidget>("TaskTree")->currentItem()->text(0), "Задача № 1");
    clickEdge(4, 6, "bottom");   // a wall under (4, 6)
    clickEdge(5, 6, "bottom");
    clickEdge(5, 6, "bottom");   // and away again
    auto* click = control<QComboBox>("ClickBox");
    // The box index is the enum value itself, so the entries must stay in the order of FieldClick.
    click->setCurrentIndex(int(FieldClick::JumpingFirst));
    clickEdge(7, 8, "right");
    // The first click stores one position and moves the box on by itself, so the next click gives
    // the second position without a new choice.
    EXPECT_EQ(click->currentIndex(), int(FieldClick::JumpingSecond));
    clickEdge(8, 9, "bottom");
    // A copy, so the checks below see the task as it was before the statements are added.
    VertoTask task = window->lesson().Marks[0].Questions[0].Tasks[0];
    EXPECT_EQ(task.InnerWalls, (std::vector<Wall>{{WallH, 4, 6}}));
    ASSERT_EQ(task.JumpingWalls.size(), 1u);
    EXPECT_EQ(task.JumpingWalls[0].Pos1, (Wall{WallV, 7, 8}));
    EXPECT_EQ(task.JumpingWalls[0].Pos2, (Wall{WallH, 8, 9}));
    EXPECT_EQ(window->workplace().field().Task.JumpingWalls.count(), 1);  // the field shows it

    control<QPlainTextEdit>("StatementsEdit")->setPlainText("ПОЛЕ коридор\nПУСТЬ L = 2..5\nВЕРТ L 0..0\nКОНЕЦ ПОЛЯ");
    control<QPushButton>("AddStatementsBtn")->click();
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
    auto* preview = control<QListWidget>("PreviewList");
    // L = 2..5 gives four corridors, and one more row stands before them: L=2 is row 1, L=3 is row
    // 2.
    ASSERT_EQ(preview->count(), 5);
    EXPECT_EQ(preview->item(2)->text(), "коридор: L=3");
    preview->setCurrentRow(2);
    const std::vector<Wall>& shown = window->workplace().field().Task.InnerWalls;
    EXPECT_NE(std::find(shown.begin(), shown.end(), Wall{WallV, 3, 0}), shown.end());

    // The reference, built as a pupil builds a listing, and run on that field.
    control("lstCom")->setFocus();
    // F2 adds a step, here inside the loop that runs until a wall is ahead. With L=3 the wall is
    // on the right of cell (3, 0), so the run ends at x = 3.
    press(Qt::Key_F8);
    control<QPushButton>("ButtonWhileNot")->click();
    press(Qt::Key_F2);
    window->workplace().findChild<QAction*>("NMainDebug")->trigger();
    window->workplace().findChild<QToolButton*>("FixToolButtonResult")->click();
    EXPECT_EQ(window->workplace().field().Exec, (ExecutorState{3, 0, HeadingRight}));
    window->workplace().findChild<QAction*>("NMainWork")->trigger();

    control<QPushButton>("CheckTaskBtn")->click();
    auto* findings = control<QListWidget>("FindingsList");
    ASSERT_GE(findings->count(), 2);
    // Eight runs for four fields is two each, matching the two positions of the one jumping wall.
    EXPECT_EQ(findings->item(0)->text(), "Задание можно проверить: полей 4, запусков 8.");
    EXPECT_EQ(findings->item(1)->text(), "Поля «коридор»: годных 4 из 4 сочетаний, взято 4.");

    QTemporaryDir dir;
    dialogs.fileName = dir.filePath("коридоры.vrt");
    window->SaveAs();
    EXPECT_FALSE(window->modified());
    const LessonRead read = ReadLessonFile(dialogs.fileName);
    ASSERT_TRUE(read.Lesson) << read.MessagesText().toStdString();
    EXPECT_EQ(*read.Lesson, window->lesson());
    const VertoTask& saved = read.Lesson->Marks[0].Questions[0].Tasks[0];
    // The file keeps the family as one block, not the four fields it expands to.
    EXPECT_EQ(saved.Fields.size(), 1u);
    EXPECT_TRUE(saved.Reference.contains("    ПОКА впереди НЕ стена"));
    EXPECT_EQ(saved.JumpingWalls.size(), 1u);
}

// Marks, questions and tasks grow from the buttons; a typed statement that does not read is
// refused with its line, and nothing changes.
TEST_F(TasksFormTest, TheLessonGrowsInTheTreeAndABadStatementChangesNothing)
{
    // The mark is added last because its first task then becomes the current one, and the edits
    // below land there.
    control<QPushButton>("AddTaskBtn")->click();
    control<QPushButton>("AddQuestionBtn")->click();
    control<QPushButton>("AddMarkBtn")->click();
    const VertoLesson& lesson = window->lesson();
    ASSERT_EQ(lesson.Marks.size(), 2u);
    EXPECT_EQ(lesson.Marks[0].Questions.size(), 2u);
    EXPECT_EQ(lesson.Marks[0].Questions[0].Tasks.size(), 2u);
    EXPECT_EQ(lesson.Marks[1].Mark, 4);
    EXPECT_EQ(control<QTreeWidget>("TaskTree")->topLevelItemCount(), 2);

    // Б placed by a click without a heading to end in; a jumping wall typed and taken away again.
    control<QComboBox>("ClickBox")->setCurrentIndex(int(FieldClick::End));
    auto* heading = control<QComboBox>("HeadingBox");
    // The last entry stands for no required heading, read back as nullopt.
    heading->setCurrentIndex(heading->count() - 1);
    clickEdge(6, 2, "right");
    // A live reference: the jumping wall added and removed below is seen through it.
    const VertoTask& task = window->lesson().Marks[1].Questions[0].Tasks[0];
    ASSERT_TRUE(task.End);
    EXPECT_EQ(QPoint(task.End->X, task.End->Y), QPoint(6, 2));
    EXPECT_EQ(task.End->Heading, std::nullopt);
    control<QPlainTextEdit>("StatementsEdit")->setPlainText("ПРЫГ ГОР 3 3 ВЕРТ 5 5");
    control<QPushButton>("AddStatementsBtn")->click();
    EXPECT_EQ(task.JumpingWalls.size(), 1u);
    control<QPushButton>("RemoveJumpingBtn")->click();
    EXPECT_TRUE(task.JumpingWalls.empty());

    // This must be a copy, since `lesson` refers to the window's own data and would compare equal
    // to itself.
    const VertoLesson before = lesson;
    control<QPlainTextEdit>("StatementsEdit")->setPlainText("ГОР 1..3 2\nГОР 20 1");
    control<QPushButton>("AddStatementsBtn")->click();
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].contains("строка 2")) << dialogs.errors[0].toStdString();
    EXPECT_EQ(window->lesson(), before);
}
