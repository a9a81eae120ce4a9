// The steps of the blocks that test a condition: the branch, the loop head and the loop end, with
// the condition's truth that the next advance follows and its trace in green or red.

#include "trainer/run/step_executor.h"

#include "trainer/run/trace_value.h"
#include "trainer/statements/block_statements.h"

// A condition's truth becomes the one the next advance follows; false after a fault.
LogicResult StepExecutor::TakeCondition(LogicResult result)
{
    state_.CondValue = result.Truth;
    return result;
}

// A tested condition: the guidance for its value, appended, and in the trace the condition with
// its operand values and "- Истина" or "- Ложь" under it, green or red. A condition that failed (it
// did not translate, or its evaluation failed) is false, and shows its own text as written.
void StepExecutor::ShowCondition(ConditionGuidance guidance, TraceSlot conditionSlot, const ShownCondition& shown)
{
    const bool value = state_.CondValue;
    ShowGuidance(value ? guidance.IfTrue : guidance.IfFalse, true);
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
    ExplainStep(StepText::Branch, text);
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
        ExplainStep(StepText::WhileHead, loop.LoopCond);
        const LogicResult result = TakeCondition(EvaluateLoopCondition(ctx_, loop.LoopCond));
        ShowCondition(LoopHeadGuidance, TraceSlot::Condition, {!result.Failed(), result.Rendered, loop.LoopCond});
        break;
    }
    case LoopUntil:
        ExplainStep(StepText::UntilHead);
        break;
    case LoopFor: {
        const ForLoopPass pass = StepForLoop(ctx_, loop, state_.PrevKind, state_.LastLoopName);
        state_.CondValue = pass.Truth;
        const QString test = loop.LoopParam + " <= " + loop.LoopTo;
        ExplainStep(StepText::ForHead, test);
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
        ExplainStep(StepText::LoopBack);
    } else if (loop.LoopKind == LoopUntil) {
        ExplainStep(StepText::UntilEnd, loop.LoopCond);
        const LogicResult result = TakeCondition(EvaluateLoopCondition(ctx_, loop.LoopCond));
        ShowCondition(UntilEndGuidance, TraceSlot::Condition, {!result.Failed(), result.Rendered, loop.LoopCond});
    }
    state_.LastLoopName = loop.LoopName;
}
