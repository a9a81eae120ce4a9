#pragma once
// The lesson build: the free editor's window with a lesson from a task file. The pupil gives a name
// and chooses the mark; each question's problem text and test data fill the problem field above an
// empty scheme, the clock "До конца задания" counts its time down, and «Проверить» checks the scheme
// on the question's test lines. Every message of the lesson (a check, a pace warning, the end of
// the time, the mark) comes in the lesson's message window; when the pupil has read how a question
// ended, the next one comes. Closing the window in the middle of a lesson asks first and then ends
// the lesson, its results written.
//
// What the free build's file commands do here: a new scheme and saving one's own work stay;
// opening a scheme file is not offered (a scheme from elsewhere is not the pupil's answer), nor are
// the scheme's own test lines («Контрольный тест»): the runs take the question's test data.

#include "trainer/run/lesson.h"
#include "trainer/shell/free_form.h"

class QLabel;
class QTimer;

class TLessonFormBS : public TFreeFormBS {
public:
    // `taskFile`, when given, is the task file to open (the program's command-line argument); the
    // clock counts the time for each task, the checker runs the pupil's scheme.
    TLessonFormBS(QSize screen, MessageSink& sink, WindowServices& services, const LessonClock& clock,
                  SchemeChecker checker, const QString& taskFile = QString(), QWidget* parent = nullptr);

    QMenu* LessonMenu = nullptr;
    QAction *CheckOpt = nullptr, *NewLessonOpt = nullptr;
    QPushButton* CheckBtn = nullptr;
    QLabel* ClockLabel = nullptr;  // "До конца задания  1:45"
    QTimer* ClockTimer = nullptr;   // shows the time left a few times a second
    QTimer* LessonTimer = nullptr;  // calls ClockTick as often

    const Lesson& CurrentLesson() const { return lesson_; }

    // The commands. OpenTask reads the task file, offering another one through the file dialog
    // while it does not read; false when the pupil cancels the dialog. BeginLesson asks the pupil's
    // name and mark until the lesson starts; false when the pupil cancels.
    bool OpenTask(const QString& fileName);
    bool BeginLesson();
    void CheckScheme();
    // The timer: the clock shown, then the pace warnings and the end of the time, unless a modal
    // window or a run command is under way (they come as soon as it is over).
    void ClockTick();

    void ControlsChanged(const Controls& controls) override;
    void ProblemShown(const Problem& problem) override;

protected:
    void FormActivate() override;
    void closeEvent(QCloseEvent* event) override;
    void RunCommand(void (StepExecutor::*command)()) override;
    TaskInfo TaskToBuild() const override;
    QDir TaskArrayFolder() const override;
    QString TitleCaption() const override;

private:
    void BuildLessonControls();
    bool QuestionOn() const;
    // A run under way and not waiting between two of its test lines.
    bool RunGoing() const;
    // Each message in the lesson's message window and then in the information field; after a
    // question has ended, the next one with an empty scheme. `fresh`: a lesson has just begun.
    void ShowLessonNotices(LessonNotices notices, bool fresh = false);
    void ShowNotice(const LessonNotice& notice);
    void ShowClock();
    void UpdateLessonControls();

    Lesson lesson_;
    QString startTask_;
    bool inCommand_ = false;  // a run command is under way, perhaps waiting in a loop of its own
};

// The sample lessons the package installs, found from the folder of the installed program (its
// bin/ beside share/); empty when there are none there, as for a program run from its build.
QString SampleLessonsFolder(const QString& programFolder);

// Starts the lesson build: the application, the window fitted to the screen with the task file
// named by the one command-line argument (or asked for), the message loop.
int RunLessonProgram(int argc, char** argv);
