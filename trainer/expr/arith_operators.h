#pragma once
// The operators of arithmetic nodes with their run-time checks, and the relations, as the evaluator
// applies them; the compiled run of a scheme applies the very same ones. A fault is reported through
// RunTimeError and yields 0.

#include "trainer/expr/expr_tree.h"
#include "trainer/expr/run_functions.h"

#include <cmath>

// DIV (':') and MOD ('#') with their checks.
Real IntegerDivision(EvalContext& context, char op, Real left, Real right);

// The overflow guards refuse anything of this decimal order or more.
constexpr int OverflowExponent = 37;

// Operands within 1E-18..1E18 in magnitude have decimal exponents within -18..18, so no overflow
// guard can fire on two of them and their logarithms need not be taken.
inline bool Moderate(Real x)
{
    const Real magnitude = std::fabs(x);
    return magnitude == 0 || (magnitude >= 1e-18L && magnitude < 1e18L);
}

inline bool BothModerate(Real left, Real right) { return Moderate(left) && Moderate(right); }

// The guard of "+" and "-": one operand of decimal order 37 or more.
inline bool EitherHuge(Real left, Real right)
{
    return DecExponent(left) >= OverflowExponent || DecExponent(right) >= OverflowExponent;
}

inline bool SameSign(Real a, Real b) { return (a > 0 && b > 0) || (a < 0 && b < 0); }

// An arithmetic node's operator with its run-time checks; `op` is the node's operator character.
[[gnu::always_inline]] inline Real ApplyOperator(EvalContext& context, char op, Real left, Real right)
{
    const bool moderate = BothModerate(left, right);
    switch (op) {
    case '+':
        if (!moderate && SameSign(left, right) && EitherHuge(left, right))
            return Fault(context, RunTimeKind::Overflow);
        return left + right;
    case '-':
        if (!moderate && SameSign(left, -right) && EitherHuge(left, right))
            return Fault(context, RunTimeKind::Overflow);
        return left - right;
    case '*':
        if (!moderate && DecExponent(left) + DecExponent(right) >= OverflowExponent)
            return Fault(context, RunTimeKind::Overflow);
        return left * right;
    case '/':
        if (right == 0)
            return Fault(context, RunTimeKind::DivisionByZero);
        if (!moderate && DecExponent(left) - DecExponent(right) >= OverflowExponent)
            return Fault(context, RunTimeKind::Overflow);
        return left / right;
    case ':':
    case '#':
        return IntegerDivision(context, op, left, right);
    case '^':
        return Power(context, left, right);
    }
    return 0;
}

// A relation node's comparison, exact, without tolerance; `op` is a RelationCode.
inline bool CompareValues(int op, Real left, Real right)
{
    switch (op) {
    case RelEqual: return left == right;
    case RelLess: return left < right;
    case RelGreater: return left > right;
    case RelNotEqual: return left != right;
    case RelLessEqual: return left <= right;
    case RelGreaterEqual: return left >= right;
    }
    return false;
}
