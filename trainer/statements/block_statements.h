#pragma once
// The check and execution of the text of one block: input and output lists, assignments, branch
// and loop conditions, for-loop steps, output lines and procedure calls. Each routine reports its
// faults in a box at the place that finds them and hands back what happened as a small value.

#include "trainer/base/in_out_list.h"
#include "trainer/statements/trainer_context.h"

#include "trainer/expr/evaluator.h"
#include "trainer/expr/item_list.h"
#include "trainer/statements/loop_head.h"

#include <QString>
#include <optional>

// Splits a loop-head text; the scheme keeps its kind as the last loop kind.
LoopHead ParseLoopHead(TrainerContext& context, const QString& text);

// The list of an input or output block against the current store; nothing after a fault.
std::optional<ItemList> AnalyseIOList(TrainerContext& context, const QString& text);

// The target of an assignment: a declared variable (its number in the store) or an element of a
// declared table. A blank, bad or unknown target has been reported when Ok is false.
struct AssignTarget {
    bool Ok = false;
    int Variable = 0;     // 0 for an element
    IndexedName Element;  // the element, when the target has an index
};
AssignTarget FindAssignTarget(TrainerContext& context, QStringView target);

// The two sides of an assignment's first ":=", trimmed, as views into its text; both empty without one.
struct AssignParts {
    QStringView Target;
    QStringView Expression;
};
AssignParts SplitAssignment(QStringView text);

struct AssignResult {
    bool Ok = false;
    QString Target;  // "Z", "B[3]", "M[2,5]"; empty when the target itself failed or no expression was given
    Real Value = 0;  // what the target holds now: the value stored, or the one a failed evaluation left
};

// «Z := X+Y», «B[i+1] := X»: the text is split at ":=" and both sides trimmed, so «Z:=X+1» means
// the same. The value is stored unchanged (an integer variable is not rounded); a fault stores
// nothing, and when it is the expression's, the result still names the target and its value.
AssignResult ExecuteAssignment(TrainerContext& context, const QString& text);

// The truth and, on success, the rendered condition; a fault says whether the text did not
// translate (Syntax) or its evaluation failed (RunTime), and an empty text is a Syntax fault.
LogicResult EvaluateForkCondition(TrainerContext& context, const QString& text);
LogicResult EvaluateLoopCondition(TrainerContext& context, const QString& text);

// A for loop goes on while its parameter is at most the end value, within this tolerance.
constexpr Real ForLoopTolerance = 1e-8L;

struct ForLoopPass {
    bool Ok = false;
    Real ParamValue = 0;  // the parameter after its start or step; what it holds after a later fault
    bool Truth = false;   // parameter <= end: the loop goes on
    QString Rendered;     // "2 <= 16"
    bool ParameterFound = false;  // the parameter passed its check, so ParamValue is its value
};

// One pass of a for-loop head: started when entered from above, stepped when the step came from
// its own loop end (prevKind BkLoopEnd and lastLoopName the head's name); then the test
// parameter <= end.
ForLoopPass StepForLoop(TrainerContext& context, const LoopHead& head, int prevKind, const QString& lastLoopName);

// The checks of a block's parts that the block dialogs share with the executor; each reports its
// fault. A branch's or a loop's condition: given, and a logical expression over the store.
bool ForkConditionTranslates(TrainerContext& context, const QString& text);
bool LoopConditionTranslates(TrainerContext& context, const QString& text);
// A for loop's parameter: a declared variable of type цел; its number in the store, 0 after a fault.
int LoopParameter(TrainerContext& context, const QString& name);
// A for loop's start, end and step: given, and arithmetic expressions over the store.
enum class ForLoopField { Start, End, Step };
bool ForLoopFieldTranslates(TrainerContext& context, ForLoopField field, const QString& text);
// The number of the procedure a call names in the procedure table; 0 after the message.
int CalledProcedure(TrainerContext& context, const QString& name);

// The output line of a variable or element item: name, " = ", value. An undefined value is reported
// and leaves the value out; an index out of range gives an empty line.
QString FormatOutputItem(TrainerContext& context, const InOutElem& item);

// The call block: the actual input and output lists go to context.Call; the called procedure's
// number in the procedure table, or nothing after a fault.
std::optional<int> AnalyseCall(TrainerContext& context, const QString& text);
