/*
 * Brings the executor and its context from any earlier state to a freshly opened task. The flags
 * are reset first, then the task is handed over, the grid cleared, the first test loaded and the
 * scheme read, and last the procedures are named for the menu.
 */
#include "trainer/run/task_startup.h"

#include "trainer/expr/procedures.h"

void NameProcedures(SchemeState& scheme, MessageSink& sink)
{
    for (int p = 1; p <= std::min(scheme.ProcCount, MaxProcs); ++p) {
        // A header that yields no name leaves the table's entry as it was.
        if (const std::optional<QString> name = HeaderProcName(scheme.ProcTable[p].Header, sink))
            scheme.ProcTable[p].Name = *name;
    }
}

bool SetUpTask(StepExecutor& executor, TrainerContext& context, const ExampleTask& task, const QDir& workFolder)
{
    RunFlags& flags = context.Flags;
    flags.DemoInput = true;
    flags.RunActive = flags.AbortRequested = flags.ToEndActive = false;
    flags.InProcedure = false;
    executor.SetTask(TaskInfo{task.TaskLevel, 0, task.TaskText, {task.TestLine}, 0}, ExampleArrayFolder(task, workFolder));
    executor.EnterPhase(ControlPhase::TaskSetUp);
    executor.InitQuesPrbParam();
    executor.EnterPhase(ControlPhase::EditingOff);

    // Needs SetTask before it, as the line and the table folder come from there. A failure is only
    // remembered: the scheme and the menu are still set up, and the caller learns of it at the
    // end.
    const bool tested = executor.LoadTest(1);
    SchemeState& scheme = context.Scheme;
    ReadExampleScheme(task, workFolder, scheme, context.Sink);
    NameProcedures(scheme, context.Sink);
    executor.RebuildProcMenu();
    return tested;
}

void StartExampleTask(StepExecutor& executor, TrainerContext& context, const ExampleTask& example,
                      const QDir& workFolder)
{
    context.Flags.ExampleMode = true;
    SetUpTask(executor, context, example, workFolder);
    executor.ShowProblem(ProblemPart::Both);
    executor.ShowGuidance(HelpMessage::ReadTheTask);
    // Appended, so that the first guidance stays in view.
    executor.ShowGuidance(HelpMessage::ContinueWithStart, true);
}
