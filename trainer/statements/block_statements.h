#pragma once
// The check and execution of the text of one block: input and output lists, assignments, branch
// and loop conditions, for-loop steps, output lines and procedure calls. Each routine reports its
// faults in a box and returns false; true is success.

#include "trainer/base/in_out_list.h"
#include "trainer/statements/trainer_context.h"

#include <QString>

// Splits a loop-head text into context.Results.Loop and the scheme's last loop kind.
void ParseLoopHead(TrainerContext& context, const QString& text);

// The list of an input or output block, against the current store, into context.Results.IOList.
bool AnalyseIOList(TrainerContext& context, const QString& text);

// «Z := X+Y», «B[i+1] := X»: exactly one blank on each side of ":=". The value is stored unchanged
// (an integer variable is not rounded); an evaluation fault stores nothing.
bool ExecuteAssignment(TrainerContext& context, const QString& text);

// CondValue and, when the evaluation succeeds, the rendered condition.
bool EvaluateForkCondition(TrainerContext& context, const QString& text);
bool EvaluateLoopCondition(TrainerContext& context, const QString& text);

// One pass of a for-loop head: started when entered from above, stepped when the step came from
// its own loop end (prevKind BkLoopEnd and lastLoopName the loop's name); then the test
// parameter <= end.
bool StepForLoop(TrainerContext& context, int prevKind, const QString& lastLoopName, const QString& param,
                 const QString& from, const QString& to, const QString& step);

// The output line of a variable or element item: name, " = ", value. An undefined value is reported
// and leaves the value out; an index out of range gives an empty line.
QString FormatOutputItem(TrainerContext& context, const InOutElem& item);

// The call block: the procedure's number and the actual input and output lists.
bool AnalyseCall(TrainerContext& context, const QString& text);
