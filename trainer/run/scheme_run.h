#pragma once
// flowrun's engine: a scheme file (or a multi-scheme file with its procedures) run to its end by the
// window's step executor, as the example builds run it with prepared input: the input values come
// from a test line. Whatever the window would have shown (the current block, trace texts, guidance
// and step texts, message boxes, input values, output tables) is told to a listener as events;
// without a listener nothing is formatted, so that the run costs what the engine costs.

#include "trainer/statements/trainer_context.h"

#include <QDir>
#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

// One thing the pupil would have seen. Kind is one of: block, trace, output, input, table, step,
// help, message, problem, memory.
struct RunEvent {
    QString Kind;
    QString Text;
    int Row = 0;      // the block's row, or the row of the trace band
    int Column = 0;   // the block's column
    QString Detail;   // a message's kind, a trace line's colour, the name of a value
};
using RunListener = std::function<void(const RunEvent&)>;

// A run is bounded: a scheme that loops forever stops here.
constexpr long long DefaultMaxSteps = 100'000'000;

enum class RunEnd {
    NotRun,        // the scheme or the test line could not be read
    Finished,      // ran to its end block without a message box
    MessageShown,  // ran (to its end or until the run was stopped) and a message box was shown
    StepLimit,     // the step limit was reached
};

// A variant of a task file: the block of `Mark` (the file's first block when 0), question and variant
// counted from 1.
struct TaskChoice {
    int Mark = 0;
    int Question = 1;
    int Variant = 1;
};

class StepExecutor;
class ToolView;

class SchemeRun {
public:
    // `listener` may be empty. With `picture` set the scheme and the trace are drawn as the window
    // draws them; that needs a QGuiApplication.
    explicit SchemeRun(RunListener listener = {}, bool picture = false);
    ~SchemeRun();

    // Splits the scheme file into a private folder and reads the main scheme; false, with the
    // messages told, when it cannot be read.
    bool LoadSchemeFile(const QString& fileName);
    // The main scheme file and procedure table of a scheme split already (the check of a task file).
    bool LoadSplitScheme(const QString& mainFile, const SchemeState& split);
    // The correct scheme of a variant of a task file's control question, split into the private
    // folder, and the variant's test-data lines in `testLines`. False when it cannot be read, with
    // the messages told, or when the file has no block or the variant no correct scheme, said in
    // `fault`.
    bool LoadTaskVariant(const QString& taskFile, const TaskChoice& choice, QStringList& testLines, QString& fault);
    // The test line whose input values the run takes; table files are read from `arrayFolder`.
    // An empty line runs without prepared values.
    bool SetTestLine(const QString& line, const QDir& arrayFolder);

    RunEnd Run(long long maxSteps = DefaultMaxSteps);

    long long Steps() const { return steps_; }
    int MessageCount() const;
    const TrainerContext& Context() const;
    const TestStores& Tests() const;

    // Tells the final memory: every variable, vector and matrix with its values.
    void TellMemory() const;
    // The whole scheme with the trace column to its right, as the window draws them.
    QImage Picture() const;

private:
    class CountingSink;
    std::unique_ptr<CountingSink> sink_;
    std::unique_ptr<TrainerContext> ctx_;
    std::unique_ptr<ToolView> view_;
    std::unique_ptr<StepExecutor> executor_;
    QTemporaryDir workDir_;
    RunListener listener_;
    long long steps_ = 0;
    bool loaded_ = false;
    bool testReady_ = true;
};

// The expected side of the test line held against the memory after a run: each expected value,
// vector or matrix with what the run left. Values are equal when written with 8 significant digits
// they read the same, as the trace shows them.
struct ExpectedValue {
    QString Name;
    QString Expected;
    QString Actual;  // "(none)" when the scheme has no such name
    bool Equal = false;
};
std::vector<ExpectedValue> CompareWithExpected(const TestStores& tests, const ValueStore& store);
