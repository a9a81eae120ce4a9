#include "trainer/run/compiled_expr.h"

#include "trainer/expr/arith_operators.h"
#include "trainer/expr/translator.h"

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
    compiled.constants_ = std::make_unique<std::vector<Real>>();
    compiled.constants_->reserve(MaxFormulaPos);  // a text of 255 characters holds fewer constants
    const std::optional<Operand> root = tree ? compiled.Add(*tree, store, 1) : std::nullopt;
    if (!root)
        return std::nullopt;
    if (root->Place)
        compiled.operations_.push_back({Code::Push, 0, false, *root, {}, nullptr});
    const Operation& last = compiled.operations_.back();
    compiled.inPlace_ = compiled.operations_.size() == 1 && last.Left.Place && (!last.Binary || last.Right.Place);
    return compiled;
}

// Emits the operations of the node's operands, left first, as the evaluator computes them, then the
// node's own; a variable or a constant emits nothing and is read in place by the operation that
// takes it. Where the node's value is to be found.
std::optional<CompiledExpr::Operand> CompiledExpr::Add(const ExprNode& node, const ValueStore& store, int depth)
{
    if (depth + 2 >= MaxDepth)
        return std::nullopt;
    switch (node.Kind) {
    case NodeConst:
        if (constants_->size() == constants_->capacity())
            return std::nullopt;  // never for a translated text: its constants stay where they are put
        constants_->push_back(node.Const);
        return Operand{&constants_->back(), false};
    case NodeVar:
        if (node.Op < 1 || node.Op > std::min(store.VarCount, MaxVars))
            return std::nullopt;
        return Operand{&store.Vars[node.Op].Value, true};
    default: break;
    }
    Operation operation;
    operation.Op = node.Op;
    const bool unary = node.Kind == NodeFunc || node.Kind == NodeVectElem || (node.Kind == NodeLogic && node.Op == OpNot);
    if (!node.Left || (!unary && !node.Right))
        return std::nullopt;
    const std::optional<Operand> left = Add(*node.Left, store, depth);
    const std::optional<Operand> right = unary ? std::optional<Operand>(Operand{}) : Add(*node.Right, store, depth + 1);
    if (!left || !right)
        return std::nullopt;
    operation.Left = *left;
    operation.Right = *right;
    operation.Binary = !unary;
    switch (node.Kind) {
    case NodeVectElem:
    case NodeMatrElem: {
        const bool vector = node.Kind == NodeVectElem;
        if (node.Op < 1 || node.Op > (vector ? std::min(store.VectCount, MaxVects) : std::min(store.MatrCount, MaxMatrs)))
            return std::nullopt;
        operation.Kind = vector ? Code::VectElem : Code::MatrElem;
        operation.Table = vector ? static_cast<const void*>(&store.Vects[node.Op]) : &store.Matrs[node.Op];
        break;
    }
    case NodeArith: operation.Kind = Code::Arith; break;
    case NodeFunc: operation.Kind = Code::Func; break;
    case NodeRelation: operation.Kind = Code::Relation; break;
    case NodeLogic: operation.Kind = node.Op == OpNot ? Code::Not : node.Op == OpAnd ? Code::And : Code::Or; break;
    default: return std::nullopt;
    }
    operations_.push_back(operation);
    return Operand{};
}

// Reads an operand in place: a constant, or a variable that must be defined.
inline bool ReadInPlace(const CompiledExpr::Operand& operand, Real& value)
{
    value = *operand.Place;
    return !operand.MustBeDefined || IsDefined(value);
}

// Inlined into both loops of Evaluate: passing extended reals to a call costs more than most operations.
[[gnu::always_inline]] inline bool CompiledExpr::Apply(const Operation& operation, EvalContext& context, Real left, Real right, Real& value)
{
    switch (operation.Kind) {
    case Code::Push: value = left; return true;
    case Code::VectElem: {
        const auto& vector = *static_cast<const VectElem*>(operation.Table);
        const std::optional<int> k = IndexWithin(left, std::min(vector.Len, MaxVectLen));
        const std::optional<Real> element = k ? ElementValue(vector.VarType, vector.Elem[*k]) : std::nullopt;
        value = element.value_or(0);
        return element.has_value();
    }
    case Code::MatrElem: {
        const auto& matrix = *static_cast<const MatrElem*>(operation.Table);
        const std::optional<int> i = IndexWithin(left, std::min<int>(matrix.RowCount, MaxMatrDim));
        const std::optional<int> j = IndexWithin(right, std::min<int>(matrix.ColCount, MaxMatrDim));
        const std::optional<Real> element = i && j ? ElementValue(matrix.VarType, matrix.Elem[*i][*j]) : std::nullopt;
        value = element.value_or(0);
        return element.has_value();
    }
    case Code::Arith:
        value = ApplyOperator(context, char(operation.Op), left, right);
        return Checked(context, value);
    case Code::Func:
        value = ApplyFunction(context, operation.Op, left);
        return Checked(context, value);
    case Code::Relation: value = CompareValues(operation.Op, left, right) ? 1 : 0; return true;
    case Code::Not: value = left != 0 ? 0 : 1; return true;
    case Code::And: value = left != 0 && right != 0 ? 1 : 0; return true;
    case Code::Or: value = left != 0 || right != 0 ? 1 : 0; return true;
    }
    return false;
}

bool CompiledExpr::Evaluate(SilentEval& eval, Real& result) const
{
    EvalContext& context = eval.Context;
    context.RunErrorFlag = false;
    Real left = 0;
    Real right = 0;
    // Most expressions of a scheme are one operation on variables and constants: «M <> N», «X + 1».
    if (inPlace_) {
        const Operation& operation = operations_.front();
        return (!operation.Binary || ReadInPlace(operation.Right, right)) && ReadInPlace(operation.Left, left) &&
               Apply(operation, context, left, right, result);
    }
    Real stack[MaxDepth];
    int top = -1;  // the last value held
    // The right operand is taken first: when both are on the stack, it is the later one.
    auto take = [&](const Operand& operand, Real& value) {
        if (operand.Place)
            return ReadInPlace(operand, value);
        value = stack[top--];
        return true;
    };
    for (const Operation& operation : operations_) {
        Real value = 0;
        if ((operation.Binary && !take(operation.Right, right)) || !take(operation.Left, left) ||
            !Apply(operation, context, left, right, value))
            return false;
        stack[++top] = value;
    }
    result = stack[top];
    return true;
}
