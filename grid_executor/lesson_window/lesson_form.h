#pragma once
// The pupil's window of a lesson of Шустрилка tasks, «Шустрилка: урок». verto_free's window is its
// workplace (the stages, the command panel, the listing, the field and the runs at three speeds),
// here on the field of the task drawn for the question, with the pattern to reproduce drawn
// faintly unless the task keeps it on paper. Beside it the lesson: the task file, the pupil's name
// and the mark sought, the question and its text, the time left, «Проверить» (the check on every
// field of the task and every combination of its jumping walls), the field of the last failed
// check to run there, undo and redo, and saving and opening a listing. The lesson itself is the
// headless TaskLesson; this window shows it and forwards what the pupil does.

#include "classroom/lesson_clock.h"
#include "grid_executor/interpreter.h"
#include "grid_executor/lesson/listing_history.h"
#include "grid_executor/lesson/task_lesson.h"
#include "grid_executor/lesson_window/lesson_dialogs.h"

#include <QMainWindow>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class TfrmRoPupil;

class TVertoLessonForm : public QMainWindow {
    Q_OBJECT
public:
    // `pause` is how a run waits between its frames (empty: in the event loop; tests answer at
    // once); `resultsFolder` overrides where the task file says the results go.
    TVertoLessonForm(int screenWidth, LessonDialogs& dialogs, const LessonClock& clock, PauseFunction pause = {},
                     const QString& resultsFolder = QString(), QWidget* parent = nullptr);
    ~TVertoLessonForm() override;

    // Opens a task file (the program's argument, or the dialog's choice).
    bool OpenTaskFile(const QString& path);
    void OpenTaskFileDialog();
    void StartLesson();
    void CheckListing();
    // The field on which the last check failed, with its pattern; and back to the task's own.
    void OpenFailedField();
    void OpenTaskField();
    void Undo();
    void Redo();
    // The window's timer, a few times a second.
    void Tick();

    // The program is told to end (a termination signal): the lesson ends without a question, its
    // results written, and the window closes, also in the middle of a run or a check.
    void CloseForTermination();

    TfrmRoPupil& workplace() { return *workplace_; }
    const TaskLesson& lesson() const { return lesson_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createMenu();
    QWidget* createLessonPanel();
    void showQuestion();
    void showField(int field, int combination);
    void showNotices(const TaskNotices& notices);
    void showLessonState();
    void listingEdited();
    void restore(const ListingSnapshot& state);
    bool busy() const;

    LessonDialogs& dialogs_;
    const LessonClock& clock_;
    QString resultsFolder_;
    TaskLesson lesson_;
    TfrmRoPupil* workplace_ = nullptr;
    ListingHistory history_;
    bool restoring_ = false;
    bool checking_ = false;
    bool stopCheck_ = false;  // the window is closing: the check on stops at its next run
    bool terminating_ = false;

    QAction* OpenTaskAction = nullptr;
    QAction* UndoAction = nullptr;
    QAction* RedoAction = nullptr;
    QAction* SaveListingAction = nullptr;
    QAction* LoadListingAction = nullptr;
    QLabel* TaskFileLabel = nullptr;
    QLineEdit* PupilEdit = nullptr;
    QComboBox* MarkBox = nullptr;
    QPushButton* StartBtn = nullptr;
    QLabel* QuestionLabel = nullptr;
    QLabel* ClockLabel = nullptr;
    QPlainTextEdit* TaskTextEdit = nullptr;
    QPushButton* CheckBtn = nullptr;
    QPushButton* FailedFieldBtn = nullptr;
    QPushButton* TaskFieldBtn = nullptr;
    QPushButton* UndoBtn = nullptr;
    QPushButton* RedoBtn = nullptr;
    QLabel* MarkLabel = nullptr;
    QTimer* LessonTimer = nullptr;
};
