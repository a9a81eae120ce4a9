#include "trainer/expr/run_functions.h"

#include "trainer/expr/expr_tree.h"

#include <cmath>
#include <cstdint>

namespace {

// Sines and cosines of arguments this large are taken as 0.
constexpr Real MaxTrigArgument = 9223372036854775808.0L;  // 2^63
// The largest n whose factorial stays below the overflow guards (33! is about 8.7E36).
constexpr Real MaxFactorialArgument = 33;

// e^(exponent ln |base|) must stay below e^88; below e^-80 it counts as 0.
enum class PowerRange { Overflow, Underflow, Fits };

PowerRange RangeOfPower(Real base, Real exponent)
{
    // With base = m * 2^e, |ln |base|| <= (|e| + 1) ln 2: when that bound already keeps t well
    // inside the limits, the logarithm need not be taken.
    int binaryExponent = 0;
    std::frexp(base, &binaryExponent);
    constexpr Real Ln2RoundedUp = 0.6932L;
    if (std::fabs(exponent) * (std::abs(binaryExponent) + 1) * Ln2RoundedUp < 80)
        return PowerRange::Fits;
    const Real t = exponent * std::log(std::fabs(base));
    if (t > 88)
        return PowerRange::Overflow;
    if (t < -80)
        return PowerRange::Underflow;
    return PowerRange::Fits;
}

// Whole exponents this large or less are raised by repeated squaring.
constexpr Real MaxSquaringExponent = 64;

// base^n by repeated squaring: exact wherever the result is representable (10^3 is 1000).
Real WholePower(Real base, int n)
{
    Real result = 1;
    Real factor = base;
    for (unsigned k = unsigned(std::abs(n)); k != 0; k >>= 1) {
        if (k & 1)
            result *= factor;
        factor *= factor;
    }
    return n < 0 ? 1 / result : result;
}

Real Sine(Real x) { return std::fabs(x) >= MaxTrigArgument ? 0 : std::sin(x); }
Real Cosine(Real x) { return std::fabs(x) >= MaxTrigArgument ? 0 : std::cos(x); }

Real Exponential(EvalContext& context, Real x)
{
    if (x < -85)
        return 0;
    if (x > 85)
        return Fault(context, RunTimeKind::Overflow, x);
    return std::exp(x);
}

Real Logarithm(EvalContext& context, Real x)
{
    if (x <= 0)
        return Fault(context, RunTimeKind::LogOfNegative, x);
    return std::log(x);
}

// arctan(x / sqrt(1 - x^2)), the arcsine inside the range where it is computed.
Real ArcSineInside(Real x) { return std::atan(x / std::sqrt(1 - x * x)); }

constexpr Real ArcNearOne = 0.999999L;

Real ArcSine(EvalContext& context, Real x)
{
    if (std::fabs(x) > 1)
        return Fault(context, RunTimeKind::BadArcSin, x);
    if (std::fabs(x) >= ArcNearOne)
        return x > 0 ? HalfPi : -HalfPi;
    return ArcSineInside(x);
}

Real ArcCosine(EvalContext& context, Real x)
{
    if (std::fabs(x) > 1)
        return Fault(context, RunTimeKind::BadArcCos, x);
    if (std::fabs(x) >= ArcNearOne)
        return x > 0 ? 0 : ConstPi;
    return HalfPi - ArcSineInside(x);
}

// (e^x + sign * e^-x) / 2 with the checks of EXP: SH for sign -1, CH for sign 1.
Real HalfExponentialSum(EvalContext& context, Real x, int sign)
{
    const Real up = Exponential(context, x);
    if (context.RunErrorFlag)
        return 0;
    const Real down = Exponential(context, -x);
    return context.RunErrorFlag ? 0 : (up + sign * down) / 2;
}

Real HyperbolicTangent(Real x)
{
    if (x < -88)
        return -1;
    if (x > 88)
        return 1;
    const Real up = std::exp(x);
    const Real down = std::exp(-x);
    return (up - down) / (up + down);
}

Real Tangent(EvalContext& context, Real x)
{
    const Real cosine = Cosine(x);
    if (cosine == 0)
        return Fault(context, RunTimeKind::Overflow, x);
    return Sine(x) / cosine;
}

Real Factorial(EvalContext& context, Real x)
{
    const Real n = std::trunc(x);
    if (n < 0)
        return Fault(context, RunTimeKind::FactorialOfNegative, n);
    // Written so that a NaN is refused as well.
    if (!(n <= MaxFactorialArgument))
        return Fault(context, RunTimeKind::Overflow, n);
    Real product = 1;
    for (int factor = 2; factor <= int(n); ++factor)
        product *= factor;
    return product;
}

Real Sign(Real x) { return x > 0 ? 1 : x < 0 ? -1 : 0; }

}  // namespace

int DecExponent(Real x)
{
    if (x == 0 || x == 1)
        return 0;
    constexpr int BeyondEveryGuard = 99999;
    if (!std::isfinite(x))
        return BeyondEveryGuard;
    const Real t = std::log(std::fabs(x)) * 0.43429L;  // |t| < 5000 for every finite x
    if (t > 0)
        return int(t + 0.001L);
    const int whole = int(t);
    return t < whole ? whole - 1 : whole;
}

Real Power(EvalContext& context, Real base, Real exponent)
{
    if (base == 0)
        return 0;
    if (base == 1 || exponent == 0)
        return 1;
    // Written so that a NaN exponent counts as not whole.
    const bool whole = std::trunc(exponent) == exponent;
    if (base < 0 && !whole)
        return Fault(context, RunTimeKind::RealPowerOfNegative, base);
    switch (RangeOfPower(base, exponent)) {
    case PowerRange::Overflow: return Fault(context, RunTimeKind::Overflow, base);
    case PowerRange::Underflow: return 0;
    case PowerRange::Fits: break;
    }
    if (whole && std::fabs(exponent) <= MaxSquaringExponent)
        return WholePower(base, int(exponent));
    // The library power, more accurate than e^(X ln B): 4^0.5 is exactly 2.
    const Real magnitude = std::pow(std::fabs(base), exponent);
    const bool odd = base < 0 && std::fmod(exponent, Real(2)) != 0;
    return odd ? -magnitude : magnitude;
}

Real ApplyFunction(EvalContext& context, int code, Real x)
{
    switch (code) {
    case FuncSin: return Sine(x);
    case FuncCos: return Cosine(x);
    case FuncLn: return Logarithm(context, x);
    case FuncExp: return Exponential(context, x);
    case FuncAbs: return std::fabs(x);
    case FuncSqrt: return x < 0 ? Fault(context, RunTimeKind::SqrtOfNegative) : std::sqrt(x);
    case FuncArcSin: return ArcSine(context, x);
    case FuncArcCos: return ArcCosine(context, x);
    case FuncArcTg: return std::atan(x);
    case FuncSh: return HalfExponentialSum(context, x, -1);
    case FuncCh: return HalfExponentialSum(context, x, 1);
    case FuncTh: return HyperbolicTangent(x);
    case FuncArSh: return Logarithm(context, x + std::sqrt(x * x + 1));
    case FuncArCh:
        return x < 1 ? Fault(context, RunTimeKind::BadArcCosh, x) : Logarithm(context, x + std::sqrt(x * x - 1));
    case FuncArTh:
        return std::fabs(x) <= 1 ? Fault(context, RunTimeKind::BadArcTanh, x)
                                 : Logarithm(context, (x + 1) / (x - 1)) / 2;
    case FuncTg: return Tangent(context, x);
    case FuncH: return x >= 0 ? 1 : 0;
    case FuncTrunc:
        return std::fabs(x) < MaxIntegerArgument ? std::trunc(x) : Fault(context, RunTimeKind::BadTrunc);
    case FuncRound: return std::nearbyint(x);
    case FuncFrac: return x - std::trunc(x);
    case FuncSgn: return Sign(x);
    case FuncDeg: return x * 180 / ConstPi;
    case FuncRad: return x * ConstPi / 180;
    case FuncRnd: return x * NextRandom(context);
    case FuncFact: return Factorial(context, x);
    case FuncNegate: return -x;
    }
    return 0;
}

Real NextRandom(EvalContext& context)
{
    context.RandState = context.RandState * 134775813u + 1u;  // unsigned: wraps modulo 2^32
    return Real(context.RandState) / 4294967296.0L;
}
