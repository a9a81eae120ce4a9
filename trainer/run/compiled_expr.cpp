#include "trainer/run/compiled_expr.h"

#include "trainer/expr/arith_operators.h"

#include <cmath>

namespace {

// A stored element as it reads; nothing when undefined or, for цел, beyond the 32-bit range.
std::optional<Real> ElementValue(std::uint8_t varType, Real stored)
{
    if (!IsDefined(stored))
        return std::nullopt;
    return ReadElement(varType, stored);
}

// A node's result: no infinity or NaN leaves a node, and a fault ends the evaluation.
bool Checked(const EvalContext& context, Real result) { return !context.RunErrorFlag && std::isfinite(result); }

}  // namespace

std::optional<int> IndexWithin(Real value, int count)
{
    const Real index = std::nearbyint(value);
    if (!(index >= 1 && index <= count))
        return std::nullopt;
    return int(index);
}

std::optional<CompiledExpr> CompiledExpr::Compile(const ExprNode* tree, const ValueStore& store)
{
    CompiledExpr compiled;
    if (!tree || !compiled.Add(*tree, store, 1))
        return std::nullopt;
    return compiled;
}

// The operands first, then the node: the order in which the evaluator computes them.
bool CompiledExpr::Add(const ExprNode& node, const ValueStore& store, int depth)
{
    if (depth + 1 >= MaxDepth)
        return false;
    auto operands = [&](int count) {
        return (count < 1 || (node.Left && Add(*node.Left, store, depth))) &&
               (count < 2 || (node.Right && Add(*node.Right, store, depth + 1)));
    };
    Operation operation;
    operation.Op = node.Op;
    switch (node.Kind) {
    case NodeConst:
        operation.Kind = Code::Const;
        operation.Const = node.Const;
        break;
    case NodeVar:
        if (node.Op < 1 || node.Op > std::min(store.VarCount, MaxVars))
            return false;
        operation.Kind = Code::Var;
        operation.Place = &store.Vars[node.Op].Value;
        break;
    case NodeVectElem:
        if (node.Op < 1 || node.Op > std::min(store.VectCount, MaxVects) || !operands(1))
            return false;
        operation.Kind = Code::VectElem;
        operation.Place = &store.Vects[node.Op];
        break;
    case NodeMatrElem:
        if (node.Op < 1 || node.Op > std::min(store.MatrCount, MaxMatrs) || !operands(2))
            return false;
        operation.Kind = Code::MatrElem;
        operation.Place = &store.Matrs[node.Op];
        break;
    case NodeArith:
        if (!operands(2))
            return false;
        operation.Kind = Code::Arith;
        break;
    case NodeFunc:
        if (!operands(1))
            return false;
        operation.Kind = Code::Func;
        break;
    case NodeRelation:
        if (!operands(2))
            return false;
        operation.Kind = Code::Relation;
        break;
    case NodeLogic:
        if (!operands(node.Op == OpNot ? 1 : 2))
            return false;
        operation.Kind = node.Op == OpNot ? Code::Not : node.Op == OpAnd ? Code::And : Code::Or;
        break;
    default:
        return false;
    }
    operations_.push_back(operation);
    return true;
}

std::optional<Real> CompiledExpr::Evaluate(SilentEval& eval) const
{
    EvalContext& context = eval.Context;
    context.RunErrorFlag = false;
    Real stack[MaxDepth];
    int top = -1;  // the last value held
    for (const Operation& operation : operations_) {
        switch (operation.Kind) {
        case Code::Const:
            stack[++top] = operation.Const;
            break;
        case Code::Var: {
            const Real value = *static_cast<const Real*>(operation.Place);
            if (!IsDefined(value))
                return std::nullopt;
            stack[++top] = value;
            break;
        }
        case Code::VectElem: {
            const auto& vector = *static_cast<const VectElem*>(operation.Place);
            const std::optional<int> k = IndexWithin(stack[top], std::min(vector.Len, MaxVectLen));
            const std::optional<Real> value = k ? ElementValue(vector.VarType, vector.Elem[*k]) : std::nullopt;
            if (!value)
                return std::nullopt;
            stack[top] = *value;
            break;
        }
        case Code::MatrElem: {
            const auto& matrix = *static_cast<const MatrElem*>(operation.Place);
            const std::optional<int> i = IndexWithin(stack[top - 1], std::min<int>(matrix.RowCount, MaxMatrDim));
            const std::optional<int> j = IndexWithin(stack[top], std::min<int>(matrix.ColCount, MaxMatrDim));
            const std::optional<Real> value = i && j ? ElementValue(matrix.VarType, matrix.Elem[*i][*j]) : std::nullopt;
            if (!value)
                return std::nullopt;
            stack[--top] = *value;
            break;
        }
        case Code::Arith: {
            const Real result = ApplyOperator(context, char(operation.Op), stack[top - 1], stack[top]);
            if (!Checked(context, result))
                return std::nullopt;
            stack[--top] = result;
            break;
        }
        case Code::Func: {
            const Real result = ApplyFunction(context, operation.Op, stack[top]);
            if (!Checked(context, result))
                return std::nullopt;
            stack[top] = result;
            break;
        }
        case Code::Relation:
            stack[top - 1] = CompareValues(operation.Op, stack[top - 1], stack[top]) ? 1 : 0;
            --top;
            break;
        case Code::Not:
            stack[top] = stack[top] != 0 ? 0 : 1;
            break;
        case Code::And:
            stack[top - 1] = stack[top - 1] != 0 && stack[top] != 0 ? 1 : 0;
            --top;
            break;
        case Code::Or:
            stack[top - 1] = stack[top - 1] != 0 || stack[top] != 0 ? 1 : 0;
            --top;
            break;
        }
    }
    return stack[top];
}
