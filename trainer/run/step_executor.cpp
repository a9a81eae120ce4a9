#include "trainer/run/step_executor.h"

#include "trainer/base/number_format.h"
#include "trainer/display/value_layout.h"
#include "trainer/expr/declarations.h"
#include "trainer/scheme/scheme_file.h"
#include "trainer/statements/block_statements.h"
#include "trainer/run/task_startup.h"

#include <algorithm>
#include <cmath>

const char* const BrokenSchemeMessage =
    "Ошибка!\r\rСхема алгоритма построена с нарушением правил:\r"
    "следующий исполняемый блок не найден.\rИсполнение алгоритма прервано.";

namespace {

constexpr int BandHeight = 70;  // one band of the trace column per scheme row

// Trace lines within the band of row r: the top of band r is at 70(r - 1).
int BandY(int row, int offsetFromNextBand) { return BandHeight * row - offsetFromNextBand; }

// The kinds an advance may end on: blocks that are executed.
bool IsExecutedKind(int kind)
{
    return (kind >= BkBegin && kind <= BkCall) || kind == BkFork || kind == BkLoopHead || kind == BkLoopEnd ||
           kind == BkProcBegin || kind == BkProcEnd;
}

}  // namespace

StepExecutor::StepExecutor(TrainerContext& context, ExecutorView& view) : ctx_(context), view_(view)
{
}

PhaseContext StepExecutor::Phase() const
{
    return {Task.TaskLevel, ctx_.Flags.InProcedure, ctx_.Flags.ToEndActive, ctx_.Flags.DemoMode};
}

void StepExecutor::Help(int number, bool append)
{
    view_.ShowHelp(number, append, {0, ctx_.Store.VarCount, ctx_.Flags.ExampleMode});
}

void StepExecutor::Step(int kind, const QString& value)
{
    if (!view_.Watched())
        return;
    const LoopHead& loop = State.Loop;
    view_.ShowStepText(kind, value, {loop.LoopName, loop.LoopParam, ctx_.Store.VarCount});
}

// ---- Start, run to the end, abort ----

void StepExecutor::RunProgram()
{
    RunFlags& flags = ctx_.Flags;
    flags.AbortRequested = false;
    flags.ToEndActive = false;
    flags.RunActive = true;
    if (flags.DemoMode)
        return;  // the demonstration shows a run by its own means

    view_.ClearTrace();
    SchemeState& scheme = ctx_.Scheme;
    scheme.CurRow = scheme.CurCol = 1;
    view_.PositionBlock(1, 1);
    if (!flags.InProcedure)
        ctx_.Store.ParVarCount = ctx_.Store.ParVectCount = ctx_.Store.ParMatrCount = 0;

    RunOptActiv(controls, Phase());
    DrawDeactiv(controls, Phase());
    controls.ProcOpt.Enabled = false;
    controls.StartOpt.Enabled = false;
    ShowControls();
    Help(13);
}

void StepExecutor::ToEndCommand()
{
    RunFlags& flags = ctx_.Flags;
    if (flags.DemoMode)
        return;
    flags.ToEndActive = true;
    RunOptActiv(controls, Phase());
    ShowControls();
    Help(14);
    // Between two tests there is no current block: the run to the end waits for RunBtn.
    while (flags.RunActive && ctx_.Scheme.CurRow != 0) {
        NextBlockCommand();
        view_.ProcessPendingEvents();
        if (flags.AbortRequested)
            return;
    }
    flags.ToEndActive = false;
}

void StepExecutor::StopForClose()
{
    ctx_.Flags.RunActive = false;
    ctx_.Flags.AbortRequested = true;
}

void StepExecutor::AbortCommand()
{
    RunFlags& flags = ctx_.Flags;
    if (flags.DemoMode)
        return;
    flags.RunActive = false;
    flags.AbortRequested = true;
    if (flags.InProcedure) {
        RestoreCaller();
        PrepareProgramEnter();
        flags.InProcedure = false;
    }
    SchemeState& scheme = ctx_.Scheme;
    scheme.CurRow = scheme.CurCol = 1;
    view_.PositionBlock(1, 1);
    scheme.CurRow = scheme.CurCol = 0;
    view_.DrawWholeSchemeH();

    InitRunOpt(controls, Phase());
    if (Task.TaskLevel == 7)
        controls.ProcOpt.Enabled = true;
    controls.ReturnOpt.Enabled = true;
    ShowControls();
    flags.AbortRequested = false;
    Help(28);
}

void StepExecutor::EndBrokenRun()
{
    ctx_.Sink.error(BrokenSchemeMessage);
    AbortCommand();
}

// ---- One step: advance ----

void StepExecutor::NextBlockCommand()
{
    if (ctx_.Flags.DemoMode)
        return;
    switch (AdvanceOverGrid()) {
    case Advance::Nothing:
        return;
    case Advance::Broken:
        EndBrokenRun();
        return;
    case Advance::Reached:
        ExecuteBlock();
        return;
    }
}

StepExecutor::Advance StepExecutor::AdvanceOverGrid()
{
    const SchemeState& scheme = ctx_.Scheme;
    int row = scheme.CurRow;
    int column = scheme.CurCol;
    if (row == 0 || column == 0)
        return Advance::Nothing;
    // A run never rests on a cell from which no step leads: such a scheme breaks the layout rules.
    const Advance stuck = ctx_.Flags.RunActive ? Advance::Broken : Advance::Nothing;
    const int lastRow = std::min(scheme.LastBlRow, MaxBlRows);
    const int lastColumn = std::min(scheme.LastBlCol, MaxBlCols);
    bool first = true;
    for (;;) {
        if (row < 1 || column < 1 || row > lastRow || column > lastColumn)
            return stuck;
        const BlockElem& cell = scheme.Blocks(row, column);
        if (!first && cell.Kind != BkPlace) {
            if (!IsExecutedKind(cell.Kind))
                return stuck;
            ctx_.Scheme.CurRow = row;
            ctx_.Scheme.CurCol = column;
            return Advance::Reached;
        }
        first = false;
        if (cell.Kind == BkNone)
            return stuck;
        State.PrevKind = cell.Kind;
        const Advance moved = MoveFrom(row, column, cell);
        if (moved != Advance::Reached)
            return moved == Advance::Broken ? stuck : moved;
    }
}

// Moves (row, column) from `cell` by its kind; Reached when a move was made.
StepExecutor::Advance StepExecutor::MoveFrom(int& row, int& column, const BlockElem& cell)
{
    const SchemeState& scheme = ctx_.Scheme;
    const int lastRow = std::min(scheme.LastBlRow, MaxBlRows);
    const int lastColumn = std::min(scheme.LastBlCol, MaxBlCols);
    const bool condition = State.CondValue;
    const int loopKind = scheme.LoopKind;
    // Cells outside the scheme read as blank, so that no search leaves the grid.
    auto kindAt = [&](int r, int c) {
        return r >= 1 && r <= lastRow && c >= 1 && c <= lastColumn ? scheme.Blocks(r, c).Kind : std::uint8_t(BkNone);
    };
    auto isLoopAt = [&](int r, int c, int kind, int level) {
        return kindAt(r, c) == kind && scheme.Blocks(r, c).Level == level;  // kind is never blank here
    };
    // Up from a loop end to the head of the same level, which is executed next.
    auto upToHead = [&]() {
        do {
            --row;
        } while (row > 1 && !isLoopAt(row, column, BkLoopHead, cell.Level));
        return isLoopAt(row, column, BkLoopHead, cell.Level) ? Advance::Reached : Advance::Broken;
    };

    switch (cell.Kind) {
    case BkBegin:
    case BkProcBegin:
        ++row;
        return Advance::Reached;
    case BkInput:
    case BkOutput:
    case BkAssign:
    case BkTableDecl:
    case BkVarDecl:
    case BkCall:
    case BkPlace:
        if ((cell.Link == LinkTurnLeft || cell.Link == LinkPassLeft) && !WalkLeftToPath(row, column))
            return Advance::Broken;
        ++row;
        return Advance::Reached;
    case BkFork:
        if (!condition) {
            do {
                ++column;
            } while (column <= lastColumn && kindAt(row, column) != BkForkCorner);
            if (column > lastColumn)
                return Advance::Broken;
        }
        ++row;
        return Advance::Reached;
    case BkLoopHead:
        if ((loopKind == LoopWhile || loopKind == LoopFor) && !condition) {
            do {
                ++row;
            } while (!isLoopAt(row, column, BkLoopEnd, cell.Level) && row < lastRow - 1);
            if (!isLoopAt(row, column, BkLoopEnd, cell.Level))
                return Advance::Broken;
        }
        ++row;
        return Advance::Reached;
    case BkLoopEnd:
        if (loopKind == LoopWhile || loopKind == LoopFor)
            return upToHead();
        if (loopKind == LoopUntil) {
            if (!condition)
                return upToHead();
            ++row;
            return Advance::Reached;
        }
        return Advance::Broken;  // a loop end whose text names no loop kind leads nowhere
    default:
        return Advance::Broken;
    }
}

// After the last block of a side path: left over the pass-left links and bottom passes to the
// column of the path's branch or loop.
bool StepExecutor::WalkLeftToPath(int row, int& column)
{
    const BlockGrid& blocks = ctx_.Scheme.Blocks;
    do {
        --column;
    } while (column >= 1 && (blocks(row, column).Link == LinkPassLeft || blocks(row, column).Kind == BkPassBottom));
    return column >= 1;
}

// ---- One step: execute ----

void StepExecutor::ExecuteBlock()
{
    const int row = ctx_.Scheme.CurRow;
    view_.PositionBlock(row, ctx_.Scheme.CurCol);
    view_.ClearTraceRow(row);
    const BlockElem cell = ctx_.Scheme.Blocks(row, ctx_.Scheme.CurCol);
    switch (cell.Kind) {
    case BkInput: ExecuteInput(cell.Text); break;
    case BkOutput: ExecuteOutput(cell.Text); break;
    case BkAssign: ExecuteAssign(cell.Text, row); break;
    case BkTableDecl: ExecuteTableDecl(cell.Text); break;
    case BkVarDecl: ExecuteVarDecl(cell.Text); break;
    case BkCall:
        if (!ExecuteCall(cell.Text))
            return;
        break;
    case BkFork: ExecuteFork(cell.Text, row); break;
    case BkLoopHead: ExecuteLoopHead(cell.Text, row); break;
    case BkLoopEnd: ExecuteLoopEnd(cell.Text, row); break;
    case BkEnd:
        if (!EndOfRun())
            return;
        break;
    case BkProcEnd: ReturnFromProcedure(); break;
    default: break;
    }
    view_.DrawWholeSchemeH();
}

// The list of an input or output block; an empty list after a fault.
bool StepExecutor::TakeIOList(const QString& text)
{
    std::optional<ItemList> list = AnalyseIOList(ctx_, text);
    State.IOList = list ? std::move(*list) : ItemList{};
    return list.has_value();
}

// A condition's truth becomes the one the next advance follows; false after a fault.
LogicResult StepExecutor::TakeCondition(LogicResult result)
{
    State.CondValue = result.Truth;
    return result;
}

void StepExecutor::ExecuteInput(const QString& text)
{
    const bool listed = TakeIOList(text);
    Step(State.IOList.List.Count == 1 ? 3 : 4, text);
    Help(7, true);
    if (listed)
        EnterDataList();
    Help(13);
}

void StepExecutor::ExecuteOutput(const QString& text)
{
    const bool listed = TakeIOList(text);
    Step(State.IOList.List.Count == 1 ? 5 : 6, text);
    if (listed)
        OutputDataList();
}

void StepExecutor::ExecuteAssign(const QString& text, int row)
{
    const AssignResult results = ExecuteAssignment(ctx_, text);
    if (!results.Ok) {
        // Nothing was stored: the explanation names the target as written, and no value is traced.
        Step(7, text.section(":=", 0, 0).trimmed());
        return;
    }
    Step(7, results.Target);
    if (view_.Watched())
        view_.TraceText(BandY(row, 53), TraceColour::Value, results.Target + " = " + FormatGeneral(results.Value, 8));
}

void StepExecutor::ExecuteTableDecl(const QString& text)
{
    DeclareTables(text, ctx_.Store, ctx_.Sink);
    if (!ctx_.Flags.InProcedure) {
        Help(25);
        for (int v = 1; v <= ctx_.Store.VectCount; ++v)
            view_.ShowTable(1, v, false);
        for (int m = 1; m <= ctx_.Store.MatrCount; ++m)
            view_.ShowTable(2, m, false);
    }
    Help(13);
}

void StepExecutor::ExecuteVarDecl(const QString& text)
{
    DeclareVariables(text, ctx_.Store, ctx_.Sink);
    if (!ctx_.Flags.InProcedure) {
        Help(24);
        Help(7, true);
        view_.ShowVariables(false);
    }
    Help(13);
}

// The rendered condition and "- Истина" or "- Ложь" under it, green or red.
void StepExecutor::TraceCondition(int row, int conditionOffset, bool evaluated, const QString& rendered)
{
    if (!evaluated)
        return;  // the fault has been shown; no value to trace
    const bool value = State.CondValue;
    const QColor& colour = value ? TraceColour::True : TraceColour::False;
    view_.TraceText(BandY(row, conditionOffset), colour, rendered);
    view_.TraceTextUnderlined(BandY(row, conditionOffset - 17), colour, value ? "- Истина" : "- Ложь");
}

void StepExecutor::ExecuteFork(const QString& text, int row)
{
    const LogicResult result = TakeCondition(EvaluateForkCondition(ctx_, text));
    Step(12, text);
    if (!result.Failed())
        Help(State.CondValue ? 40 : 41, true);
    TraceCondition(row, 58, !result.Failed(), result.Rendered);
}

void StepExecutor::ExecuteLoopHead(const QString& text, int row)
{
    State.Loop = ParseLoopHead(ctx_, text);
    const LoopHead& loop = State.Loop;
    switch (loop.LoopKind) {
    case LoopWhile: {
        Step(13, loop.LoopCond);
        const LogicResult result = TakeCondition(EvaluateLoopCondition(ctx_, loop.LoopCond));
        if (!result.Failed())
            Help(State.CondValue ? 42 : 43, true);
        TraceCondition(row, 58, !result.Failed(), result.Rendered);
        break;
    }
    case LoopUntil:
        Step(15);
        break;
    case LoopFor: {
        const ForLoopPass pass = StepForLoop(ctx_, loop, State.PrevKind, State.LastLoopName);
        State.CondValue = pass.Truth;
        Step(17, loop.LoopParam + " <= " + loop.LoopTo);
        if (pass.Ok) {
            view_.TraceText(BandY(row, 68), TraceColour::Value,
                            loop.LoopParam + " = " + FormatGeneral(pass.ParamValue, 5));
            Help(State.CondValue ? 42 : 43, true);
        }
        TraceCondition(row, 51, pass.Ok, pass.Rendered);
        break;
    }
    default:
        break;
    }
    State.LastLoopName = loop.LoopName;
}

void StepExecutor::ExecuteLoopEnd(const QString& text, int row)
{
    State.Loop = ParseLoopHead(ctx_, text);
    const LoopHead& loop = State.Loop;
    if (loop.LoopKind == LoopWhile || loop.LoopKind == LoopFor) {
        Step(14);
    } else if (loop.LoopKind == LoopUntil) {
        Step(16, loop.LoopCond);
        const LogicResult result = TakeCondition(EvaluateLoopCondition(ctx_, loop.LoopCond));
        if (!result.Failed())
            Help(State.CondValue ? 44 : 45, true);
        TraceCondition(row, 58, !result.Failed(), result.Rendered);
    }
    State.LastLoopName = loop.LoopName;
}

// ---- Input and output lists ----

QString StepExecutor::ItemName(const InOutElem& item) const
{
    const ValueStore& store = ctx_.Store;
    const int n = item.Number;
    switch (item.Kind) {
    case ItemVar: return n >= 1 && n <= store.VarCount ? store.Vars[n].Name : QString();
    case ItemVector: return n >= 1 && n <= store.VectCount ? store.Vects[n].Name : QString();
    case ItemMatrix: return n >= 1 && n <= store.MatrCount ? store.Matrs[n].Name : QString();
    default: return QString();
    }
}

void StepExecutor::TraceItem(int item, const QString& line)
{
    view_.TraceText(BandHeight * ctx_.Scheme.CurRow + 13 * item - 82, TraceColour::Value, line);
}

void StepExecutor::EnterDataList()
{
    const InOutList& list = State.IOList.List;
    for (int i = 1; i <= list.Count; ++i) {
        State.CurIOItem = i;
        const InOutElem item = list.Items[i];
        const bool oneValue = item.Kind == ItemVar || !item.Index1.isEmpty();
        if (!oneValue) {
            TakeListItem(i, item);
            continue;
        }
        ValueStore& store = ctx_.Store;
        const QString name = ItemName(item);
        if (name.isEmpty())
            continue;
        InputPrompt request;
        request.Item = i;
        request.Element = item.Kind != ItemVar;
        Real* target = nullptr;
        if (!request.Element) {
            VarElem& var = store.Vars[item.Number];
            request.TargetName = name;
            request.VarType = var.VarType;
            target = &var.Value;
        } else {
            const ItemIndices at = EvalItemIndices(ctx_.Eval, item, store);
            request.IndicesOk = at.Ok;
            if (at.Ok) {
                request.TargetName = ElementText(name, item, at);
                if (item.Kind == ItemVector) {
                    request.VarType = store.Vects[item.Number].VarType;
                    target = &store.Vects[item.Number].Elem[at.I];
                } else {
                    request.VarType = store.Matrs[item.Number].VarType;
                    target = &store.Matrs[item.Number].Elem[at.I][at.J];
                }
            }
        }
        // The test's input scalars by position in the list; past them the pupil types the value.
        const StoreTables& test = ctx_.Tests.In.Values;
        if (ctx_.Flags.DemoInput && i <= test.VarCount) {
            request.Shown = test.Vars[i].Value;
            request.ReadOnly = true;
        } else if (target) {
            request.Shown = *target;
        }
        request.Target = target;
        const std::optional<Real> value = view_.InputValue(request);
        if (!value)
            return;  // cancelled: the remaining items are skipped
        if (!target)
            continue;  // the indices failed: nothing is stored or traced
        *target = StoredInputValue(*value, request.VarType);
        TraceItem(i, request.TargetName + " = " + FormatGeneral(*target, 8));
    }
}

// A whole vector or matrix of an input list: its values from the test's tables of that name.
void StepExecutor::TakeListItem(int i, const InOutElem& item)
{
    const QString name = ItemName(item);
    if (name.isEmpty())
        return;
    ValueStore& store = ctx_.Store;
    const StoreTables& test = ctx_.Tests.In.Values;
    if (item.Kind == ItemVector) {
        VectElem& vector = store.Vects[item.Number];
        for (int k = 1; k <= test.VectCount; ++k) {
            if (test.Vects[k].Name != name)
                continue;
            const int count = std::clamp(std::min(vector.Len, test.Vects[k].Len), 0, MaxVectLen);
            std::copy_n(test.Vects[k].Elem.begin() + 1, count, vector.Elem.begin() + 1);
        }
    } else {
        MatrElem& matrix = store.Matrs[item.Number];
        for (int k = 1; k <= test.MatrCount; ++k) {
            const MatrElem& source = test.Matrs[k];
            if (source.Name != name)
                continue;
            const int rows = std::min({int(matrix.RowCount), int(source.RowCount), MaxMatrDim});
            const int columns = std::min({int(matrix.ColCount), int(source.ColCount), MaxMatrDim});
            for (int r = 1; r <= rows; ++r)
                std::copy_n(source.Elem[r].begin() + 1, columns, matrix.Elem[r].begin() + 1);
        }
    }
    view_.ShowListTable("Ввод.  Таблица  ", item);
    TraceItem(i, "Таблица " + name);
}

void StepExecutor::OutputDataList()
{
    const InOutList& list = State.IOList.List;
    for (int i = 1; i <= list.Count; ++i) {
        State.CurIOItem = i;
        const InOutElem item = list.Items[i];
        if (item.Kind == ItemVar || !item.Index1.isEmpty()) {
            TraceItem(i, FormatOutputItem(ctx_, item));
        } else if (item.Kind == ItemVector || item.Kind == ItemMatrix) {
            view_.ShowListTable("Вывод.  Таблица  ", item);
            TraceItem(i, "Таблица " + ItemName(item));
        }
    }
}

// ---- End of the run and the next test ----

void StepExecutor::ShowMemory(bool valuesShown)
{
    const ValueStore& store = ctx_.Store;
    if (store.VarCount > 0)
        view_.ShowVariables(valuesShown);
    for (int v = 1; v <= store.VectCount; ++v)
        view_.ShowTable(1, v, valuesShown);
    for (int m = 1; m <= store.MatrCount; ++m)
        view_.ShowTable(2, m, valuesShown);
}

// False when the next test was loaded: the step has then redrawn the scheme itself.
bool StepExecutor::EndOfRun()
{
    RunFlags& flags = ctx_.Flags;
    Help(26);
    Help(7, true);
    ShowMemory(true);
    Help(49);
    if (Task.TestNo >= Task.TestCount()) {
        flags.RunActive = false;
        InitRunOpt(controls, Phase());
        controls.ReadyBtn.Enabled = false;
        controls.ReturnOpt.Enabled = true;
        ShowControls();
        Help(12);
        return true;
    }
    LoadTest(Task.TestNo + 1);
    ctx_.Scheme.CurRow = ctx_.Scheme.CurCol = 0;
    view_.DrawWholeSchemeH();
    controls.NextBlBtn.Enabled = controls.ToEndBtn.Enabled = controls.AbortBtn.Enabled = false;
    flags.AbortRequested = false;
    flags.ToEndActive = false;
    controls.RunBtn.Enabled = controls.ReturnOpt.Enabled = true;
    ShowControls();
    view_.ShowProblem(2, Task.TaskNo, Task.TaskText, ctx_.Tests.TestDescription);
    Step(18);
    return false;
}

bool StepExecutor::LoadTest(int number)
{
    Task.TestNo = number;
    const QString line = number >= 1 && number <= Task.TestCount() ? Task.TestLines[number - 1] : QString();
    if (ParseTestLine(line, ArrayFolder, ctx_.Tests, ctx_.Sink))
        return true;
    ctx_.Sink.error("Ошибка в файле заданий.\r" + line);
    ctx_.Tests = TestStores{};
    return false;
}

// ---- Procedures ----

void StepExecutor::InitQuesPrbParam()
{
    EditOptActiv(controls, Phase());
    controls.DesignOpt.Enabled = true;
    controls.DebugOpt.Enabled = false;
    controls.ReadyBtn.Enabled = false;
    ctx_.Scheme.ScrollX = ctx_.Scheme.ScrollY = 0;
    ResetScheme(ctx_.Scheme, ctx_.Store);
    view_.ClearPictures();
    ctx_.Flags.ControlTest = false;
}

bool StepExecutor::EnterCurProcedure()
{
    SchemeState& scheme = ctx_.Scheme;
    const int number = State.CurProcNo;
    if (number < 1 || number > std::min(scheme.ProcCount, MaxProcs))
        return false;
    SaveCallerState(ctx_.Store, scheme, ctx_.Call.SavedStore);
    State.SavedControlTest = ctx_.Flags.ControlTest;
    view_.SaveTracePicture();
    view_.SetBackColor(TraceBack::Procedure);
    view_.ClearTrace();

    InitQuesPrbParam();
    ReadScheme(scheme.ProcTable[number].FileName, scheme.Blocks, scheme.LastBlRow, scheme.LastBlCol, ctx_.Sink);
    const bool ready = PrepareProcedureEnter();
    scheme.SelRow = scheme.SelCol = scheme.CurRow = scheme.CurCol = 0;
    view_.DrawWholeSchemeH();
    EditOptDeactiv(controls, Phase());
    controls.DesignOpt.Enabled = false;
    ShowControls();
    return ready;
}

bool StepExecutor::PrepareProcedureEnter()
{
    ShowProcedureMenu(controls, State.CurProcNo);
    ctx_.Flags.InProcedure = true;
    const SchemeState& scheme = ctx_.Scheme;
    if (scheme.LastBlRow < 1)
        return false;
    ValueStore& store = ctx_.Store;
    const bool header = ParseProcHeader(scheme.Blocks(1, 1).Text, ctx_.Call.Header, ctx_.Sink);
    const bool placed = AllocateFormalParams(ctx_.Call.Header, store, ctx_.Sink);
    auto declare = [&](int row) {
        if (row > scheme.LastBlRow)
            return;
        const BlockElem& cell = scheme.Blocks(row, 1);
        if (cell.Kind == BkVarDecl && row == 2)
            DeclareVariables(cell.Text, store, ctx_.Sink);
        else if (cell.Kind == BkTableDecl)
            DeclareTables(cell.Text, store, ctx_.Sink);
    };
    declare(2);
    declare(3);
    return header && placed;
}

void StepExecutor::PrepareProgramEnter()
{
    ShowMainMenu(controls);
    RebuildProcMenu(controls, ctx_.Scheme);
    ShowControls();
    view_.SetScrollBars(ctx_.Scheme.ScrollX, ctx_.Scheme.ScrollY);
}

void StepExecutor::RestoreCaller()
{
    RestoreCallerState(ctx_.Store, ctx_.Scheme, ctx_.Call.SavedStore);
    ctx_.Flags.ControlTest = State.SavedControlTest;
    view_.SetBackColor(TraceBack::Main);
    view_.ClearTrace();
    view_.RestoreTracePicture();
}

// The actual and formal parameters of the call, in or out; a run to the end passes them by.
void StepExecutor::ShowParameterTable(bool inputSide)
{
    if (!ctx_.Flags.ToEndActive) {
        Help(inputSide ? 50 : 51);
        Help(7, true);
        view_.ShowParameters(inputSide);
    }
    Help(13);
}

// False when the step ends without its redraw (a procedure whose header failed its check).
bool StepExecutor::ExecuteCall(const QString& text)
{
    const std::optional<int> procedure = AnalyseCall(ctx_, text);
    if (!procedure)
        return true;  // no such procedure: its message has been shown and nothing is opened
    State.CurProcNo = *procedure;
    if (!EnterCurProcedure()) {
        // The header's fault has been shown; the run goes back to the caller, as on abort.
        AbortCommand();
        return false;
    }
    AllocateFormalParams(ctx_.Call.Header, ctx_.Store, ctx_.Sink);
    CopyInParams(ctx_.Eval, ctx_.Call);
    ShowParameterTable(true);

    ctx_.Scheme.CurRow = ctx_.Scheme.CurCol = 1;
    RunOptActiv(controls, Phase());
    EditOptDeactiv(controls, Phase());
    controls.DesignOpt.Enabled = false;
    controls.ReturnOpt.Enabled = false;
    ShowControls();
    return true;
}

void StepExecutor::ReturnFromProcedure()
{
    CopyOutParams(ctx_.Eval, ctx_.Call);
    ShowParameterTable(false);
    RestoreCaller();
    PrepareProgramEnter();
    ctx_.Flags.InProcedure = false;
    State.IOList = ctx_.Call.ActualOut;
    OutputDataList();
}
