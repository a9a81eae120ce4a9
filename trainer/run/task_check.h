#pragma once
// The check of a task file for the teacher: every mark block, question and variant is read as the
// lesson would read it, every message is reported with the place it came from, every test-data
// line is analysed and every correct scheme read into a grid. Then each variant's correct scheme is
// handed to a runner that runs it on the test lines and compares the results with their expected
// part; without a runner the schemes are reported as not run. `flowtask check` prints what the
// check hears; the teacher's window shows it.

#include "trainer/base/message_sink.h"
#include "trainer/base/termination_signals.h"
#include "trainer/scheme/scheme_state.h"
#include "trainer/scheme/task_file.h"

#include <QDir>
#include <functional>
#include <vector>

enum class VariantResult {
    Unreadable,  // the variant itself could not be read
    Faulty,      // read, but its test lines or its correct scheme gave messages
    NoScheme,    // read cleanly; it has no correct scheme to run
    NotRun,      // read cleanly; its correct scheme was not run
    Passed,      // its correct scheme gave the expected results on every test line
    Failed,      // it did not, or a run did not end within the steps a test line may take
    NotChecked,  // the steps for the whole file were spent (or the check was interrupted) first
};

// Each variant is read from the file's beginning, as the lesson reads it. These bounds keep the
// check of any file within seconds; task files are a few kilobytes with some dozens of variants,
// and a lesson's correct scheme ends within some thousands of steps.
constexpr int MaxCheckedVariants = 500;         // the rest of a file with more is reported
constexpr qint64 MaxCheckedFileBytes = 1 << 20;  // a larger file is refused
constexpr long long DefaultLineSteps = 1'000'000;
constexpr long long DefaultFileSteps = 10'000'000;

struct CheckSettings {
    long long LineSteps = DefaultLineSteps;  // a run of a test line that needs more did not end
    long long FileSteps = DefaultFileSteps;  // the runs of the whole file; past them nothing runs
    StopCheck Interrupted;                   // asked between variants and while a scheme runs
};

// Where a message of the check comes from.
struct TaskCheckPlace {
    int Line = 0;      // the line of the file; 0 for the whole file
    int Mark = -1;     // the block's mark; -1 outside the blocks
    int Question = 0;  // counted from 1; 0 outside a question
    int Variant = 0;
    int TestLine = 0;  // the variant's test line, 1..3; 0 elsewhere
    int Scheme = -1;   // in the correct scheme: 0 its main scheme, n its procedure n; -1 elsewhere
    bool operator==(const TaskCheckPlace&) const = default;
};

// Hears the check as it goes.
class TaskCheckListener {
public:
    virtual ~TaskCheckListener() = default;
    // A message box the lesson would have shown (a question the check answers Yes).
    virtual void Shown(MessageKind kind, const QString& text, const TaskCheckPlace& place) = 0;
    // A fault of the file's structure that the check itself finds.
    virtual void Found(const QString& text, const TaskCheckPlace& place) = 0;
    // A line of the runner's account of a variant ("test 2: pass").
    virtual void Noted(const QString& text, const TaskCheckPlace& place) = 0;
    // A block's parameters as the lesson reads them.
    virtual void MarkRead(int mark, const TaskHeader& header) = 0;
};

// The sink a runner reports through: the message boxes of its runs, and its account.
class CheckSink : public MessageSink {
public:
    virtual void note(const QString& text) = 0;
};

// What a runner is given: the variant as read, the folder its schemes were split into (main scheme
// file and procedure files), the procedure table filled by the split, and the steps it may take.
struct VariantToRun {
    const TaskVariant& Variant;
    const QDir& WorkFolder;
    const SchemeState& Scheme;
    const QDir& ArrayFolder;  // where the test lines' table files lie
    const CheckSettings& Settings;
    long long StepsLeft;  // of the file's steps
};
struct VariantOutcome {
    VariantResult Result = VariantResult::NotRun;
    long long Steps = 0;  // the steps its runs took
};
using VariantRunner = std::function<VariantOutcome(const VariantToRun&, CheckSink&)>;

struct VariantReport {
    int Mark = 0;
    int Question = 0;
    int Variant = 0;
    int Line = 0;  // its "%" line, 0 when it could not be found
    int TestLineCount = 0;
    bool HasCorrectScheme = false;
    VariantResult Result = VariantResult::Unreadable;
};

struct TaskCheckReport {
    bool Opened = false;     // the file could be opened as a task file and was not too large
    QString Fault;           // why it could not, when it could not
    int MessageCount = 0;    // message boxes the lesson would have shown
    int FindingCount = 0;    // faults of the file's structure found by the check itself
    std::vector<VariantReport> Variants;
};

// Checks the task file, telling `listener` each message and finding as it comes. Table files named
// by test lines are looked for in `arrayFolder`. The correct schemes are split into a private
// folder of work files, as the lesson splits them, for the runner's runs to read.
TaskCheckReport CheckTask(TaskFile& task, const QString& arrayFolder, TaskCheckListener& listener,
                          const VariantRunner& runner = {}, const CheckSettings& settings = {});

// 0 every variant read without a message and passed, 1 anything else, 2 the file could not be opened.
int CheckExitStatus(const TaskCheckReport& report);

QString VariantResultName(VariantResult result);
