#pragma once
// A lesson of Шустрилка tasks played from a task file ("*.vrt", task_file.h), without windows. The
// pupil gives a name and chooses one of the file's marks; each of the mark's questions comes in
// turn with one of its tasks drawn for the pupil by the fair draw the flowchart lesson uses, made
// ready for checking (its fields expanded, the expected result of every run), and the time for
// the task counting down. «Проверить» runs the pupil's listing on every field of the task and at
// every combination of its jumping walls; a listing that passes every run answers the question.
// When the time runs out the question stays unanswered and the next one comes. The lesson ends
// when K questions are answered or the questions are exhausted, with the mark reached. Each
// question that ends is written at once to the pupil's results file (classroom/lesson_results.h),
// with the pupil's listing beside it; the class table shows these lessons beside the flowchart
// ones.
//
// As the flowchart lesson, each command hands back what the window is to show, in order; between
// questions the lesson waits (QuestionDone) until the window calls NextQuestion.

#include "classroom/lesson_clock.h"
#include "classroom/lesson_results.h"
#include "classroom/question_clock.h"
#include "grid_executor/tasks/listing_check.h"
#include "grid_executor/tasks/prepared_task.h"
#include "grid_executor/tasks/task_model.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

enum class TaskLessonPhase {
    Closed,        // no task file read
    Ready,         // the file's marks are known; a pupil may start
    Working,       // a question is on, its time running
    QuestionDone,  // a question has ended; NextQuestion brings the next one
    Ended,         // the mark is given; another pupil may start
};

enum class TaskNoticeKind {
    CheckFailed,         // the listing did not pass: on which field and what differed
    Solved,              // the question is answered
    Uncheckable,         // the task drawn cannot be checked; the question counts as answered
    PaceThird,           // a third of the time for the task is left
    PaceTenth,           // a tenth of it is left
    TimeOver,            // the time is over; the question is not answered
    Mark,                // the answers needed are reached: the lesson ends with the mark
    QuestionsExhausted,  // the questions are exhausted: the lesson ends with the mark reached
    EndedEarly,          // the lesson was ended before either (Stop)
};

struct TaskNotice {
    TaskNoticeKind Kind;
    QString Text;
    bool operator==(const TaskNotice&) const = default;
};
using TaskNotices = std::vector<TaskNotice>;

struct TaskLessonServices {
    const LessonClock& Clock;
    std::function<void(const QString&)> Error;  // a refusal, for a message box
    CheckProgress Progress = {};                // asked before every run of a check
};

class TaskLesson {
public:
    explicit TaskLesson(TaskLessonServices services);

    // Reads `taskFile` (its messages through Error); results go to `resultsFolder`, or when it is
    // empty where ResultsFolderFor says. False while a lesson is under way.
    bool Open(const QString& taskFile, const QString& resultsFolder = QString());
    // Begins a pupil's lesson for `mark`; a refusal goes through Error and changes nothing.
    TaskNotices Start(const QString& pupil, int mark);
    // «Проверить» with the pupil's listing.
    TaskNotices Check(const QStringList& listing);
    // The window's timer: pace warnings and the end of the time.
    TaskNotices Tick();
    TaskNotices NextQuestion();
    // Ends the lesson before its end: the question on and those to come are not answered.
    TaskNotices Stop();

    TaskLessonPhase Phase() const { return phase_; }
    std::vector<int> Marks() const;
    const QString& TaskFileName() const { return taskFile_; }
    const QString& ResultsFolder() const { return resultsFolder_; }
    const QString& Pupil() const { return pupil_; }
    int Mark() const { return mark_; }
    int QuestionCount() const { return markBlock().Questions.size(); }
    int QuestionsNeeded() const { return markBlock().QuestionsNeeded; }
    int QuestionNumber() const { return question_; }
    // The task drawn for the question on (1-based among the question's tasks) and what the check
    // made of it.
    int TaskDrawn() const { return drawn_; }
    const PreparedTask& Task() const { return preparation_.Prepared; }
    int Answered() const { return answered_; }
    int MarkSoFar() const;
    qint64 TimeLeft() const;
    const std::optional<Verdict>& LastVerdict() const { return lastVerdict_; }
    QString ResultsFileName() const { return results_ ? results_->FileName() : QString(); }

    // The pupil's listing of the question on, as its last check or the end of the question saw it:
    // written beside the results.
    void SetListing(const QStringList& listing) { listing_ = listing; }

private:
    const VertoMark& markBlock() const;
    TaskNotices beginQuestion(int number);
    void closeQuestion(Answer answer);
    // The notice of a question that ends, given the next question's number (0: the lesson ends).
    using NoticeText = std::function<QString(int next)>;
    NoticeText timeOverText() const;
    TaskNotices endQuestion(Answer answer, TaskNoticeKind kind, const NoticeText& text);
    TaskNotices endLesson(TaskNoticeKind kind);
    void record(const ResultLine& line, bool withListing);
    ResultLine resultLine(int question, int variant, Answer answer) const;

    TaskLessonServices services_;
    TaskLessonPhase phase_ = TaskLessonPhase::Closed;
    QString taskFile_;
    QString resultsFolder_;
    QByteArray taskDigest_;
    VertoLesson lesson_;

    QString pupil_;
    int mark_ = 0;
    QDateTime lessonStart_;
    std::optional<ResultsFile> results_;
    bool resultsFailed_ = false;
    int answered_ = 0;

    int question_ = 0;
    int drawn_ = 0;
    TaskPreparation preparation_;
    QuestionClock clock_;
    int checks_ = 0;
    std::optional<Verdict> lastVerdict_;
    QStringList listing_;
};
