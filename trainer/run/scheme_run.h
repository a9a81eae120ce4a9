#pragma once
// The run of a scheme without a window, as the example builds run it with prepared input: a scheme
// file (or a multi-scheme file with its procedures), an already split scheme, or the correct scheme
// of a variant of a task file, run on a test line to its end within a number of steps, and the
// memory it leaves held against the test line's expected part. The command-line tools and the
// lesson's check both run schemes so. Whoever watches a run hears every event of the executor and
// every message box; without a watcher nothing is formatted, so that the run costs what the engine
// costs.

#include "trainer/base/termination_signals.h"
#include "trainer/run/executor_view.h"
#include "trainer/run/expected_value.h"
#include "trainer/statements/trainer_context.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <vector>

// Hears a headless run. Every event does nothing unless a watcher overrides it, and the input
// window confirms the value it offers, as a pupil who only reads would.
class RunWatcher : public ExecutorView {
public:
    void BlockReached(const BlockAt&) override {}
    void SchemeChanged() override {}
    void SchemeOpened() override {}
    void RunAborted() override {}
    void TraceCleared() override {}
    void BandCleared(int) override {}
    void Traced(const TraceLine&) override {}
    void ProcedureEntered(int, const QString&) override {}
    void ProcedureLeft() override {}
    void GuidanceShown(const Guidance&) override {}
    void StepExplained(const Explanation&) override {}
    void ProblemShown(const Problem&) override {}
    std::optional<Real> InputWanted(const InputPrompt& prompt) override { return prompt.Offered; }
    void InputGiven(const InputPrompt&, Real) override {}
    void ValuesShown(const WindowOfValues&) override {}
    void ControlsChanged(const Controls&) override {}
    void ProcessPendingEvents() override {}

    // A message box, as the window would have shown it, while the block at (row, column) was current.
    virtual void MessageShown(MessageKind, const QString&, int /*row*/, int /*column*/) {}
    // The main scheme has been read (or has failed to be); the run has not begun.
    virtual void SchemeLoaded() {}

    // The run being watched: its grid, store and flags as they stand when an event comes.
    void Watch(const TrainerContext& context) { watched_ = &context; }

protected:
    const TrainerContext& Run() const { return *watched_; }

private:
    const TrainerContext* watched_ = nullptr;
};

// A run is bounded: a scheme that loops forever stops here.
constexpr long long DefaultMaxSteps = 100'000'000;

enum class RunEnd {
    NotRun,        // the scheme or the test line could not be read
    Finished,      // ran to its end block without a message box
    MessageShown,  // ran (to its end or until the run was stopped) and a message box was shown
    StepLimit,     // the step limit was reached
    Interrupted,   // the program is to end: the run stopped where it stood
};

// A variant of a task file: the block of `Mark` (the file's first block when none), question and
// variant counted from 1.
struct TaskChoice {
    std::optional<int> Mark;
    int Question = 1;
    int Variant = 1;
};

// What loading a variant's correct scheme gave: whether it is ready to run, the variant's test
// lines, and why it cannot run when no message box says so.
struct LoadedVariant {
    bool Loaded = false;
    QStringList TestLines;
    QString Fault;
};

class StepExecutor;
class CompiledRun;

// Which engine takes the steps of a run nobody watches: the compiled form of the blocks, or the step
// executor alone (a watched run always takes every step through the executor).
enum class RunEngine { Compiled, Executor };

class SchemeRun {
public:
    explicit SchemeRun(RunWatcher* watcher = nullptr);
    ~SchemeRun();

    // Splits the scheme file into a private folder and reads the main scheme; false, with the
    // messages shown, when it cannot be read.
    bool LoadSchemeFile(const QString& fileName);
    // The main scheme file and procedure table of a scheme split already (the check of a task file).
    bool LoadSplitScheme(const QString& mainFile, const SchemeState& split);
    // The correct scheme of a variant of a task file's control question, split into the private folder.
    LoadedVariant LoadTaskVariant(const QString& taskFile, const TaskChoice& choice);
    // The test line whose input values the run takes; table files are read from `arrayFolder`.
    // An empty line runs without prepared values.
    bool SetTestLine(const QString& line, const QDir& arrayFolder);

    void SetEngine(RunEngine engine) { engine_ = engine; }

    // `interrupted` is asked every few steps.
    RunEnd Run(long long maxSteps = DefaultMaxSteps, const StopCheck& interrupted = {});

    long long Steps() const { return steps_; }
    int MessageCount() const;
    const TrainerContext& Context() const;
    const TestStores& Tests() const;

private:
    class WatcherSink;
    // Steps of the executor while the run is active, at most `count`; the number taken.
    long long ExecutorSteps(long long count);
    std::unique_ptr<WatcherSink> sink_;
    std::unique_ptr<TrainerContext> ctx_;
    std::unique_ptr<RunWatcher> quiet_;  // the view of a run nobody watches
    std::unique_ptr<StepExecutor> executor_;
    std::unique_ptr<CompiledRun> compiled_;
    RunWatcher* watcher_;
    QTemporaryDir workDir_;
    long long steps_ = 0;
    bool loaded_ = false;
    bool testReady_ = true;
    RunEngine engine_ = RunEngine::Compiled;
};

// A value as the tools write it: the general format with 8 significant digits; an undefined value
// as the value windows show it, "...".
QString ToolValueText(Real value);
// A table's values as the tools write them, one blank between values and " / " between the rows of
// a matrix.
QString VectorValuesText(const VectElem& vector);
QString MatrixValuesText(const MatrElem& matrix);

// The test line's expected side held against the memory after a run.
std::vector<ExpectedValue> CompareWithExpected(const TestStores& tests, const ValueStore& store);
