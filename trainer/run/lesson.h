#pragma once
// A lesson played from a task file, without windows. The pupil gives a name and chooses one of
// the marks the file has blocks for; then each of the mark's N questions comes in turn with one
// variant drawn for the pupil (lesson_draw.h), its problem text and test-data lines, and the time
// for one task counting down. «Проверить» runs the pupil's scheme on the variant's test lines;
// a scheme that passes them all answers the question. When the time runs out the question stays
// unanswered and the next one comes. The lesson ends when K questions are answered or the
// questions are exhausted, with the mark reached (MarkReached). Every question that ends is
// written at once to the pupil's results file, with the pupil's final scheme beside it.
//
// The window drives it: each command hands back what the lesson's message window is to show, in
// order, and the accessors say where the lesson stands. Between questions the lesson waits
// (QuestionDone) until the window calls NextQuestion, so that the time for the next task starts
// when the pupil has read how the last one ended.

#include "classroom/lesson_clock.h"
#include "classroom/lesson_results.h"
#include "classroom/question_clock.h"
#include "trainer/base/message_sink.h"
#include "trainer/run/lesson_check.h"
#include "trainer/run/lesson_texts.h"
#include "trainer/scheme/task_file.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

enum class LessonPhase {
    Closed,        // no task file read
    Ready,         // the file's marks are known; a pupil may start
    Working,       // a question is on, its time running
    QuestionDone,  // a question has ended; NextQuestion brings the next one
    Ended,         // the mark is given; another pupil may start
};

enum class NoticeKind {
    CheckFailed,         // the scheme did not pass the check: each test line's outcome
    Correct,             // the question is answered
    Unchecked,           // the variant cannot be checked; the question counts as answered
    Unreadable,          // no variant of the question could be read; it counts as answered
    PaceThird,           // a third of the time for the task is left
    PaceTenth,           // a tenth of it is left
    TimeOver,            // the time for the task is over; the question is not answered
    Mark,                // the answers needed are reached: the lesson ends with the mark
    QuestionsExhausted,  // the questions are exhausted: the lesson ends with the mark reached
    EndedEarly,          // the lesson was ended before either (Stop)
};

// One message of the lesson's message window.
struct LessonNotice {
    NoticeKind Kind;
    QString Text;

    bool operator==(const LessonNotice&) const = default;
};
using LessonNotices = std::vector<LessonNotice>;

struct LessonQuestion {
    int Number = 0;   // 1..N
    int Variant = 0;  // the variant drawn, 0 when none could be read
    QString ProblemText;
    QStringList TestLines;    // as the task file gives them
    QList<int> CheckedLines;  // the numbers (from 1) of the test lines that read: what a check runs
};

// What the lesson needs from outside.
struct LessonServices {
    MessageSink& Sink;                        // the task file's messages and the refusals
    const LessonClock& Clock;
    SchemeChecker Check;                      // runs the pupil's scheme on test lines
    std::function<QByteArray()> PupilScheme;  // the scheme the pupil has built, as a scheme file's text
};

// Task files are a few kilobytes; a larger one is refused before it is read.
constexpr qint64 MaxTaskFileBytes = 1 << 20;

class Lesson {
public:
    explicit Lesson(LessonServices services);

    // Reads the marks of `taskFile`, with the reader's messages; results go to `resultsFolder`, or
    // when it is empty where ResultsFolderFor says. False while a lesson is under way.
    bool Open(const QString& taskFile, const QString& resultsFolder = QString());
    // Begins a pupil's lesson for `mark`: reads the mark's block, creates the results file and
    // brings question 1. A refusal is shown through the sink and leaves the phase as it was.
    LessonNotices Start(const QString& pupil, int mark);
    // «Проверить»: checks the pupil's scheme on the question's test lines.
    LessonNotices Check();
    // The window's timer, a few times a second: pace warnings and the end of the time.
    LessonNotices Tick();
    // After a question has ended: the next one.
    LessonNotices NextQuestion();
    // Ends the lesson before its end (the window closes): the question on and those still to come
    // are not answered, and the mark is given.
    LessonNotices Stop();

    LessonPhase Phase() const { return phase_; }
    const std::vector<int>& Marks() const { return marks_; }
    const QString& TaskFileName() const { return taskFile_; }
    const QString& ResultsFolder() const { return resultsFolder_; }
    const QString& Pupil() const { return pupil_; }
    int Mark() const { return mark_; }
    const TaskHeader& Header() const { return header_; }
    const LessonQuestion& Question() const { return question_; }
    int Answered() const { return answered_; }
    // The mark the answers so far give (MarkReached).
    int MarkSoFar() const;
    // The time left for the task on, frozen once it has ended; 0 before a lesson.
    qint64 TimeLeft() const;
    // The last check of the question on, if any.
    const std::optional<SchemeCheck>& LastCheck() const { return lastCheck_; }
    // The results file of the pupil's lesson; empty before a lesson starts.
    QString ResultsFileName() const;

private:
    TaskFile taskFile() const;
    QDir arrayFolder() const;
    qint64 timeForTask() const;
    LessonNotices beginQuestion(int number);
    void closeQuestion(Answer answer);
    LessonNotices endQuestion(Answer answer, NoticeKind kind, QString (*text)(int question, int next));
    LessonNotices endLesson(NoticeKind kind, QString (*text)(const LessonScore&));
    void record(const ResultLine& line, const std::optional<QByteArray>& scheme);
    ResultLine resultLine(int question, int variant, Answer answer) const;

    LessonServices services_;
    LessonPhase phase_ = LessonPhase::Closed;

    QString taskFile_;
    QString resultsFolder_;
    QByteArray taskBytes_;  // as read when the file was opened
    QByteArray taskDigest_;
    std::vector<int> marks_;

    QString pupil_;
    int mark_ = 0;
    TaskHeader header_;
    std::array<int, MaxQuestions + 1> variantCounts_{};
    QDateTime lessonStart_;
    std::optional<ResultsFile> results_;
    bool resultsFailed_ = false;  // told the pupil once
    int answered_ = 0;

    LessonQuestion question_;
    QuestionClock questionClock_;
    int checks_ = 0;
    std::optional<SchemeCheck> lastCheck_;
};
