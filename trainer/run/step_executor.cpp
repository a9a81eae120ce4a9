#include "trainer/run/step_executor.h"

#include "trainer/scheme/scheme_state.h"

const char* const BrokenSchemeMessage =
    "Ошибка!\r\rСхема алгоритма построена с нарушением правил:\r"
    "следующий исполняемый блок не найден.\rИсполнение алгоритма прервано.";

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

void StepExecutor::ShowGuidance(HelpMessage message, bool append, int blockKind)
{
    if (view_.Watched())
        view_.GuidanceShown({message, append, blockKind, Guidance()});
}

void StepExecutor::ExplainStep(StepText kind, const QString& value)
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
    ShowGuidance(HelpMessage::ContinueStepping);
}

void StepExecutor::ToEndCommand()
{
    RunFlags& flags = ctx_.Flags;
    if (flags.DemoMode)
        return;
    flags.ToEndActive = true;
    EnterPhase(ControlPhase::RunningToEnd);
    ShowGuidance(HelpMessage::HowToAbort);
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
    ShowGuidance(HelpMessage::RunAborted);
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
        ShowGuidance(HelpMessage::ContinueStepping);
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

// ---- A newly opened scheme, and " Начать " ----

void StepExecutor::InitQuesPrbParam()
{
    EnterPhase(ControlPhase::SchemeOpened);
    ctx_.Scheme.ScrollX = ctx_.Scheme.ScrollY = 0;
    ResetScheme(ctx_.Scheme, ctx_.Store);
    view_.SchemeOpened();
    ctx_.Flags.ControlTest = false;
}

void StepExecutor::StartOptClick()
{
    view_.SchemeChanged();
    ShowGuidance(HelpMessage::StartRun);
    EnterPhase(ControlPhase::Started);
}
