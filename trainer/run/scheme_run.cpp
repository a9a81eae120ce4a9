/*
 * Runs a scheme without a person at the controls: it is loaded from its own file or from a variant
 * in a task file, given one test line, stepped to its end, and its store can then be compared with
 * the expected values. The sink, the executor and the compiled run all work on one TrainerContext.
 * A successful load and SetTestLine must come before Run, which otherwise returns NotRun. Many
 * failures show only as messages, so the methods note the sink's count before a step and compare
 * it afterwards.
 */
#include "trainer/run/scheme_run.h"

#include "trainer/base/number_format.h"
#include "trainer/run/compiled_run.h"
#include "trainer/run/step_executor.h"
#include "trainer/run/task_startup.h"
#include "trainer/scheme/scheme_file.h"
#include "trainer/scheme/scheme_split.h"
#include "trainer/scheme/task_file.h"
#include "trainer/scheme/work_files.h"

#include <algorithm>

namespace {

// A run asks whether it is to stop after so many steps.
constexpr long long StepsBetweenChecks = 64;

QString ValuesText(const Real* first, int count)
{
    QStringList values;
    for (int i = 0; i < count; ++i)
        values << ToolValueText(first[i]);
    return values.join(' ');
}

// The view of a run nobody watches: the executor makes no texts for it.
class QuietView : public RunWatcher {
public:
    bool Watched() const override { return false; }
};

}  // namespace

// An undefined value gets a text no number has, so it cannot pass for a defined result in a
// comparison.
QString ToolValueText(Real value) { return IsDefined(value) ? FormatGeneral(value, 8) : QStringLiteral("..."); }

QString VectorValuesText(const VectElem& vector)
{
    // Elements are counted from 1, hence the skipped first place; the clamp keeps the length
    // within the array.
    return ValuesText(vector.Elem.data() + 1, std::clamp(int(vector.Len), 0, MaxVectLen));
}

QString MatrixValuesText(const MatrElem& matrix)
{
    QStringList rows;
    // Both bounds are cut to MaxMatrDim, so the stored sizes cannot lead past the array. Two rows
    // of two read "a b / c d".
    for (int r = 1; r <= std::min(int(matrix.RowCount), MaxMatrDim); ++r)
        rows << ValuesText(matrix.Elem[r].data() + 1, std::min(int(matrix.ColCount), MaxMatrDim));
    return rows.join(" / ");
}

// Counts the message boxes and tells each one to the watcher, with the block current then.
class SchemeRun::WatcherSink : public MessageSink {
public:
    explicit WatcherSink(RunWatcher* watcher) : watcher_(watcher) {}
    // Set after construction because the context holding the scheme is itself built on this sink;
    // until then messages report row and column 0.
    void setScheme(const SchemeState* scheme) { scheme_ = scheme; }

    void error(const QString& text) override { show(MessageKind::Error, text); }
    void warning(const QString& text) override { show(MessageKind::Warning, text); }
    void information(const QString& text) override { show(MessageKind::Information, text); }
    // Answers yes at once, so a run never waits for a person. The question still counts as a
    // message.
    bool askYesNo(const QString& text) override
    {
        show(MessageKind::Question, text);
        return true;
    }

    // Grows for the life of the object and is never reset; callers compare it with a value taken
    // earlier.
    int count = 0;

private:
    void show(MessageKind kind, const QString& text)
    {
        ++count;
        if (watcher_)
            watcher_->MessageShown(kind, text, scheme_ ? scheme_->CurRow : 0, scheme_ ? scheme_->CurCol : 0);
    }

    RunWatcher* watcher_;
    const SchemeState* scheme_ = nullptr;
};

// Each object is built on those before it: the context takes the sink, the executor takes the
// context and a view. Members are initialised in the order the class declares them, so that order
// must keep to this dependency.
SchemeRun::SchemeRun(RunWatcher* watcher)
    : sink_(std::make_unique<WatcherSink>(watcher)),
      ctx_(std::make_unique<TrainerContext>(*sink_)),
      quiet_(std::make_unique<QuietView>()),
      executor_(std::make_unique<StepExecutor>(*ctx_, watcher ? static_cast<ExecutorView&>(*watcher) : *quiet_)),
      watcher_(watcher)
{
    sink_->setScheme(&ctx_->Scheme);
    if (watcher_)
        watcher_->Watch(*ctx_);
    // As the example builds run a scheme: prepared input from the test line, all block kinds.
    ctx_->Flags.ExampleMode = true;
    ctx_->Flags.DemoInput = true;
    // Decided once, here: only a watcher that wants to see the run has conditions rendered, and
    // Run takes the compiled path only when they are not.
    ctx_->Eval.RenderConditions = watcher_ && watcher_->Watched();
    // No test lines yet; SetTestLine replaces this task.
    executor_->SetTask(TaskInfo{7, 0, QString(), {}, 0}, QDir());
}

// Defined here because WatcherSink is complete only in this file, and the owning pointer needs the
// full type to delete it.
SchemeRun::~SchemeRun() = default;

int SchemeRun::MessageCount() const { return sink_->count; }
const TrainerContext& SchemeRun::Context() const { return *ctx_; }
const TestStores& SchemeRun::Tests() const { return ctx_->Tests; }

bool SchemeRun::LoadSchemeFile(const QString& fileName)
{
    if (!workDir_.isValid()) {
        sink_->error("no temporary folder for the scheme: " + workDir_.errorString());
        return false;
    }
    const QDir folder(workDir_.path());
    // A message shown while splitting refuses the scheme even when the split itself reports
    // success.
    const int before = sink_->count;
    if (!SplitSchemeFile(fileName, MainSchemeFile(folder), folder, ctx_->Scheme, *sink_) ||
        sink_->count > before)
        return false;
    return LoadSplitScheme(MainSchemeFile(folder), ctx_->Scheme);
}

LoadedVariant SchemeRun::LoadTaskVariant(const QString& taskFile, const TaskChoice& choice)
{
    // Unlike LoadSchemeFile, this puts its own refusals into the result; problems met while
    // reading the task file go to the sink.
    if (!workDir_.isValid())
        return {false, {}, "no temporary folder for the scheme: " + workDir_.errorString()};
    TaskFile task(taskFile);
    int mark = choice.Mark.value_or(0);
    // Without a mark in the choice, the first one listed in the task file is used.
    if (!choice.Mark) {
        const std::optional<std::vector<int>> marks = task.ListMarks(*sink_);
        if (!marks)
            return {};
        if (marks->empty())
            return {false, {}, "the task file holds no block of questions"};
        mark = marks->front();
    }
    // Taken after the marks are listed, so only messages from reading the question refuse the
    // variant.
    const int before = sink_->count;
    const std::optional<TaskVariant> variant =
        task.ReadQuestion(mark, choice.Question, choice.Variant, QDir(workDir_.path()), ctx_->Scheme, *sink_);
    if (!variant || sink_->count > before)
        return {};
    if (!variant->HasCorrectScheme)
        return {false, {},
                QString("variant %1 of question %2 for mark %3 has no correct scheme")
                    .arg(choice.Variant)
                    .arg(choice.Question)
                    .arg(mark)};
    // ReadQuestion has filled the context's own scheme, so LoadSplitScheme has no procedure table
    // to copy.
    const bool loaded = LoadSplitScheme(MainSchemeFile(QDir(workDir_.path())), ctx_->Scheme);
    return {loaded, variant->TestLines, {}};
}

bool SchemeRun::LoadSplitScheme(const QString& mainFile, const SchemeState& split)
{
    SchemeState& scheme = ctx_->Scheme;
    // The procedure table comes from the split, while the blocks are read from `mainFile`; a split
    // held elsewhere must hand its table over first.
    if (&split != &scheme) {
        scheme.ProcCount = split.ProcCount;
        scheme.ProcTable = split.ProcTable;
    }
    const int before = sink_->count;
    loaded_ = ReadSchemeInto(mainFile, scheme, *sink_);
    NameProcedures(scheme, *sink_);
    // Loaded means that the file was read, at least one row of blocks exists and no message
    // appeared, naming the procedures included. The watcher is told in either case.
    loaded_ = loaded_ && scheme.LastBlRow >= 1 && sink_->count == before;
    if (watcher_)
        watcher_->SchemeLoaded();
    return loaded_;
}

bool SchemeRun::SetTestLine(const QString& line, const QDir& arrayFolder)
{
    // An empty line means a run without test data, which is ready at once; otherwise the list
    // holds just this line, so it is loaded as test 1.
    executor_->SetTask(TaskInfo{7, 0, QString(), line.isEmpty() ? QStringList() : QStringList{line}, 0}, arrayFolder);
    testReady_ = line.isEmpty() || executor_->LoadTest(1);
    return testReady_;
}

long long SchemeRun::ExecutorSteps(long long count)
{
    long long taken = 0;
    // May return fewer than `count` when the run ends inside the batch.
    while (taken < count && ctx_->Flags.RunActive) {
        executor_->NextBlockCommand();
        ++taken;
    }
    return taken;
}

RunEnd SchemeRun::Run(long long maxSteps, const StopCheck& interrupted)
{
    if (!loaded_ || !testReady_)
        return RunEnd::NotRun;
    // Taken before RunProgram, so a message shown at the start also counts against the run.
    const int before = sink_->count;
    executor_->RunProgram();
    // A run nobody watches takes its steps from the compiled blocks where it can.
    CompiledRun* compiled = nullptr;
    // A watcher that is present but not watching still allows the compiled path.
    if (engine_ == RunEngine::Compiled && !ctx_->Eval.RenderConditions) {
        if (!compiled_)
            compiled_ = std::make_unique<CompiledRun>(*ctx_, *executor_, watcher_ ? *watcher_ : *quiet_, sink_->count);
        // The object is kept between runs, while a load in between may have replaced the scheme,
        // so this precedes every use.
        compiled_->Forget();
        compiled = compiled_.get();
    }
    steps_ = 0;
    // The stop check precedes each batch, the first included, so a stop already requested ends the
    // run with 0 steps taken.
    while (ctx_->Flags.RunActive && steps_ < maxSteps) {
        // Asked every few steps: often enough for a run that draws every step to stop at once.
        if (interrupted && interrupted())
            return RunEnd::Interrupted;
        // The last batch is cut to the limit: with `maxSteps` 100 the batches are 64 and 36.
        const long long count = std::min(StepsBetweenChecks, maxSteps - steps_);
        steps_ += compiled ? compiled->Steps(count) : ExecutorSteps(count);
    }
    // A run that ends exactly on its last permitted step is no longer active and so is not a
    // StepLimit. The limit is tested before messages and wins over them.
    if (ctx_->Flags.RunActive)
        return RunEnd::StepLimit;
    return sink_->count > before ? RunEnd::MessageShown : RunEnd::Finished;
}

// Goes through the expected side only: names that exist just in the run's store are ignored. The
// result lists variables, then vectors, then matrices.
std::vector<ExpectedValue> CompareWithExpected(const TestStores& tests, const ValueStore& store)
{
    std::vector<ExpectedValue> found;
    const StoreTables& expected = tests.Out.Values;
    for (int v = 1; v <= std::min(expected.VarCount, MaxVars); ++v) {
        const VarElem& want = expected.Vars[v];
        // Tables are counted from 1, so 0 means the name was not found and the actual text stays
        // empty.
        const int n = FindVar(store.Vars, store.VarCount, want.Name);
        const QString actual = n ? ToolValueText(store.Vars[n].Value) : QString();
        const QString wanted = FormatGeneral(want.Value, 8);
        // Texts are compared, not numbers: two values that FormatGeneral writes alike are equal,
        // so a difference too small to be shown does not fail the test.
        found.push_back({want.Name, wanted, actual, actual == wanted});
    }
    for (int v = 1; v <= std::min(expected.VectCount, MaxVects); ++v) {
        const VectElem& want = expected.Vects[v];
        const int n = FindVect(store.Vects, store.VectCount, want.Name);
        const QString actual = n ? VectorValuesText(store.Vects[n]) : QString();
        // Since the whole text is compared, a vector with the right leading values but another
        // length is unequal.
        found.push_back({want.Name, VectorValuesText(want), actual, actual == VectorValuesText(want)});
    }
    for (int m = 1; m <= std::min(expected.MatrCount, MaxMatrs); ++m) {
        const MatrElem& want = expected.Matrs[m];
        const int n = FindMatr(store.Matrs, store.MatrCount, want.Name);
        const QString actual = n ? MatrixValuesText(store.Matrs[n]) : QString();
        // The row separators are part of the text, so the same numbers arranged in other rows do
        // not match.
        found.push_back({want.Name, MatrixValuesText(want), actual, actual == MatrixValuesText(want)});
    }
    return found;
}
