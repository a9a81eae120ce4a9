// The end block of a run: the memory after it, then the end of the run or the next test loaded.

#include "trainer/run/step_executor.h"

#include "trainer/statements/block_statements.h"

// False when the next test was loaded: the step has then redrawn the scheme itself.
bool StepExecutor::EndOfRun()
{
    RunFlags& flags = ctx_.Flags;
    ShowGuidance(HelpMessage::MemoryAfterRun);
    ShowGuidance(HelpMessage::PressOk, true);
    if (ctx_.Store.VarCount > 0)
        ShowVariables(true);
    ShowTables(true);
    ShowGuidance(HelpMessage::PressNext);
    if (task_.TestNo >= task_.TestCount()) {
        flags.RunActive = false;
        EnterPhase(ControlPhase::RunEnded);
        ShowGuidance(HelpMessage::RunFinished);
        return true;
    }
    LoadTest(task_.TestNo + 1);
    ctx_.Scheme.CurRow = ctx_.Scheme.CurCol = 0;
    view_.SchemeChanged();
    flags.AbortRequested = false;
    flags.ToEndActive = false;
    EnterPhase(ControlPhase::BetweenTests);
    ShowProblem(ProblemPart::ControlTest);
    ExplainStep(StepText::NextTest);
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
