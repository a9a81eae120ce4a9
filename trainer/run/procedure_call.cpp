// A procedure's scheme entered and left: the call block with the caller's store, grid and trace
// saved, the parameters passed in and out, the return; and the same opening and return from the
// procedures menu and " Выход ".

#include "trainer/run/step_executor.h"

#include "trainer/expr/declarations.h"
#include "trainer/expr/procedures.h"
#include "trainer/scheme/scheme_file.h"
#include "trainer/statements/block_statements.h"

#include <algorithm>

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
        ShowGuidance(inputSide ? HelpMessage::InputParameters : HelpMessage::OutputParameters);
        ShowGuidance(HelpMessage::PressOk, true);
        ShowParameters(inputSide);
    }
    ShowGuidance(HelpMessage::ContinueStepping);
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

bool StepExecutor::OpenProcedure(int number)
{
    const int previous = state_.CurProcNo;
    state_.CurProcNo = number;
    if (EnterCurProcedure())
        return true;
    state_.CurProcNo = previous;
    return false;
}

ReturnResult StepExecutor::ReturnOptClick()
{
    if (!ctx_.Flags.InProcedure)
        return ReturnResult::CloseWindow;
    SchemeState& scheme = ctx_.Scheme;
    const int number = state_.CurProcNo;
    if (number >= 1 && number <= MaxProcs) {
        ProcElem& entry = scheme.ProcTable[number];
        WriteScheme(entry.FileName, scheme.Blocks, scheme.LastBlRow, scheme.LastBlCol);
        if (const std::optional<QString> name = HeaderProcName(scheme.Blocks(1, 1).Text, ctx_.Sink))
            entry.Name = *name;
        entry.Header = scheme.Blocks(1, 1).Text;
    }
    RestoreCaller();
    PrepareProgramEnter();
    ctx_.Flags.InProcedure = false;
    scheme.SelRow = scheme.SelCol = scheme.CurRow = scheme.CurCol = 0;
    view_.SchemeChanged();
    EnterPhase(ControlPhase::ReturnedToMain);
    return ReturnResult::Returned;
}
