#pragma once
// The run-time functions of the evaluator with their domains, the power with its guards, the
// random generator, and the decimal order of magnitude the overflow guards work with. Each fault is reported through
// RunTimeError, which sets the context's error flag; the value returned then is 0.

#include "trainer/expr/eval_context.h"
#include "trainer/expr/value_store.h"

// The decimal order of magnitude the overflow guards work with: 0 for 0 and 1; otherwise from
// t = ln|x| * 0.43429, the integer part of t + 0.001 when t > 0, else the floor of t.
// (999 gives 3, 0.5 gives -1.) Infinities and NaN count as far beyond every guard.
int DecExponent(Real x);

// DIV and MOD take operands up to this magnitude, TRUNC arguments below it.
constexpr Real MaxIntegerArgument = 2e9L;

// B^X through e^(X ln B), with its overflow and domain checks.
Real Power(EvalContext& context, Real base, Real exponent);

// `code` is a FuncCode.
Real ApplyFunction(EvalContext& context, int code, Real x);

// The next number of the generator in [0, 1).
Real NextRandom(EvalContext& context);
