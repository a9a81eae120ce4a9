#pragma once
// The arithmetic of the evaluator: operators with their overflow guards, the power, the run-time
// functions with their domains and the random generator. Each fault is reported through
// RunTimeError, which sets the context's error flag; the value returned then is 0.

#include "trainer/expr/eval_context.h"
#include "trainer/expr/value_store.h"

// The decimal order of magnitude the overflow guards work with: 0 for 0 and 1; otherwise from
// t = ln|x| * 0.43429, the integer part of t + 0.001 when t > 0, else the floor of t.
// (999 gives 3, 0.5 gives -1.) Infinities and NaN count as far beyond every guard.
int DecExponent(Real x);

// B^X through e^(X ln B), with its overflow and domain checks.
Real Power(EvalContext& context, Real base, Real exponent);

// `op` is the operator character of an arithmetic node.
Real ApplyOperator(EvalContext& context, char op, Real left, Real right);

// `code` is a FuncCode.
Real ApplyFunction(EvalContext& context, int code, Real x);

// The next number of the generator in [0, 1).
Real NextRandom(EvalContext& context);
