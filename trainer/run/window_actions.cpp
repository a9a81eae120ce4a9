#include "trainer/run/window_actions.h"

#include "trainer/expr/procedures.h"
#include "trainer/scheme/scheme_file.h"

void StartOptClick(StepExecutor& executor, ExecutorView& view)
{
    view.SchemeChanged();
    executor.Help(HelpMessage::StartRun);
    Controls& controls = executor.controls;
    controls.RunBtn.Enabled = true;
    if (executor.Task.TaskLevel == 7)
        controls.ProcOpt.Enabled = true;
    controls.StartOpt.Enabled = false;
    controls.ReturnOpt.Enabled = true;
    executor.ShowControls();
}

bool OpenProcedure(StepExecutor& executor, int number)
{
    const int previous = executor.State.CurProcNo;
    executor.State.CurProcNo = number;
    if (executor.EnterCurProcedure())
        return true;
    executor.State.CurProcNo = previous;
    return false;
}

ReturnResult ReturnOptClick(StepExecutor& executor, TrainerContext& context, ExecutorView& view)
{
    if (!context.Flags.InProcedure)
        return ReturnResult::CloseWindow;
    SchemeState& scheme = context.Scheme;
    const int number = executor.State.CurProcNo;
    if (number >= 1 && number <= MaxProcs) {
        ProcElem& entry = scheme.ProcTable[number];
        WriteScheme(entry.FileName, scheme.Blocks, scheme.LastBlRow, scheme.LastBlCol);
        ProcHeader header;
        if (ParseProcHeader(scheme.Blocks(1, 1).Text, header, context.Sink))
            entry.Name = header.ProcName;
        entry.Header = scheme.Blocks(1, 1).Text;
    }
    executor.RestoreCaller();
    executor.PrepareProgramEnter();
    context.Flags.InProcedure = false;
    scheme.SelRow = scheme.SelCol = scheme.CurRow = scheme.CurCol = 0;
    view.SchemeChanged();
    executor.controls.RunBtn.Enabled = true;
    executor.ShowControls();
    return ReturnResult::Returned;
}
