/*
 * Runs a pupil's timed lesson: questions are drawn from a task file, the pupil's scheme is checked
 * against each question's test lines, and the results are written as questions end. The phase
 * decides which calls have an effect: Open makes the lesson Ready, Start and NextQuestion go
 * through beginQuestion to Working, and Tick, Check or Stop end the question. A question's end
 * passes through closeQuestion, which writes its result, and then leads either to QuestionDone or,
 * through endLesson, to Ended. Calls in the wrong phase return empty notices and change nothing,
 * while failures before a question begins go to the message sink.
 */
#include "trainer/run/lesson.h"

#include "trainer/base/shared_folder_file.h"
#include "trainer/run/lesson_draw.h"
#include "trainer/scheme/work_files.h"
#include "trainer/statements/test_line.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QTemporaryDir>

int SchemeCheck::PassedCount() const
{
    return int(std::count_if(Lines.begin(), Lines.end(),
                             [](const LineCheck& line) { return line.Verdict == LineVerdict::Passed; }));
}

Lesson::Lesson(LessonServices services) : services_(std::move(services)) {}

bool Lesson::Open(const QString& taskFile, const QString& resultsFolder)
{
    // A lesson under way, even between two questions, keeps its file; only Closed, Ready and Ended
    // admit another one.
    if (phase_ == LessonPhase::Working || phase_ == LessonPhase::QuestionDone)
        return false;
    // Closed first, so that a failed opening leaves nothing to start, not even the file opened
    // before.
    phase_ = LessonPhase::Closed;
    // The lesson reads the file as it is now to its end, whatever is done to it meanwhile.
    // Only a regular file is opened: a FIFO or a device given as the task file is never waited on.
    QFile file;
    const FileRefusal refusal = OpenRegularFile(taskFile, file, MaxTaskFileBytes);
    // One byte more than the limit is asked for, so a file that grew after its size was tested
    // still shows as too large.
    const QByteArray bytes = refusal == FileRefusal::None ? file.read(MaxTaskFileBytes + 1) : QByteArray();
    if (refusal == FileRefusal::TooLarge || bytes.size() > MaxTaskFileBytes) {
        services_.Sink.error(TaskFileTooLargeText(taskFile, MaxTaskFileBytes));
        return false;
    }
    if (refusal != FileRefusal::None) {
        TaskFile(taskFile).ListMarks(services_.Sink);  // the reader says why it cannot be read
        return false;
    }
    TaskFile task(taskFile, bytes);
    const std::optional<std::vector<int>> marks = task.ListMarks(services_.Sink);
    if (!marks)
        return false;
    if (marks->empty()) {
        services_.Sink.error(NoMarkBlocksText(taskFile));
        return false;
    }
    taskFile_ = taskFile;
    taskBytes_ = bytes;
    // Taken once for the whole file and handed to the draw of every question's variant.
    taskDigest_ = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    resultsFolder_ = resultsFolder.isEmpty() ? ResultsFolderFor(taskFile) : resultsFolder;
    marks_ = *marks;
    phase_ = LessonPhase::Ready;
    return true;
}

LessonNotices Lesson::Start(const QString& pupil, int mark)
{
    // Ended is admitted too: the same opened file serves another lesson without a new Open.
    if (phase_ != LessonPhase::Ready && phase_ != LessonPhase::Ended)
        return {};
    const QString name = CleanPupilName(pupil);
    if (name.isEmpty()) {
        services_.Sink.error(NoPupilNameText());
        return {};
    }
    const std::optional<MarkBlock> block = taskFile().ReadMarkBlock(mark, services_.Sink);
    if (!block)
        return {};
    const QDateTime start = services_.Clock.Now();
    // The results file is created before any member is changed, so a failure here leaves the
    // previous lesson's mark and results as they were.
    std::optional<ResultsFile> results = ResultsFile::Create(QDir(resultsFolder_), name, start);
    if (!results) {
        services_.Sink.error(ResultsNotCreatedText(resultsFolder_));
        return {};
    }
    pupil_ = name;
    mark_ = mark;
    header_ = block->Header;
    variantCounts_ = block->VariantCounts;
    lessonStart_ = start;
    results_ = std::move(results);
    resultsFailed_ = false;
    answered_ = 0;
    return beginQuestion(1);
}

LessonNotices Lesson::beginQuestion(int number)
{
    // Questions count from 1 and index the variant counts directly. Of the lesson's start only the
    // date enters the draw, not the time of day.
    const int variant = DrawVariant({taskDigest_, lessonStart_.date(), pupil_, mark_, number}, variantCounts_[number]);
    question_ = LessonQuestion();
    question_.Number = number;
    // The time runs from here, so reading the question and analysing its test lines already count
    // against it.
    questionStart_ = services_.Clock.Elapsed();
    checks_ = 0;
    lastCheck_.reset();
    thirdWarned_ = tenthWarned_ = false;

    // The correct scheme that the reading splits off is not the pupil's to see: it goes into a
    // folder of its own that is removed at once.
    const QTemporaryDir correctScheme;
    SchemeState scheme;
    const std::optional<TaskVariant> read =
        correctScheme.isValid()
            ? taskFile().ReadQuestion(mark_, number, variant, QDir(correctScheme.path()), scheme, services_.Sink)
            : std::nullopt;
    // The variant is still 0 at this point, which makes closeQuestion write the result line
    // without a scheme. The question is over, but the lesson can go on to the next one.
    if (!read)
        return endQuestion(Answer::Unchecked, NoticeKind::Unreadable, UnreadableText);

    question_.Variant = variant;
    question_.ProblemText = read->ProblemText;
    question_.TestLines = read->TestLines;
    // Each test line is analysed as the trainer analyses a task's test line, with its messages;
    // only the lines that read are run by a check.
    for (int n = 1; n <= question_.TestLines.size(); ++n) {
        const QString& line = question_.TestLines[n - 1];
        TestStores tests;
        if (ParseTestLine(line, arrayFolder(), tests, services_.Sink))
            question_.CheckedLines << n;
        else
            services_.Sink.error("Ошибка в файле заданий.\r" + line);
    }
    phase_ = LessonPhase::Working;
    return {};
}

TaskFile Lesson::taskFile() const { return TaskFile(taskFile_, taskBytes_); }

// The test lines' table files lie in the folder "Arrays" beside the task file.
QDir Lesson::arrayFolder() const { return QDir(ArrayFolder(QFileInfo(taskFile_).absoluteDir())); }

qint64 Lesson::timeForTask() const { return header_.TimeForTask.msecsSinceStartOfDay(); }

qint64 Lesson::TimeLeft() const
{
    if (phase_ == LessonPhase::Closed || phase_ == LessonPhase::Ready)
        return 0;
    // Once the question is over its end time stands in for the clock, so the time left stays
    // frozen until the next question begins.
    const qint64 now = phase_ == LessonPhase::Working ? services_.Clock.Elapsed() : questionEnd_;
    return std::max<qint64>(timeForTask() - (now - questionStart_), 0);
}

LessonNotices Lesson::Tick()
{
    if (phase_ != LessonPhase::Working)
        return {};
    const qint64 left = TimeLeft();
    if (left == 0)
        return endQuestion(Answer::NotAnswered, NoticeKind::TimeOver, TimeOverText);
    // A tick that comes late past both marks gives the later warning only.
    if (left * 10 <= timeForTask() && !tenthWarned_) {
        // With 10 minutes for the task this is reached at 60000 ms left. Marking both warnings as
        // given keeps the earlier one from following at the next tick.
        thirdWarned_ = tenthWarned_ = true;
        return {{NoticeKind::PaceTenth, PaceWarningText(10, left)}};
    }
    // With 10 minutes for the task, from 200000 ms left down.
    if (left * 3 <= timeForTask() && !thirdWarned_) {
        thirdWarned_ = true;
        return {{NoticeKind::PaceThird, PaceWarningText(3, left)}};
    }
    return {};
}

LessonNotices Lesson::Check()
{
    if (phase_ != LessonPhase::Working)
        return {};
    // The time may have run out since the last tick; such a check is neither run nor counted.
    if (TimeLeft() == 0)
        return endQuestion(Answer::NotAnswered, NoticeKind::TimeOver, TimeOverText);
    ++checks_;
    if (question_.CheckedLines.isEmpty())
        return endQuestion(Answer::Unchecked, NoticeKind::Unchecked, UncheckedText);
    QStringList lines;
    for (const int n : question_.CheckedLines)
        lines << question_.TestLines[n - 1];
    lastCheck_ = services_.Check(services_.PupilScheme(), lines, arrayFolder());
    if (lastCheck_->Passed())
        return endQuestion(Answer::Correct, NoticeKind::Correct, CorrectText);
    return {{NoticeKind::CheckFailed, CheckFailedText(*lastCheck_, question_.CheckedLines)}};
}

LessonNotices Lesson::NextQuestion()
{
    if (phase_ != LessonPhase::QuestionDone)
        return {};
    return beginQuestion(question_.Number + 1);
}

LessonNotices Lesson::Stop()
{
    // After QuestionDone the question's line is already written, so only a question still being
    // worked on is closed here. Stopping in question 2 of 5 then adds lines for 3, 4 and 5 with
    // variant 0.
    if (phase_ == LessonPhase::Working)
        closeQuestion(Answer::NotAnswered);
    else if (phase_ != LessonPhase::QuestionDone)
        return {};
    // The questions still to come were never drawn.
    for (int number = question_.Number + 1; number <= header_.QuestionCount; ++number)
        record(resultLine(number, 0, Answer::NotAnswered), std::nullopt);
    return endLesson(NoticeKind::EndedEarly, EndedEarlyText);
}

// The question on ends: its time stops, and its line and the pupil's scheme are written.
void Lesson::closeQuestion(Answer answer)
{
    // Set before the result line is made, which takes the time spent from it.
    questionEnd_ = services_.Clock.Elapsed();
    record(resultLine(question_.Number, question_.Variant, answer),
           question_.Variant > 0 ? std::optional<QByteArray>(services_.PupilScheme()) : std::nullopt);
    if (CountsAsAnswered(answer))
        ++answered_;
}

LessonNotices Lesson::endQuestion(Answer answer, NoticeKind kind, QString (*text)(int question, int next))
{
    // Comes first because it updates the count of answered questions that the next test relies on.
    closeQuestion(answer);
    const bool reached = answered_ >= header_.QuestionsForMark;
    const bool exhausted = question_.Number >= header_.QuestionCount;
    // A next number of 0 tells the text that no question follows. If 3 answers are needed out of 5
    // questions and the third comes in question 4, the number is 0 and the notice of the mark is
    // added after this one.
    LessonNotices notices{{kind, text(question_.Number, reached || exhausted ? 0 : question_.Number + 1)}};
    if (!reached && !exhausted) {
        phase_ = LessonPhase::QuestionDone;
        return notices;
    }
    // When the last question also brings the needed count, the mark wins over the notice that the
    // questions ran out.
    const LessonNotices end = reached ? endLesson(NoticeKind::Mark, MarkText)
                                      : endLesson(NoticeKind::QuestionsExhausted, QuestionsExhaustedText);
    notices.insert(notices.end(), end.begin(), end.end());
    return notices;
}

LessonNotices Lesson::endLesson(NoticeKind kind, QString (*text)(const LessonScore&))
{
    phase_ = LessonPhase::Ended;
    return {{kind, text({mark_, header_.QuestionsForMark, header_.QuestionCount, answered_, MarkSoFar()})}};
}

int Lesson::MarkSoFar() const { return MarkReached(mark_, header_.QuestionsForMark, answered_); }

QString Lesson::ResultsFileName() const { return results_ ? results_->FileName() : QString(); }

ResultLine Lesson::resultLine(int question, int variant, Answer answer) const
{
    // Stop also asks for lines of questions that were never begun; those must not inherit the
    // current question's time, checks or passed lines.
    const bool asked = question == question_.Number;
    // A late tick can end the question after its time, so the time spent is capped at the time
    // allowed.
    const qint64 taken = asked ? std::min(questionEnd_ - questionStart_, timeForTask()) : 0;
    // The time is rounded to whole seconds, halves upwards: 1499 ms gives 1 and 1500 ms gives 2.
    return ResultLine{services_.Clock.Now(),
                      pupil_,
                      lessonStart_,
                      QFileInfo(taskFile_).fileName(),
                      mark_,
                      question,
                      header_.QuestionCount,
                      header_.QuestionsForMark,
                      variant,
                      answer,
                      asked && lastCheck_ ? lastCheck_->PassedCount() : 0,
                      asked ? int(question_.CheckedLines.size()) : 0,
                      asked ? checks_ : 0,
                      int((taken + 500) / 1000)};
}

// A results file that cannot be written is told once; the lesson goes on, its mark on the screen.
void Lesson::record(const ResultLine& line, const std::optional<QByteArray>& scheme)
{
    // The scheme is saved only after its line was appended. Later questions are still tried after
    // a failure; only the message is not repeated.
    const bool written = results_->Append(line) && (!scheme || results_->SaveScheme(line.Question, *scheme));
    if (!written && !resultsFailed_) {
        resultsFailed_ = true;
        services_.Sink.error(ResultsNotWrittenText(results_->FileName()));
    }
}
