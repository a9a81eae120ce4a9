// What the main window's menu items do, apart from drawing: " Начать " of the example builds, a
// procedure opened from the procedures menu, and " Выход ", which returns from a procedure's scheme
// or closes the window.

#include "trainer/run/step_executor.h"

#include "trainer/expr/procedures.h"
#include "trainer/scheme/scheme_file.h"

void StepExecutor::StartOptClick()
{
    view_.SchemeChanged();
    Help(HelpMessage::StartRun);
    EnterPhase(ControlPhase::Started);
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
