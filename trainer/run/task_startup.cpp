#include "trainer/run/task_startup.h"

#include "trainer/expr/procedures.h"
#include "trainer/scheme/scheme_file.h"
#include "trainer/scheme/work_files.h"

namespace {

void SetStartControls(Controls& controls, int taskLevel)
{
    controls.DeleteBtn.Enabled = controls.EditBtn.Enabled = false;
    ShowControlsOfLevel(controls, taskLevel);
    for (ControlState* item : {&controls.NewProc, &controls.FileProc, &controls.SaveProc, &controls.DeleteProc})
        item->Enabled = false;
    controls.BlockButtons[BegPrBl] = {false, false};
    controls.HelpOptH.Enabled = false;
}

}  // namespace

void NameProcedures(SchemeState& scheme, MessageSink& sink)
{
    for (int p = 1; p <= std::min(scheme.ProcCount, MaxProcs); ++p) {
        ProcHeader header;
        if (ParseProcHeader(scheme.ProcTable[p].Header, header, sink))
            scheme.ProcTable[p].Name = header.ProcName;
    }
}

void RebuildProcMenu(Controls& controls, const SchemeState& scheme)
{
    std::array<QString, 5> names;
    for (int n = 1; n <= MaxProcs; ++n)
        names[n] = scheme.ProcTable[n].Name;
    RebuildProcMenu(controls, names, scheme.ProcCount);
}

void StartExampleTask(StepExecutor& executor, TrainerContext& context, const ExampleTask& example,
                      const QDir& workFolder)
{
    RunFlags& flags = context.Flags;
    flags.ExampleMode = true;
    flags.DemoInput = true;
    flags.RunActive = flags.AbortRequested = flags.ToEndActive = false;
    flags.InProcedure = false;
    executor.Task = TaskInfo{example.TaskLevel, 0, example.TaskText, {example.TestLine}, 0};

    Controls& controls = executor.controls;
    SetStartControls(controls, example.TaskLevel);
    executor.InitQuesPrbParam();
    EditOptDeactiv(controls, executor.Phase());
    controls.DesignOpt.Enabled = false;

    executor.ArrayFolder = ExampleArrayFolder(example, workFolder);
    executor.LoadTest(1);
    SchemeState& scheme = context.Scheme;
    if (WriteExampleFiles(example, workFolder, scheme, context.Sink))
        ReadScheme(MainSchemeFile(workFolder), scheme.Blocks, scheme.LastBlRow, scheme.LastBlCol, context.Sink);
    NameProcedures(scheme, context.Sink);
    RebuildProcMenu(controls, scheme);

    executor.ShowProblem(ProblemPart::Both);
    executor.Task.TestNo = 1;
    controls.ReadyBtn.Enabled = false;
    executor.ShowControls();
    executor.Help(HelpMessage::ReadTheTask);
    executor.Help(HelpMessage::ContinueWithStart, true);
}
