#pragma once
// Walks the trees of the translator over the current values: arithmetic trees give a value,
// logical trees a truth. The first run-time error shows one box and fails the evaluation, which
// then yields 0 (false). The evaluator never writes to the tables.

#include "trainer/expr/eval_context.h"
#include "trainer/expr/expr_tree.h"
#include "trainer/expr/value_store.h"

#include <QString>
#include <cstdint>

// How an evaluation ended; a fault has shown its box.
enum class EvalFault : std::uint8_t {
    None,
    Syntax,   // the text did not translate: nothing was evaluated
    RunTime,  // the evaluation met a run-time error
};

struct ArithResult {
    Real Value = 0;  // 0 after a fault
    EvalFault Fault = EvalFault::None;
    bool Failed() const { return Fault != EvalFault::None; }
};

struct LogicResult {
    bool Truth = false;  // false after a fault
    EvalFault Fault = EvalFault::None;
    QString Rendered;    // EvaluateCondition only: the condition with its operand values, on success
    bool Failed() const { return Fault != EvalFault::None; }
};

// An empty tree gives 0 (false) without an error.
ArithResult EvalArith(EvalContext& context, const ExprNode* tree, const ExprTables& tables);
LogicResult EvalLogic(EvalContext& context, const ExprNode* tree, const ExprTables& tables);

// The condition with the values of its relation operands, evaluated again:
// "(3 > 1) and (not (4 = 2))".
QString RenderCondition(EvalContext& context, const ExprNode* tree, const ExprTables& tables);

// Translate and evaluate against the store's tables in one call. A syntax error has shown its
// box and fails without evaluating. The text may be a view into a block's text: a kept
// translation is found without a copy of it.
ArithResult EvaluateText(EvalContext& context, QStringView text);
// The same against other tables, such as the caller's saved store while a procedure runs.
ArithResult EvaluateText(EvalContext& context, QStringView text, const ExprTables& tables);
// The same for a string or a literal.
inline ArithResult EvaluateText(EvalContext& context, const QString& text)
{
    return EvaluateText(context, QStringView(text));
}
inline ArithResult EvaluateText(EvalContext& context, const QString& text, const ExprTables& tables)
{
    return EvaluateText(context, QStringView(text), tables);
}
// On success the result carries the rendered condition.
LogicResult EvaluateCondition(EvalContext& context, const QString& text);
