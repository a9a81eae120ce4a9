#pragma once
// The check of a task file for the teacher: every mark block, question and variant is read as the
// lesson would read it, every message is reported with the file and line it came from, every
// test-data line is analysed and every correct scheme read into a grid. Then each variant's correct
// scheme is handed to a runner that runs it on the test lines and compares the results with their
// expected part; without a runner the schemes are reported as not run.

#include "trainer/base/termination_signals.h"
#include "trainer/scheme/scheme_state.h"
#include "trainer/scheme/task_file.h"
#include "trainer/tools/tool_sink.h"

#include <QDir>
#include <QTextStream>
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
    bool BoxesShownAbove = false;            // the report's boxes and its faults share a terminal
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
using VariantRunner = std::function<VariantOutcome(const VariantToRun&, ToolSink&)>;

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

// Checks `fileName`, printing each message and finding as it comes and then a table of the
// variants to `out`. Table files named by test lines are looked for in the folder "Arrays" beside
// the task file. Messages about the whole file are placed at the file's name alone, the others at
// their line ("task.prb:12").
TaskCheckReport CheckTaskFile(const QString& fileName, QTextStream& out, const VariantRunner& runner = {},
                              const CheckSettings& settings = {});

// 0 every variant read without a message and passed, 1 anything else, 2 the file could not be opened.
int CheckExitStatus(const TaskCheckReport& report);

QString VariantResultName(VariantResult result);
