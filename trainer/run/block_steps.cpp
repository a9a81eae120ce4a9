// The steps of the statement blocks: input, output, assignment and the two declarations. The
// demonstration drives the first three itself.

#include "trainer/run/step_executor.h"

#include "trainer/run/trace_value.h"
#include "trainer/expr/declarations.h"
#include "trainer/statements/block_statements.h"

// The list of an input or output block; an empty list after a fault.
bool StepExecutor::TakeIOList(const QString& text)
{
    std::optional<ItemList> list = AnalyseIOList(ctx_, text);
    state_.IOList = list ? std::move(*list) : ItemList{};
    return list.has_value();
}

void StepExecutor::ExecuteInput(const QString& text)
{
    const bool listed = TakeIOList(text);
    ExplainStep(state_.IOList.List.Count == 1 ? StepText::InputOne : StepText::InputMany, text);
    ShowGuidance(HelpMessage::PressOk, true);
    if (listed)
        EnterDataList();
}

void StepExecutor::ExecuteOutput(const QString& text)
{
    const bool listed = TakeIOList(text);
    ExplainStep(state_.IOList.List.Count == 1 ? StepText::OutputOne : StepText::OutputMany, text);
    if (listed)
        OutputDataList();
}

// A failed assignment stores nothing and the step goes on: the trace shows what the target still
// holds, or nothing when the target itself failed (the explanation then names it as written).
void StepExecutor::ExecuteAssign(const QString& text)
{
    const AssignResult results = ExecuteAssignment(ctx_, text);
    const bool targetKnown = !results.Target.isEmpty();
    ExplainStep(StepText::Assignment, targetKnown ? results.Target : text.section(":=", 0, 0).trimmed());
    if (targetKnown && view_.Watched())  // the formatting alone costs more than the assignment
        Trace(TraceSlot::Assigned, results.Target + " = " + ValueText(results.Value, 8));
}

void StepExecutor::ExecuteTableDecl(const QString& text)
{
    DeclareTables(text, ctx_.Store, ctx_.Sink);
    if (!ctx_.Flags.InProcedure) {
        ShowGuidance(HelpMessage::TableAllocated);
        ShowTables(false);
    }
    ShowGuidance(HelpMessage::ContinueStepping);
}

void StepExecutor::ExecuteVarDecl(const QString& text)
{
    DeclareVariables(text, ctx_.Store, ctx_.Sink);
    if (!ctx_.Flags.InProcedure) {
        ShowGuidance(HelpMessage::VariablesAllocated);
        ShowGuidance(HelpMessage::PressOk, true);
        ShowVariables(false);
    }
    ShowGuidance(HelpMessage::ContinueStepping);
}
