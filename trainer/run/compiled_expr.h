#pragma once
// An expression tree of the translator made into a flat list of operations, in the order the
// evaluator walks the tree, with every variable and table resolved to its place in the store: an
// evaluation then does only what depends on the values. It reports nothing: at the first operation
// that would be a run-time fault it stops and says so, and the caller has the evaluator go over the
// same step again to show the fault as it always does. The places stay right while the store's
// variables and tables keep their numbers: whoever holds a compiled expression drops it when a
// declaration or a call may have changed them.

#include "trainer/expr/eval_context.h"
#include "trainer/expr/expr_tree.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// An index as the evaluator and the element lists take it: rounded to the nearest integer, ties to
// even; nothing unless within 1..count.
std::optional<int> IndexWithin(Real value, int count);

// Hears the boxes an evaluation or translation would show, and drops them.
class SilentSink : public MessageSink {
public:
    void error(const QString&) override {}
    void warning(const QString&) override {}
    void information(const QString&) override {}
    bool askYesNo(const QString&) override { return false; }
};

// The evaluation context of compiled expressions: the operators and run-time functions report into
// a sink that drops everything. The random generator's state is taken from the run's context before
// a step and given back only when the step succeeded, so a step gone over again draws the same numbers.
struct SilentEval {
    explicit SilentEval(ValueStore& store) : Context(store, Sink) {}
    SilentSink Sink;
    EvalContext Context;
};

class CompiledExpr {
public:
    // An arithmetic or logical tree over `store`'s tables as they stand now; nothing for an empty
    // tree or one deeper than an evaluation holds.
    static std::optional<CompiledExpr> Compile(const ExprNode* tree, const ValueStore& store);

    CompiledExpr(CompiledExpr&&) = default;
    CompiledExpr& operator=(CompiledExpr&&) = default;

    // The value (a truth is 1 or 0) into `value`; false where the evaluator would meet a run-time fault.
    bool Evaluate(SilentEval& eval, Real& value) const;

    // Values an evaluation holds at most.
    static constexpr int MaxDepth = 64;

    // Where an operation takes an operand: a variable's value (checked to be defined) or a constant,
    // read in place; or, without a place, the value an operation before it left on the stack.
    struct Operand {
        const Real* Place = nullptr;
        bool MustBeDefined = false;
    };
    enum class Code : std::uint8_t { Push, VectElem, MatrElem, Arith, Func, Relation, Not, And, Or };
    struct Operation {
        Code Kind = Code::Push;
        std::uint8_t Op = 0;  // the operator character, function or relation code
        bool Binary = false;  // Right is an operand too
        Operand Left;         // the only operand of Push, Func, Not and an element's (first) index
        Operand Right;
        const void* Table = nullptr;  // VectElem, MatrElem
    };
private:
    CompiledExpr() = default;

    std::optional<Operand> Add(const ExprNode& node, const ValueStore& store, int depth);
    // One operation on its operands' values; false where the evaluator would meet a fault.
    static bool Apply(const Operation& operation, EvalContext& context, Real left, Real right, Real& value);

    std::vector<Operation> operations_;
    bool inPlace_ = false;  // a single operation whose operands are all read in place
    std::unique_ptr<std::vector<Real>> constants_;  // where constant operands are read; they never move
};
