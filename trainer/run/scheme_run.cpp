#include "trainer/run/scheme_run.h"

#include "trainer/base/number_format.h"
#include "trainer/display/guidance_texts.h"
#include "trainer/display/scheme_painter.h"
#include "trainer/scheme/scheme_file.h"
#include "trainer/scheme/scheme_split.h"
#include "trainer/scheme/task_file.h"
#include "trainer/scheme/work_files.h"
#include "trainer/run/step_executor.h"
#include "trainer/run/task_startup.h"
#include "trainer/tools/tool_sink.h"

#include <QPainter>
#include <algorithm>

namespace {

QString ValuesText(const Real* first, int count)
{
    QStringList values;
    for (int i = 0; i < count; ++i)
        values << FormatGeneral(first[i], 8);
    return values.join(' ');
}

QString VectorText(const VectElem& vector)
{
    return ValuesText(vector.Elem.data() + 1, std::clamp(int(vector.Len), 0, MaxVectLen));
}

QString MatrixText(const MatrElem& matrix)
{
    QStringList rows;
    for (int r = 1; r <= std::min(int(matrix.RowCount), MaxMatrDim); ++r)
        rows << ValuesText(matrix.Elem[r].data() + 1, std::min(int(matrix.ColCount), MaxMatrDim));
    return rows.join(" / ");
}

}  // namespace

// Counts the message boxes and tells each one, placed at the current block.
class SchemeRun::CountingSink : public MessageSink {
public:
    CountingSink(const RunListener& listener) : listener_(listener) {}
    void setScheme(const SchemeState* scheme) { scheme_ = scheme; }

    void error(const QString& text) override { show(MessageKind::Error, text); }
    void warning(const QString& text) override { show(MessageKind::Warning, text); }
    void information(const QString& text) override { show(MessageKind::Information, text); }
    bool askYesNo(const QString& text) override
    {
        show(MessageKind::Question, text);
        return true;
    }

    int count = 0;

private:
    void show(MessageKind kind, const QString& text)
    {
        ++count;
        if (listener_)
            listener_({"message", text, scheme_ ? scheme_->CurRow : 0, scheme_ ? scheme_->CurCol : 0,
                       MessageKindName(kind)});
    }

    const RunListener& listener_;
    const SchemeState* scheme_ = nullptr;
};

// The executor's view of a tool: tells what the window would show, and draws the scheme and the
// trace when a picture is asked for. Input windows are confirmed as they open.
class ToolView : public ExecutorView {
public:
    ToolView(const TrainerContext& ctx, const RunListener& listener, bool picture)
        : ctx_(ctx), listener_(listener), picture_(picture)
    {
        painter_.setCellSet(CellSet::Full);
        painter_.setBackColor(MainBackColor);
    }

    // The scheme picture holds the whole grid.
    void SizePictures()
    {
        if (!picture_)
            return;
        const SchemeState& scheme = ctx_.Scheme;
        const QSize whole(std::max(scheme.LastBlCol, 1) * CellWidth + 10, std::max(scheme.LastBlRow, 1) * CellHeight + 10);
        painter_.BitmapsCreate(whole + QSize(85, 206));
        painter_.ClearBitmap(painter_.traceBitmap());
        draw();
    }

    QImage Picture() const
    {
        if (!picture_)
            return QImage();
        const QImage& scheme = painter_.schemeBitmap();
        QImage picture(scheme.width() + TraceWidth, scheme.height(), QImage::Format_RGB32);
        QPainter p(&picture);
        p.drawImage(0, 0, scheme);
        p.drawImage(scheme.width(), 0, painter_.traceBitmap());
        return picture;
    }

    void BlockReached(const BlockAt& block) override
    {
        if (picture_) {
            painter_.setPlacesHidden(placesHidden());
            SchemeState scheme = ctx_.Scheme;  // the whole grid is in view: nothing scrolls
            painter_.PositionBlock(scheme);
        }
        tell({"block", block.Cell.Text, block.Row, block.Column, QString::number(block.Cell.Kind)});
    }
    void SchemeChanged() override { draw(); }
    void SchemeOpened() override
    {
        draw();
        if (picture_)
            painter_.ClearBitmap(painter_.traceBitmap());
    }
    void RunAborted() override { draw(); }
    void TraceCleared() override
    {
        if (picture_)
            painter_.ClearBitmap(painter_.traceBitmap());
    }
    void BandCleared(int row) override
    {
        if (picture_)
            painter_.ClearTraceRow(row);
    }
    void Traced(const TraceLine& line) override
    {
        if (picture_)
            painter_.Trace(line);
        if (!listener_)
            return;
        const SchemeState& scheme = ctx_.Scheme;
        const bool output = BlockGrid::Contains(scheme.CurRow, scheme.CurCol) &&
                            scheme.Blocks(scheme.CurRow, scheme.CurCol).Kind == BkOutput;
        tell({output ? "output" : "trace", line.Text, trace_layout::BandOf(line), 0,
              trace_layout::InkColour(line.Ink).name()});
    }
    void ProcedureEntered(int, const QString&) override
    {
        if (picture_)
            painter_.EnterProcedure();
    }
    void ProcedureLeft() override
    {
        if (picture_)
            painter_.LeaveProcedure();
    }

    void GuidanceShown(const Guidance& guidance) override
    {
        if (listener_)
            tell({"help", HelpMessageText(int(guidance.Message), guidance.BlockKind, guidance.Context), 0, 0,
                  QString::number(int(guidance.Message))});
    }
    void StepExplained(const Explanation& explanation) override
    {
        if (listener_)
            tell({"step", StepExplanation(int(explanation.Kind), explanation.Value, explanation.Context), 0, 0,
                  QString::number(int(explanation.Kind))});
    }
    void ProblemShown(const Problem& problem) override { tell({"problem", problem.TestText, 0, 0, QString()}); }

    // A prepared value is confirmed; past the test's values the value the window shows is confirmed.
    std::optional<Real> InputWanted(const InputPrompt& prompt) override
    {
        if (listener_ && prompt.IndicesOk)
            tell({"input", FormatGeneral(prompt.Offered, 8), ctx_.Scheme.CurRow, ctx_.Scheme.CurCol,
                  prompt.TargetName + (prompt.ReadOnly ? QString() : QString(" (no test value; the shown value confirmed)"))});
        return prompt.Offered;
    }
    void InputGiven(const InputPrompt&, Real) override {}
    void ValuesShown(const WindowOfValues& window) override
    {
        if (!listener_ || window.Kind != ValueWindowKind::ListTable)
            return;
        const ValueStore& store = ctx_.Store;
        const int n = window.Table.Number;
        const QString prefix = window.CaptionPrefix.simplified() + " ";
        if (window.Table.Kind == KindVector && n >= 1 && n <= store.VectCount)
            tell({"table", VectorText(store.Vects[n]), ctx_.Scheme.CurRow, ctx_.Scheme.CurCol, prefix + store.Vects[n].Name});
        else if (window.Table.Kind == KindMatrix && n >= 1 && n <= store.MatrCount)
            tell({"table", MatrixText(store.Matrs[n]), ctx_.Scheme.CurRow, ctx_.Scheme.CurCol, prefix + store.Matrs[n].Name});
    }
    void ControlsChanged(const Controls&) override {}
    bool Watched() const override { return listener_ || picture_; }
    void ProcessPendingEvents() override {}

private:
    bool placesHidden() const { return ctx_.Flags.RunActive || ctx_.Flags.DemoInput; }

    void draw()
    {
        if (!picture_)
            return;
        painter_.setPlacesHidden(placesHidden());
        painter_.DrawWholeSchemeH(ctx_.Scheme);
    }

    void tell(const RunEvent& event) const
    {
        if (listener_)
            listener_(event);
    }

    const TrainerContext& ctx_;
    const RunListener& listener_;
    const bool picture_;
    SchemePainter painter_;
};

SchemeRun::SchemeRun(RunListener listener, bool picture)
    : sink_(std::make_unique<CountingSink>(listener_)),
      ctx_(std::make_unique<TrainerContext>(*sink_)),
      view_(std::make_unique<ToolView>(*ctx_, listener_, picture)),
      executor_(std::make_unique<StepExecutor>(*ctx_, *view_)),
      listener_(std::move(listener))
{
    sink_->setScheme(&ctx_->Scheme);
    // As the example builds run a scheme: prepared input from the test line, all block kinds.
    ctx_->Flags.ExampleMode = true;
    ctx_->Flags.DemoInput = true;
    ctx_->Eval.RenderConditions = view_->Watched();
    executor_->SetTask(TaskInfo{7, 0, QString(), {}, 0}, QDir());
}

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
    const int before = sink_->count;
    if (!SplitSchemeFile(fileName, MainSchemeFile(folder), folder, ctx_->Scheme, *sink_) ||
        sink_->count > before)
        return false;
    return LoadSplitScheme(MainSchemeFile(folder), ctx_->Scheme);
}

bool SchemeRun::LoadTaskVariant(const QString& taskFile, const TaskChoice& choice, QStringList& testLines,
                                QString& fault)
{
    if (!workDir_.isValid()) {
        fault = "no temporary folder for the scheme: " + workDir_.errorString();
        return false;
    }
    TaskFile task(taskFile);
    int mark = choice.Mark;
    if (mark == 0) {
        const std::optional<std::vector<int>> marks = task.ListMarks(*sink_);
        if (!marks)
            return false;
        if (marks->empty()) {
            fault = "the task file holds no block of questions";
            return false;
        }
        mark = marks->front();
    }
    const int before = sink_->count;
    const std::optional<TaskVariant> variant =
        task.ReadQuestion(mark, choice.Question, choice.Variant, QDir(workDir_.path()), ctx_->Scheme, *sink_);
    if (!variant || sink_->count > before)
        return false;
    if (!variant->HasCorrectScheme) {
        fault = QString("variant %1 of question %2 for mark %3 has no correct scheme")
                    .arg(choice.Variant)
                    .arg(choice.Question)
                    .arg(mark);
        return false;
    }
    testLines = variant->TestLines;
    return LoadSplitScheme(MainSchemeFile(QDir(workDir_.path())), ctx_->Scheme);
}

bool SchemeRun::LoadSplitScheme(const QString& mainFile, const SchemeState& split)
{
    SchemeState& scheme = ctx_->Scheme;
    if (&split != &scheme) {
        scheme.ProcCount = split.ProcCount;
        scheme.ProcTable = split.ProcTable;
    }
    const int before = sink_->count;
    loaded_ = ReadScheme(mainFile, scheme.Blocks, scheme.LastBlRow, scheme.LastBlCol, *sink_);
    NameProcedures(scheme, *sink_);
    loaded_ = loaded_ && scheme.LastBlRow >= 1 && sink_->count == before;
    view_->SizePictures();
    return loaded_;
}

bool SchemeRun::SetTestLine(const QString& line, const QDir& arrayFolder)
{
    executor_->SetTask(TaskInfo{7, 0, QString(), line.isEmpty() ? QStringList() : QStringList{line}, 0}, arrayFolder);
    testReady_ = line.isEmpty() || executor_->LoadTest(1);
    return testReady_;
}

RunEnd SchemeRun::Run(long long maxSteps)
{
    if (!loaded_ || !testReady_)
        return RunEnd::NotRun;
    const int before = sink_->count;
    executor_->RunProgram();
    steps_ = 0;
    while (ctx_->Flags.RunActive && steps_ < maxSteps) {
        executor_->NextBlockCommand();
        ++steps_;
    }
    if (ctx_->Flags.RunActive)
        return RunEnd::StepLimit;
    return sink_->count > before ? RunEnd::MessageShown : RunEnd::Finished;
}

void SchemeRun::TellMemory() const
{
    if (!listener_)
        return;
    const ValueStore& store = ctx_->Store;
    for (int v = 1; v <= std::min(store.VarCount, MaxVars); ++v)
        listener_({"memory", FormatGeneral(store.Vars[v].Value, 8), 0, 0, store.Vars[v].Name});
    for (int v = 1; v <= std::min(store.VectCount, MaxVects); ++v)
        listener_({"memory", VectorText(store.Vects[v]), 0, 0, store.Vects[v].Name});
    for (int m = 1; m <= std::min(store.MatrCount, MaxMatrs); ++m)
        listener_({"memory", MatrixText(store.Matrs[m]), 0, 0, store.Matrs[m].Name});
}

QImage SchemeRun::Picture() const { return view_->Picture(); }

std::vector<ExpectedValue> CompareWithExpected(const TestStores& tests, const ValueStore& store)
{
    std::vector<ExpectedValue> found;
    const StoreTables& expected = tests.Out.Values;
    const QString none = "(none)";
    for (int v = 1; v <= std::min(expected.VarCount, MaxVars); ++v) {
        const VarElem& want = expected.Vars[v];
        const int n = FindVar(store.Vars, store.VarCount, want.Name);
        const QString actual = n ? FormatGeneral(store.Vars[n].Value, 8) : none;
        const QString wanted = FormatGeneral(want.Value, 8);
        found.push_back({want.Name, wanted, actual, actual == wanted});
    }
    for (int v = 1; v <= std::min(expected.VectCount, MaxVects); ++v) {
        const VectElem& want = expected.Vects[v];
        const int n = FindVect(store.Vects, store.VectCount, want.Name);
        const QString actual = n ? VectorText(store.Vects[n]) : none;
        found.push_back({want.Name, VectorText(want), actual, actual == VectorText(want)});
    }
    for (int m = 1; m <= std::min(expected.MatrCount, MaxMatrs); ++m) {
        const MatrElem& want = expected.Matrs[m];
        const int n = FindMatr(store.Matrs, store.MatrCount, want.Name);
        const QString actual = n ? MatrixText(store.Matrs[n]) : none;
        found.push_back({want.Name, MatrixText(want), actual, actual == MatrixText(want)});
    }
    return found;
}
