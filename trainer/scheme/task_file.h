#pragma once
// Task files of the lesson mode: per mark a block of control questions, each with one or more
// variants, each variant with its problem text, its test-data lines and optionally its correct
// scheme. A file named "*.PRB" is plain text, "*.COD" scrambled (see scrambled_text.h).
//
//   $B5                       the block of mark 5 (a mark is one digit)
//   #Время = 2:30             time for one task: minutes ":" seconds
//   #N = 3                    number of control questions, 1..9
//   #K = 2                    questions needed for the mark, 1..N
//   ^SB1                      the sub-block of question 1
//   %                         a variant of it (numbered from 1 in order)
//   problem text lines
//   @
//   test-data lines, at most 3
//   @
//   correct scheme, a multi-scheme text ended by "!" or "%"
//   !
//   ^SB2 ...
//   $E5                       the end of the block

#include "classroom/lesson_kind.h"
#include "trainer/base/message_sink.h"
#include "trainer/scheme/scheme_state.h"
#include "trainer/scheme/text_file.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTime>
#include <array>
#include <memory>
#include <optional>
#include <vector>

enum class TaskFileFormat { Plain, Scrambled };

// The format a task file's name gives: the extension "PRB" plain, "COD" scrambled, case aside.
// Anything else is refused with a message.
std::optional<TaskFileFormat> TaskFileKind(const QString& fileName, MessageSink& sink);

// As many as a results file of a flowchart lesson holds (classroom/lesson_kind.h).
constexpr int MaxQuestions = MaxQuestionsOfALesson;
constexpr int MaxTestLines = MaxFlowchartTestLines;

// The parameters of one mark's block, kept for the lesson.
struct TaskHeader {
    QTime TimeForTask{0, 0, 30};  // a time of day with 0 hours
    int QuestionCount = 1;        // N
    int QuestionsForMark = 1;     // K, of the N questions

    bool operator==(const TaskHeader&) const = default;
};

struct MarkBlock {
    TaskHeader Header;
    std::array<int, MaxQuestions + 1> VariantCounts{};  // 1..QuestionCount

    bool operator==(const MarkBlock&) const = default;
};

// One variant of a control question.
struct TaskVariant {
    QString ProblemText;            // its lines joined, each preceded by a blank
    QStringList TestLines;          // at most MaxTestLines; the caller analyses the first
    bool HasCorrectScheme = false;  // split into the main scheme file and procedure files

    // Where the parts lie in the task file, to place what is found in them.
    int Line = 0;                 // the variant's "%" line
    QList<int> TestLineNumbers;   // one per test-data line
    int SchemeLine = 0;           // the line after the "@" that opens the correct scheme
};

class TaskLines;

// One task file. Every reading opens and closes the file; while a reading runs (and after it),
// LineNumber says which line of the file it took last, so that a message can be placed.
class TaskFile {
public:
    explicit TaskFile(QString fileName);
    // A task file whose bytes are at hand; the name gives its format and names it in messages.
    TaskFile(QString fileName, QByteArray bytes);
    ~TaskFile();

    const QString& FileName() const { return fileName_; }
    int LineNumber() const { return lineNumber_; }

    // Finds the block of `mark`, reads its parameters and counts the variants of each question.
    std::optional<MarkBlock> ReadMarkBlock(int mark, MessageSink& sink);

    // Reads variant `variant` (1 for the first) of question `question` of the block of `mark`:
    // its problem text, its test-data lines, and its correct scheme, which is split into the main
    // scheme file of `workFolder` and procedure files there, filling the procedure table.
    std::optional<TaskVariant> ReadQuestion(int mark, int question, int variant, const QDir& workFolder,
                                            SchemeState& scheme, MessageSink& sink);

    // The marks whose blocks the file holds, in the order they begin; a block begins with "$B" and a
    // digit outside any other block and ends with "$E" and the same digit. Nothing when the file
    // cannot be opened.
    std::optional<std::vector<int>> ListMarks(MessageSink& sink);

private:
    std::unique_ptr<TaskLines> open(MessageSink& sink);
    bool skipToBlock(TaskLines& lines, int mark, const QString& ending, MessageSink& sink);
    std::optional<TaskVariant> readVariant(TaskLines& lines, int mark, int question, const QDir& workFolder,
                                           SchemeState& scheme, MessageSink& sink);

    QString fileName_;
    std::optional<QByteArray> bytes_;  // read instead of the file when given
    int lineNumber_ = 0;
};

// The three parameter lines of a block: the time for one task, N and K. Faulty values are
// reported and replaced by their defaults (30 seconds, 1 question, K = N).
TaskHeader ReadTaskHeader(LineReader& reader, MessageSink& sink);

// A time "minutes:seconds", each part 0..59; a faulty one is reported.
std::optional<QTime> ReadTaskTime(const QString& value, MessageSink& sink);
