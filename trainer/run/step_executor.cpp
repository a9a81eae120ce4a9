#include "trainer/run/step_executor.h"

#include "trainer/base/number_format.h"
#include "trainer/display/value_layout.h"
#include "trainer/expr/declarations.h"
#include "trainer/scheme/scheme_file.h"
#include "trainer/statements/block_statements.h"

#include <algorithm>
#include <cmath>

const char* const BrokenSchemeMessage =
    "Ошибка!\r\rСхема алгоритма построена с нарушением правил:\r"
    "следующий исполняемый блок не найден.\rИсполнение алгоритма прервано.";

namespace {

// The captions of the table of an input or output block begin so.
const QString ListTableInput = QStringLiteral("Ввод.  Таблица  ");
const QString ListTableOutput = QStringLiteral("Вывод.  Таблица  ");

// A value as the trace writes it, with `digits` significant digits; an undefined one as nothing.
QString ValueText(Real value, int digits) { return IsDefined(value) ? FormatGeneral(value, digits) : QString(); }

}  // namespace

StepExecutor::StepExecutor(TrainerContext& context, ExecutorView& view) : ctx_(context), view_(view)
{
}

PhaseContext StepExecutor::Phase() const
{
    return {task_.TaskLevel, ctx_.Flags.InProcedure, ctx_.Flags.ToEndActive, ctx_.Flags.DemoMode};
}

void StepExecutor::EnterPhase(ControlPhase phase)
{
    ::EnterPhase(controls_, phase, Phase());
    ShowControls();
}

void StepExecutor::SetEnabled(std::initializer_list<ControlId> ids, bool enabled)
{
    ::SetEnabled(controls_, ids, enabled);
    ShowControls();
}

void StepExecutor::RebuildProcMenu()
{
    const SchemeState& scheme = ctx_.Scheme;
    std::array<QString, MaxProcs + 1> names;
    for (int n = 1; n <= MaxProcs; ++n)
        names[n] = scheme.ProcTable[n].Name;
    ::RebuildProcMenu(controls_, names, scheme.ProcCount);
    ShowControls();
}

void StepExecutor::SetTask(const TaskInfo& task, const QDir& arrayFolder)
{
    task_ = task;
    arrayFolder_ = arrayFolder;
}

GuidanceContext StepExecutor::Guidance() const
{
    return {ctx_.Flags.ExampleMode, ctx_.Store.VarCount, state_.Loop.LoopName, state_.Loop.LoopParam};
}

void StepExecutor::Help(HelpMessage message, bool append, int blockKind)
{
    if (view_.Watched())
        view_.GuidanceShown({message, append, blockKind, Guidance()});
}

void StepExecutor::Step(StepText kind, const QString& value)
{
    if (view_.Watched())
        view_.StepExplained({kind, value, Guidance()});
}

void StepExecutor::ShowProblem(ProblemPart part)
{
    view_.ProblemShown({part, task_.TaskNo, task_.TaskText, ctx_.Tests.TestDescription});
}

void StepExecutor::Trace(TraceSlot slot, const QString& text, TraceInk ink, int item)
{
    if (view_.Watched())
        view_.Traced({ctx_.Scheme.CurRow, slot, item, text, ink});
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

    view_.TraceCleared();
    SchemeState& scheme = ctx_.Scheme;
    scheme.CurRow = scheme.CurCol = 1;
    TellBlockReached();
    if (!flags.InProcedure)
        ctx_.Store.ParVarCount = ctx_.Store.ParVectCount = ctx_.Store.ParMatrCount = 0;

    EnterPhase(ControlPhase::Running);
    Help(HelpMessage::ContinueStepping);
}

void StepExecutor::ToEndCommand()
{
    RunFlags& flags = ctx_.Flags;
    if (flags.DemoMode)
        return;
    flags.ToEndActive = true;
    EnterPhase(ControlPhase::RunningToEnd);
    Help(HelpMessage::HowToAbort);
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
    ctx_.Scheme.CurRow = ctx_.Scheme.CurCol = 0;
    view_.RunAborted();

    EnterPhase(ControlPhase::Aborted);
    flags.AbortRequested = false;
    Help(HelpMessage::RunAborted);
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

Advance StepExecutor::AdvanceOverGrid()
{
    SchemeState& scheme = ctx_.Scheme;
    const AdvanceResult at = AdvanceFrom(scheme, scheme.CurRow, scheme.CurCol, state_.CondValue, scheme.LoopKind,
                                         ctx_.Flags.RunActive, state_.PrevKind);
    state_.PrevKind = at.PrevKind;
    if (at.Result == Advance::Reached) {
        scheme.CurRow = at.Row;
        scheme.CurCol = at.Column;
    }
    return at.Result;
}

// ---- One step: execute ----

void StepExecutor::TellBlockReached()
{
    if (!view_.Watched())
        return;
    const SchemeState& scheme = ctx_.Scheme;
    const int row = scheme.CurRow;
    const int column = scheme.CurCol;
    const BlockElem cell = BlockGrid::Contains(row, column) ? scheme.Blocks(row, column) : BlockElem{};
    view_.BlockReached({row, column, ctx_.Flags.InProcedure, cell});
}

void StepExecutor::ExecuteBlock()
{
    const int row = ctx_.Scheme.CurRow;
    TellBlockReached();
    if (view_.Watched())
        view_.BandCleared(row);
    const BlockElem cell = ctx_.Scheme.Blocks(row, ctx_.Scheme.CurCol);
    switch (cell.Kind) {
    case BkInput:
        ExecuteInput(cell.Text);
        Help(HelpMessage::ContinueStepping);
        break;
    case BkOutput: ExecuteOutput(cell.Text); break;
    case BkAssign: ExecuteAssign(cell.Text); break;
    case BkTableDecl: ExecuteTableDecl(cell.Text); break;
    case BkVarDecl: ExecuteVarDecl(cell.Text); break;
    case BkCall:
        if (!ExecuteCall(cell.Text))
            return;
        break;
    case BkFork: ExecuteFork(cell.Text); break;
    case BkLoopHead: ExecuteLoopHead(cell.Text); break;
    case BkLoopEnd: ExecuteLoopEnd(cell.Text); break;
    case BkEnd:
        if (!EndOfRun())
            return;
        break;
    case BkProcEnd: ReturnFromProcedure(); break;
    default: break;
    }
    view_.SchemeChanged();
}

// The list of an input or output block; an empty list after a fault.
bool StepExecutor::TakeIOList(const QString& text)
{
    std::optional<ItemList> list = AnalyseIOList(ctx_, text);
    state_.IOList = list ? std::move(*list) : ItemList{};
    return list.has_value();
}

// A condition's truth becomes the one the next advance follows; false after a fault.
LogicResult StepExecutor::TakeCondition(LogicResult result)
{
    state_.CondValue = result.Truth;
    return result;
}

void StepExecutor::ExecuteInput(const QString& text)
{
    const bool listed = TakeIOList(text);
    Step(state_.IOList.List.Count == 1 ? StepText::InputOne : StepText::InputMany, text);
    Help(HelpMessage::PressOk, true);
    if (listed)
        EnterDataList();
}

void StepExecutor::ExecuteOutput(const QString& text)
{
    const bool listed = TakeIOList(text);
    Step(state_.IOList.List.Count == 1 ? StepText::OutputOne : StepText::OutputMany, text);
    if (listed)
        OutputDataList();
}

// A failed assignment stores nothing and the step goes on: the trace shows what the target still
// holds, or nothing when the target itself failed (the explanation then names it as written).
void StepExecutor::ExecuteAssign(const QString& text)
{
    const AssignResult results = ExecuteAssignment(ctx_, text);
    const bool targetKnown = !results.Target.isEmpty();
    Step(StepText::Assignment, targetKnown ? results.Target : text.section(":=", 0, 0).trimmed());
    if (targetKnown && view_.Watched())  // the formatting alone costs more than the assignment
        Trace(TraceSlot::Assigned, results.Target + " = " + ValueText(results.Value, 8));
}

void StepExecutor::ExecuteTableDecl(const QString& text)
{
    DeclareTables(text, ctx_.Store, ctx_.Sink);
    if (!ctx_.Flags.InProcedure) {
        Help(HelpMessage::TableAllocated);
        ShowTables(false);
    }
    Help(HelpMessage::ContinueStepping);
}

void StepExecutor::ExecuteVarDecl(const QString& text)
{
    DeclareVariables(text, ctx_.Store, ctx_.Sink);
    if (!ctx_.Flags.InProcedure) {
        Help(HelpMessage::VariablesAllocated);
        Help(HelpMessage::PressOk, true);
        ShowVariables(false);
    }
    Help(HelpMessage::ContinueStepping);
}

// A tested condition: the guidance for its value, appended, and in the trace the condition with
// its operand values and "- Истина" or "- Ложь" under it, green or red. A condition that failed (it
// did not translate, or its evaluation failed) is false, and shows its own text as written.
void StepExecutor::ShowCondition(ConditionGuidance guidance, TraceSlot conditionSlot, const ShownCondition& shown)
{
    const bool value = state_.CondValue;
    Help(value ? guidance.IfTrue : guidance.IfFalse, true);
    if (!view_.Watched())
        return;
    const TraceInk ink = value ? TraceInk::True : TraceInk::False;
    const TraceSlot markSlot =
        conditionSlot == TraceSlot::LoopCondition ? TraceSlot::LoopConditionMark : TraceSlot::ConditionMark;
    Trace(conditionSlot, shown.Evaluated ? shown.Rendered : shown.Written, ink);
    Trace(markSlot, value ? "- Истина" : "- Ложь", ink);
}

void StepExecutor::ExecuteFork(const QString& text)
{
    const LogicResult result = TakeCondition(EvaluateForkCondition(ctx_, text));
    Step(StepText::Branch, text);
    ShowCondition(BranchGuidance, TraceSlot::Condition, {!result.Failed(), result.Rendered, text});
}

// A loop passes its head and its end, which carry the same text, again and again: the text is
// split again only when it differs from the one split last (splitting costs more than the rest of
// the step).
const LoopHead& StepExecutor::TakeLoopHead(const QString& text)
{
    if (text != state_.LoopText) {
        state_.Loop = ParseLoopHead(ctx_, text);
        state_.LoopText = text;
    }
    ctx_.Scheme.LoopKind = state_.Loop.LoopKind;  // as ParseLoopHead leaves it
    return state_.Loop;
}

void StepExecutor::ExecuteLoopHead(const QString& text)
{
    const LoopHead& loop = TakeLoopHead(text);
    switch (loop.LoopKind) {
    case LoopWhile: {
        Step(StepText::WhileHead, loop.LoopCond);
        const LogicResult result = TakeCondition(EvaluateLoopCondition(ctx_, loop.LoopCond));
        ShowCondition(LoopHeadGuidance, TraceSlot::Condition, {!result.Failed(), result.Rendered, loop.LoopCond});
        break;
    }
    case LoopUntil:
        Step(StepText::UntilHead);
        break;
    case LoopFor: {
        const ForLoopPass pass = StepForLoop(ctx_, loop, state_.PrevKind, state_.LastLoopName);
        state_.CondValue = pass.Truth;
        const QString test = loop.LoopParam + " <= " + loop.LoopTo;
        Step(StepText::ForHead, test);
        if (pass.ParameterFound)
            Trace(TraceSlot::LoopParameter, loop.LoopParam + " = " + ValueText(pass.ParamValue, 5));
        ShowCondition(LoopHeadGuidance, TraceSlot::LoopCondition, {pass.Ok, pass.Rendered, test});
        break;
    }
    default:
        break;
    }
    state_.LastLoopName = loop.LoopName;
}

void StepExecutor::ExecuteLoopEnd(const QString& text)
{
    const LoopHead& loop = TakeLoopHead(text);
    if (loop.LoopKind == LoopWhile || loop.LoopKind == LoopFor) {
        Step(StepText::LoopBack);
    } else if (loop.LoopKind == LoopUntil) {
        Step(StepText::UntilEnd, loop.LoopCond);
        const LogicResult result = TakeCondition(EvaluateLoopCondition(ctx_, loop.LoopCond));
        ShowCondition(UntilEndGuidance, TraceSlot::Condition, {!result.Failed(), result.Rendered, loop.LoopCond});
    }
    state_.LastLoopName = loop.LoopName;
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

// The lines of an input or output list are what the program takes and gives: a view nobody
// watches hears them too, and the line is made either way.
void StepExecutor::TraceItem(int item, const QString& line)
{
    view_.Traced({ctx_.Scheme.CurRow, TraceSlot::ListItem, item, line, TraceInk::Value});
}

// The input window's question for item i: the target, its type and the value offered.
InputPrompt StepExecutor::PromptFor(int i, const InOutElem& item)
{
    ValueStore& store = ctx_.Store;
    InputPrompt prompt;
    prompt.Item = i;
    prompt.Target = item;
    if (item.Kind == ItemVar) {
        prompt.TargetName = ItemName(item);
        prompt.VarType = store.Vars[item.Number].VarType;
    } else {
        prompt.At = EvalItemIndices(ctx_.Eval, item, store);
        prompt.IndicesOk = prompt.At.Ok;
        if (prompt.At.Ok) {
            prompt.TargetName = ElementText(ItemName(item), item, prompt.At);
            prompt.VarType = item.Kind == ItemVector ? store.Vects[item.Number].VarType : store.Matrs[item.Number].VarType;
        }
    }
    // The test's input scalars by position in the list; past them the pupil types the value.
    const StoreTables& test = ctx_.Tests.In.Values;
    if (ctx_.Flags.DemoInput && i <= test.VarCount) {
        prompt.Offered = test.Vars[i].Value;
        prompt.ReadOnly = true;
    } else if (const Real* target = prompt.IndicesOk ? ItemValue(store, item, prompt.At) : nullptr) {
        prompt.Offered = *target;
    }
    return prompt;
}

void StepExecutor::EnterDataList()
{
    const InOutList& list = state_.IOList.List;
    for (int i = 1; i <= list.Count; ++i) {  // i: the item a value window takes, told with each event
        const InOutElem item = list.Items[i];
        const bool oneValue = item.Kind == ItemVar || !item.Index1.isEmpty();
        if (!oneValue) {
            TakeListItem(i, item);
            continue;
        }
        if (ItemName(item).isEmpty())
            continue;
        const InputPrompt prompt = PromptFor(i, item);
        const std::optional<Real> value = view_.InputWanted(prompt);
        if (!value)
            return;  // cancelled: the remaining items are skipped
        Real* target = prompt.IndicesOk ? ItemValue(ctx_.Store, item, prompt.At) : nullptr;
        if (!target)
            continue;  // the indices failed: nothing is stored or traced
        *target = StoredInputValue(*value, prompt.VarType);
        view_.InputGiven(prompt, *target);
        TraceItem(i, prompt.TargetName + " = " + ValueText(*target, 8));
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
    ShowListTable(ListTableInput, item);
    TraceItem(i, "Таблица " + name);
}

void StepExecutor::OutputDataList()
{
    const InOutList& list = state_.IOList.List;
    for (int i = 1; i <= list.Count; ++i) {  // i: the item a value window shows, told with each event
        const InOutElem item = list.Items[i];
        if (item.Kind == ItemVar || !item.Index1.isEmpty()) {
            TraceItem(i, FormatOutputItem(ctx_, item));
        } else if (item.Kind == ItemVector || item.Kind == ItemMatrix) {
            ShowListTable(ListTableOutput, item);
            TraceItem(i, "Таблица " + ItemName(item));
        }
    }
}

// ---- The value windows ----

void StepExecutor::ShowWindow(WindowOfValues window, const std::function<ValueWindowContents()>& contents)
{
    if (view_.Watched())
        window.Contents = contents();
    view_.ValuesShown(window);
}

MemoryView StepExecutor::Memory(bool valuesShown) const { return {valuesShown, ctx_.Flags.InProcedure}; }

void StepExecutor::ShowVariables(bool valuesShown)
{
    WindowOfValues window;
    window.Kind = ValueWindowKind::Variables;
    window.Memory = Memory(valuesShown);
    ShowWindow(window, [&] { return VariablesWindowContents(ctx_.Store, window.Memory); });
}

// The tables window once for every vector, then once for every matrix.
void StepExecutor::ShowTables(bool valuesShown)
{
    const ValueStore& store = ctx_.Store;
    WindowOfValues window;
    window.Kind = ValueWindowKind::Table;
    window.Memory = Memory(valuesShown);
    for (const auto& [kind, count] : {std::pair{KindVector, store.VectCount}, std::pair{KindMatrix, store.MatrCount}})
        for (int n = 1; n <= count; ++n) {
            window.Table = {kind, n};
            ShowWindow(window, [&] { return TablesWindowContents(store, window.Table, window.Memory); });
        }
}

void StepExecutor::ShowListTable(const QString& captionPrefix, const InOutElem& item)
{
    WindowOfValues window;
    window.Kind = ValueWindowKind::ListTable;
    window.Table = {std::uint8_t(item.Kind == ItemVector ? KindVector : KindMatrix), item.Number};
    window.CaptionPrefix = captionPrefix;
    ShowWindow(window, [&] { return BlockTableWindowContents(ctx_.Store, window.Table, captionPrefix); });
}

void StepExecutor::ShowParameters(bool inputSide)
{
    const ProcCall& call = ctx_.Call;
    const int count = std::clamp(inputSide ? call.Header.InCount : call.Header.OutCount, 0, MaxFormParams);
    WindowOfValues window;
    window.Kind = ValueWindowKind::Parameters;
    window.InputSide = inputSide;
    for (int p = 1; p <= count; ++p)
        window.Parameters.append({call.Texts.ActualText[p], call.Texts.FormalText[p], call.Texts.ParamValue[p]});
    ShowWindow(window, [&] { return ParamsWindowContents(inputSide, window.Parameters); });
}

// ---- End of the run and the next test ----

// False when the next test was loaded: the step has then redrawn the scheme itself.
bool StepExecutor::EndOfRun()
{
    RunFlags& flags = ctx_.Flags;
    Help(HelpMessage::MemoryAfterRun);
    Help(HelpMessage::PressOk, true);
    if (ctx_.Store.VarCount > 0)
        ShowVariables(true);
    ShowTables(true);
    Help(HelpMessage::PressNext);
    if (task_.TestNo >= task_.TestCount()) {
        flags.RunActive = false;
        EnterPhase(ControlPhase::RunEnded);
        Help(HelpMessage::RunFinished);
        return true;
    }
    LoadTest(task_.TestNo + 1);
    ctx_.Scheme.CurRow = ctx_.Scheme.CurCol = 0;
    view_.SchemeChanged();
    flags.AbortRequested = false;
    flags.ToEndActive = false;
    EnterPhase(ControlPhase::BetweenTests);
    ShowProblem(ProblemPart::ControlTest);
    Step(StepText::NextTest);
    return false;
}

bool StepExecutor::LoadTest(int number)
{
    task_.TestNo = number;
    const QString line = number >= 1 && number <= task_.TestCount() ? task_.TestLines[number - 1] : QString();
    if (ParseTestLine(line, arrayFolder_, ctx_.Tests, ctx_.Sink))
        return true;
    ctx_.Sink.error("Ошибка в файле заданий.\r" + line);
    ctx_.Tests = TestStores{};
    return false;
}

// ---- Procedures ----

void StepExecutor::InitQuesPrbParam()
{
    EnterPhase(ControlPhase::SchemeOpened);
    ctx_.Scheme.ScrollX = ctx_.Scheme.ScrollY = 0;
    ResetScheme(ctx_.Scheme, ctx_.Store);
    view_.SchemeOpened();
    ctx_.Flags.ControlTest = false;
}

bool StepExecutor::EnterCurProcedure()
{
    SchemeState& scheme = ctx_.Scheme;
    const int number = state_.CurProcNo;
    if (number < 1 || number > std::min(scheme.ProcCount, MaxProcs))
        return false;
    SaveCallerState(ctx_.Store, scheme, ctx_.Call.SavedStore);
    state_.SavedControlTest = ctx_.Flags.ControlTest;
    view_.ProcedureEntered(number, scheme.ProcTable[number].Name);

    InitQuesPrbParam();
    ReadSchemeInto(scheme.ProcTable[number].FileName, scheme, ctx_.Sink);
    const bool ready = PrepareProcedureEnter();
    scheme.SelRow = scheme.SelCol = scheme.CurRow = scheme.CurCol = 0;
    view_.SchemeChanged();
    EnterPhase(ControlPhase::EditingOff);
    return ready;
}

bool StepExecutor::PrepareProcedureEnter()
{
    CheckProcMenuItem(controls_, state_.CurProcNo);
    EnterPhase(ControlPhase::ProcedureOpened);
    ctx_.Flags.InProcedure = true;
    const SchemeState& scheme = ctx_.Scheme;
    if (scheme.LastBlRow < 1)
        return false;
    ValueStore& store = ctx_.Store;
    const ParsedHeader parsed = ParseProcHeader(scheme.Blocks(1, 1).Text, ctx_.Sink);
    ctx_.Call.Header = parsed.Header;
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
    return parsed.Ok && placed;
}

void StepExecutor::PrepareProgramEnter()
{
    EnterPhase(ControlPhase::MainAlgorithm);
    RebuildProcMenu();
}

void StepExecutor::RestoreCaller()
{
    RestoreCallerState(ctx_.Store, ctx_.Scheme, ctx_.Call.SavedStore);
    ctx_.Flags.ControlTest = state_.SavedControlTest;
    view_.ProcedureLeft();
}

// The actual and formal parameters of the call, in or out; a run to the end passes them by.
void StepExecutor::ShowParameterTable(bool inputSide)
{
    if (!ctx_.Flags.ToEndActive) {
        Help(inputSide ? HelpMessage::InputParameters : HelpMessage::OutputParameters);
        Help(HelpMessage::PressOk, true);
        ShowParameters(inputSide);
    }
    Help(HelpMessage::ContinueStepping);
}

// False when the step ends without its redraw (a procedure whose header failed its check).
bool StepExecutor::ExecuteCall(const QString& text)
{
    const std::optional<int> procedure = AnalyseCall(ctx_, text);
    if (!procedure)
        return true;  // no such procedure: its message has been shown and nothing is opened
    state_.CurProcNo = *procedure;
    if (!EnterCurProcedure()) {
        // The header's fault has been shown; the run goes back to the caller, as on abort.
        AbortCommand();
        return false;
    }
    AllocateFormalParams(ctx_.Call.Header, ctx_.Store, ctx_.Sink);
    CopyInParams(ctx_.Eval, ctx_.Call);
    ShowParameterTable(true);

    ctx_.Scheme.CurRow = ctx_.Scheme.CurCol = 1;
    EnterPhase(ControlPhase::InsideProcedure);
    return true;
}

void StepExecutor::ReturnFromProcedure()
{
    CopyOutParams(ctx_.Eval, ctx_.Call);
    ShowParameterTable(false);
    RestoreCaller();
    PrepareProgramEnter();
    ctx_.Flags.InProcedure = false;
    state_.IOList = ctx_.Call.ActualOut;
    OutputDataList();
}
