/*
 * Runs a pupil's lesson as a state machine over phase_: Open reads the task file, Start opens a
 * results file and begins the first question, and Check or Tick ends a question through
 * endQuestion. That records the result and either waits in QuestionDone for NextQuestion or passes
 * to endLesson. Calls that do not fit the phase return no notices and change nothing. The
 * question's state (drawn task, clock, check count, last verdict, listing) is renewed in
 * beginQuestion and read by resultLine when the question is recorded.
 */
#include "grid_executor/lesson/task_lesson.h"

#include "classroom/lesson_draw.h"
#include "grid_executor/lesson/task_lesson_texts.h"
#include "grid_executor/listing_file.h"
#include "grid_executor/tasks/task_file.h"

#include <QCryptographicHash>
#include <QFileInfo>

TaskLesson::TaskLesson(TaskLessonServices services) : services_(std::move(services)) {}

bool TaskLesson::Open(const QString& taskFile, const QString& resultsFolder)
{
    if (phase_ == TaskLessonPhase::Working || phase_ == TaskLessonPhase::QuestionDone)
        return false;
    // The file is read into a local first, so a file that fails leaves the lesson opened before,
    // and its phase, as they were.
    const LessonRead read = ReadLessonFile(taskFile);
    if (!read.Lesson) {
        services_.Error(read.MessagesText());
        return false;
    }
    taskFile_ = taskFile;
    lesson_ = *read.Lesson;
    // The draw depends on what the file says, not on how it is written down.
    taskDigest_ = QCryptographicHash::hash(EncodeLesson(lesson_), QCryptographicHash::Sha256);
    resultsFolder_ = resultsFolder.isEmpty() ? ResultsFolderFor(taskFile) : resultsFolder;
    phase_ = TaskLessonPhase::Ready;
    return true;
}

std::vector<int> TaskLesson::Marks() const
{
    std::vector<int> marks;
    for (const VertoMark& block : lesson_.Marks)
        marks.push_back(block.Mark);
    return marks;
}

const VertoMark& TaskLesson::markBlock() const
{
    // Static because a reference to it is returned. When no block matches mark_, the accessors
    // built on this one see zero questions and zero needed.
    static const VertoMark none{0, QTime(0, 0), 0, {}};
    const VertoMark* block = lesson_.FindMark(mark_);
    return block ? *block : none;
}

TaskNotices TaskLesson::Start(const QString& pupil, int mark)
{
    if (phase_ != TaskLessonPhase::Ready && phase_ != TaskLessonPhase::Ended)
        return {};
    const QString name = CleanPupilName(pupil);
    if (name.isEmpty()) {
        services_.Error(TaskNoPupilNameText());
        return {};
    }
    if (!lesson_.FindMark(mark)) {
        services_.Error(TaskNoMarkText(mark));
        return {};
    }
    // The moment is taken once, so the results file and every result line of the lesson carry the
    // same start.
    const QDateTime start = services_.Clock.Now();
    std::optional<ResultsFile> results = ResultsFile::Create(QDir(resultsFolder_), name, start);
    if (!results) {
        services_.Error(TaskResultsNotCreatedText(resultsFolder_));
        return {};
    }
    // The refusals all stand above this line; a refused Start therefore keeps the previous pupil's
    // name, mark and results.
    pupil_ = name;
    mark_ = mark;
    lessonStart_ = start;
    results_ = std::move(results);
    resultsFailed_ = false;
    answered_ = 0;
    return beginQuestion(1);
}

TaskNotices TaskLesson::beginQuestion(int number)
{
    const VertoQuestion& question = markBlock().Questions[number - 1];
    question_ = number;
    // The draw gets the date without the time of day, so the hour at which a lesson starts has no
    // part in it. drawn_ counts from 1, hence the -1 below.
    drawn_ = DrawVariant({taskDigest_, lessonStart_.date(), pupil_, mark_, number}, int(question.Tasks.size()));
    const VertoTask& task = question.Tasks[drawn_ - 1];
    // A task's own time wins over the mark's common time. The latter is a QTime used as a
    // duration: 0:05:00 gives 300000 ms, that is 300 seconds.
    const qint64 seconds = task.TimeSeconds > 0 ? task.TimeSeconds : markBlock().TimeForTask.msecsSinceStartOfDay() / 1000;
    clock_.Start(services_.Clock.Elapsed(), seconds * 1000);
    checks_ = 0;
    lastVerdict_.reset();
    // Emptied so that a question which ends before any check does not save the previous question's
    // listing as its own.
    listing_.clear();
    preparation_ = PrepareTask(task);
    phase_ = TaskLessonPhase::Working;
    // A task that cannot be prepared ends its question at once, so the caller of Start or
    // NextQuestion may find the phase already at QuestionDone or Ended.
    if (!preparation_.Ready())
        return endQuestion(Answer::Unchecked, TaskNoticeKind::Uncheckable, [this](int next) {
            return TaskUncheckableText(question_, next, preparation_.Problems.join(u'\r'));
        });
    return {};
}

qint64 TaskLesson::TimeLeft() const
{
    // No question has begun in these phases, and after a second Open clock_ still holds the last
    // pupil's question.
    if (phase_ == TaskLessonPhase::Closed || phase_ == TaskLessonPhase::Ready)
        return 0;
    return clock_.Left(services_.Clock.Elapsed());
}

TaskNotices TaskLesson::Tick()
{
    if (phase_ != TaskLessonPhase::Working)
        return {};
    switch (clock_.Tick(services_.Clock.Elapsed())) {
    case PaceEvent::TimeOver:
        return endQuestion(Answer::NotAnswered, TaskNoticeKind::TimeOver, timeOverText());
    case PaceEvent::Tenth: return {{TaskNoticeKind::PaceTenth, TaskPaceText(10, TimeLeft())}};
    case PaceEvent::Third: return {{TaskNoticeKind::PaceThird, TaskPaceText(3, TimeLeft())}};
    case PaceEvent::None: break;
    }
    return {};
}

TaskNotices TaskLesson::Check(const QStringList& listing)
{
    if (phase_ != TaskLessonPhase::Working)
        return {};
    // Kept before the time is tested, so that a listing handed in too late is still saved beside
    // the results.
    listing_ = listing;
    // The time may run out between two ticks; a check asked for in that gap ends the question as
    // unanswered instead of running.
    if (TimeLeft() == 0)
        return endQuestion(Answer::NotAnswered, TaskNoticeKind::TimeOver, timeOverText());
    const Verdict verdict = CheckListing(preparation_.Prepared, listing, DefaultStepBudget, services_.Progress);
    // A check the pupil stopped is no attempt.
    if (verdict.Kind == VerdictKind::Stopped)
        return {{TaskNoticeKind::CheckFailed, verdict.Text()}};
    ++checks_;
    lastVerdict_ = verdict;
    if (verdict.Passed())
        return endQuestion(Answer::Correct, TaskNoticeKind::Solved,
                           [this](int next) { return TaskSolvedText(question_, next); });
    return {{TaskNoticeKind::CheckFailed, verdict.Text()}};
}

TaskNotices TaskLesson::NextQuestion()
{
    if (phase_ != TaskLessonPhase::QuestionDone)
        return {};
    // The next number is in range, because endQuestion sets QuestionDone only while question_ is
    // below QuestionCount().
    return beginQuestion(question_ + 1);
}

TaskNotices TaskLesson::Stop()
{
    // In QuestionDone the current question has been recorded already, so only a question still
    // being worked on is closed here.
    if (phase_ == TaskLessonPhase::Working)
        closeQuestion(Answer::NotAnswered);
    else if (phase_ != TaskLessonPhase::QuestionDone)
        return {};
    // The questions not reached get lines too, with variant 0 and no listing, so the results file
    // has a line for each question of the mark.
    for (int number = question_ + 1; number <= QuestionCount(); ++number)
        record(resultLine(number, 0, Answer::NotAnswered), false);
    return endLesson(TaskNoticeKind::EndedEarly);
}

TaskLesson::NoticeText TaskLesson::timeOverText() const
{
    return [this](int next) { return TaskTimeOverText(question_, next); };
}

void TaskLesson::closeQuestion(Answer answer)
{
    // The clock stops before the line is made, since resultLine reads the time taken from it.
    clock_.Stop(services_.Clock.Elapsed());
    record(resultLine(question_, drawn_, answer), true);
    if (CountsAsAnswered(answer))
        ++answered_;
}

TaskNotices TaskLesson::endQuestion(Answer answer, TaskNoticeKind kind, const NoticeText& text)
{
    closeQuestion(answer);
    // With 3 answers needed out of 5 questions, a third answer at question 4 ends the lesson and
    // question 5 is not asked. When the last question brings the last answer needed, `reached`
    // decides the notice.
    const bool reached = answered_ >= QuestionsNeeded();
    const bool exhausted = question_ >= QuestionCount();
    if (!reached && !exhausted) {
        phase_ = TaskLessonPhase::QuestionDone;
        return {{kind, text(question_ + 1)}};
    }
    // The question's own notice goes first and the lesson's end after it; 0 tells the text that no
    // question follows.
    TaskNotices notices{{kind, text(0)}};
    const TaskNotices end = endLesson(reached ? TaskNoticeKind::Mark : TaskNoticeKind::QuestionsExhausted);
    notices.insert(notices.end(), end.begin(), end.end());
    return notices;
}

TaskNotices TaskLesson::endLesson(TaskNoticeKind kind)
{
    phase_ = TaskLessonPhase::Ended;
    const int mark = MarkSoFar();
    const QString text = kind == TaskNoticeKind::Mark ? TaskMarkText(mark, answered_, QuestionCount())
                         : kind == TaskNoticeKind::QuestionsExhausted
                             ? TaskQuestionsExhaustedText(mark, answered_, QuestionCount())
                             : TaskEndedEarlyText(mark, answered_, QuestionCount());
    return {{kind, text}};
}

int TaskLesson::MarkSoFar() const { return MarkReached(mark_, QuestionsNeeded(), answered_); }

ResultLine TaskLesson::resultLine(int question, int variant, Answer answer) const
{
    // The verdict, run count, checks and time belong to the question on; the lines Stop writes for
    // later questions get zeros there.
    const bool asked = question == question_;
    // The time taken is rounded to the nearest second: 1499 ms gives 1 and 1500 ms gives 2.
    return ResultLine{services_.Clock.Now(),
                      pupil_,
                      lessonStart_,
                      QFileInfo(taskFile_).fileName(),
                      mark_,
                      question,
                      QuestionCount(),
                      QuestionsNeeded(),
                      variant,
                      answer,
                      asked && lastVerdict_ ? lastVerdict_->RunsChecked : 0,
                      asked ? preparation_.Prepared.RunCount() : 0,
                      asked ? checks_ : 0,
                      asked ? int((clock_.Taken() + 500) / 1000) : 0};
}

// A results file that cannot be written is told once; the lesson goes on, its mark on the screen.
void TaskLesson::record(const ResultLine& line, bool withListing)
{
    // The listing is saved only after the line was appended; a failure of either counts as not
    // written.
    const bool written =
        results_->Append(line) && (!withListing || results_->SaveScheme(line.Question, EncodeListing(listing_)));
    if (!written && !resultsFailed_) {
        resultsFailed_ = true;
        services_.Error(TaskResultsNotWrittenText(results_->FileName()));
    }
}
