/*
 * Runs formulas and conditions as text through ExprEngine and checks the value or truth, the
 * failure state, the boxes and, for conditions, the rendering. Each parameter row builds its own
 * engine over the example store, so no row depends on another. The single tests keep one engine
 * for several calls, to show what lasts between them: the store and the random sequence go on,
 * while the error flag and the sink start anew. Expected numbers rest on the values set in
 * ExampleStore, and boxes are compared character by character, \r included.
 */
#include "expr_fixture.h"

#include "trainer/base/number_format.h"
#include "trainer/expr/run_functions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct ValueCase {
    const char* text;
    Real value;
    Real tolerance;  // 0: exactly this value
};

// GoogleTest finds this by argument type and shows the formula in its reports instead of the bytes
// of the struct.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.text; }

class EvaluatesTo : public testing::TestWithParam<ValueCase> {};

TEST_P(EvaluatesTo, ValueWithoutMessages)
{
    const ValueCase& c = GetParam();
    ExprEngine engine;
    const ArithResult result = engine.Arith(QString::fromUtf8(c.text));
    EXPECT_FALSE(result.Failed());
    // The text behind << is built only when the check fails, so single() is not called on an empty
    // sink.
    EXPECT_TRUE(engine.sink.messages.empty()) << engine.sink.single().toStdString();
    EXPECT_LE(std::fabs(result.Value - c.value), c.tolerance) << FormatGeneral(result.Value, 18).toStdString();
}

// The evaluator's own constant has just these digits. A fuller value would break the rows with
// tolerance 0, such as ARCCOS(-1).
constexpr Real Pi = 3.141592653589L;

// Power binds tighter than the sign, so -A^2 is -(2^2) = -4, and it groups from the left: 2^3^2 is
// 8^2 = 64. DIV cuts its operands to whole numbers and rounds toward zero: 7.9 DIV 2 is 7 DIV 2 =
// 3. The remainder takes the sign of the left operand. 3!! is the factorial of 3! = 6, so 720. A
// power too small to keep, as 2^(-1000), becomes 0 without a box. _E is the constant although the
// store has a variable _E = 7.
INSTANTIATE_TEST_SUITE_P(Operators, EvaluatesTo, testing::Values(
    ValueCase{"X*Y/A-1", 5, 0},
    ValueCase{"-A^2", -4, 0},
    ValueCase{"2^3^2", 64, 0},
    ValueCase{"10^3 DIV 10", 100, 0},  // the power of ten is exact
    ValueCase{"1E3 DIV 10", 100, 0},   // and so is the constant
    ValueCase{"2^0.5", std::sqrt(2.0L), 1e-18L},
    ValueCase{"4^0.5", 2, 0},
    ValueCase{"1.5^3", 3.375L, 0},
    ValueCase{"2^(-2)", 0.25L, 0},
    ValueCase{"1.0001^10000", std::pow(1.0001L, 10000.0L), 1e-14L},
    ValueCase{"(-2)^3", -8, 1e-17L},
    ValueCase{"(-2)^2", 4, 1e-17L},
    ValueCase{"(-1)^1E10", 1, 0},  // whole exponents beyond 32 bits are still whole
    ValueCase{"0^(-1)", 0, 0},
    ValueCase{"0^0", 0, 0},
    ValueCase{"5^0", 1, 0},
    ValueCase{"2^(-1000)", 0, 0},
    ValueCase{"7 DIV 2", 3, 0},
    ValueCase{"(-7) DIV 2", -3, 0},
    ValueCase{"(-7) MOD 2", -1, 0},
    ValueCase{"7 MOD (-2)", 1, 0},
    ValueCase{"7.9 DIV 2", 3, 0},
    ValueCase{"0 DIV 5", 0, 0},
    ValueCase{"2E9 MOD 7", 2000000000 % 7, 0},
    ValueCase{"1E20*1E16", 1e36L, 1e18L},
    ValueCase{"1E17*1E19", 1e36L, 1e18L},
    ValueCase{"1E37-1E37", 0, 0},
    ValueCase{"1E36+1E36", 2e36L, 1e18L},
    ValueCase{"1E30/1E-6", 1e36L, 1e18L},
    ValueCase{"5!", 120, 0},
    ValueCase{"3!!", 720, 0},
    ValueCase{"(2+1)!", 6, 0},
    ValueCase{"4.7!", 24, 0},
    ValueCase{"_pi * 2", 2 * Pi, 0},
    ValueCase{"_E", 2.718281828459L, 0}));

// Function names ignore case but variable names do not: SIN(X) takes X = 3 and sin(x) takes x =
// 0.5. ROUND takes ties to the even number, so 2.5 gives 2 and 3.5 gives 4. FACT cuts its argument
// first: -0.5 becomes 0 and gives 1. LN(_E) needs its wide tolerance because the constant _E has
// 12 decimals. ARCSIN(-0.9999995) must be exactly minus half of Pi, as an argument this near the
// end counts as the end.
INSTANTIATE_TEST_SUITE_P(Functions, EvaluatesTo, testing::Values(
    ValueCase{"SIN(X)", std::sin(3.0L), 1e-18L},
    ValueCase{"sin(x)", std::sin(0.5L), 1e-18L},
    ValueCase{"SIN(1E19)", 0, 0},
    ValueCase{"COS(-1E19)", 0, 0},
    ValueCase{"LN(_E)", 1, 1e-12L},
    ValueCase{"EXP(1)", std::exp(1.0L), 1e-18L},
    ValueCase{"EXP(-86)", 0, 0},
    ValueCase{"ABS(-2.5)", 2.5L, 0},
    ValueCase{"SQRT(16)", 4, 0},
    ValueCase{"ARCSIN(0.5)", std::asin(0.5L), 1e-18L},
    ValueCase{"ARCSIN(-0.9999995)", -1.5707963267945L, 0},
    ValueCase{"ARCCOS(0.5)", 1.5707963267945L - std::asin(0.5L), 1e-18L},
    ValueCase{"ARCCOS(1)", 0, 0},
    ValueCase{"ARCCOS(-1)", Pi, 0},
    ValueCase{"ARCTG(1)", std::atan(1.0L), 1e-18L},
    ValueCase{"SH(1)", std::sinh(1.0L), 1e-18L},
    ValueCase{"CH(-1)", std::cosh(1.0L), 1e-18L},
    ValueCase{"TH(0.5)", std::tanh(0.5L), 1e-18L},
    ValueCase{"TH(100)", 1, 0},
    ValueCase{"TH(-100)", -1, 0},
    ValueCase{"ARSH(1)", std::asinh(1.0L), 1e-18L},
    ValueCase{"ARCH(2)", std::acosh(2.0L), 1e-18L},
    ValueCase{"ARTH(3)", std::log(2.0L) / 2, 1e-18L},
    ValueCase{"TG(1)", std::tan(1.0L), 1e-17L},
    ValueCase{"H(0)", 1, 0},
    ValueCase{"H(-0.1)", 0, 0},
    ValueCase{"TRUNC(-2.7)", -2, 0},
    ValueCase{"ROUND(2.5)", 2, 0},
    ValueCase{"ROUND(3.5)", 4, 0},
    ValueCase{"ROUND(-2.5)", -2, 0},
    ValueCase{"ROUND(1E30)", 1e30L, 0},  // beyond 64 bits: the value itself, already whole
    ValueCase{"FRAC(-2.5)", -0.5L, 0},
    ValueCase{"SGN(-3)", -1, 0},
    ValueCase{"SGN(0)", 0, 0},
    ValueCase{"DEG(_PI)", 180, 1e-15L},
    ValueCase{"RAD(180)", Pi, 1e-18L},
    ValueCase{"FACT(-0.5)", 1, 0},
    ValueCase{"FACT(12)", 479001600, 0},
    ValueCase{"FACT(13)", 6227020800.0L, 0},  // beyond 32 bits the product goes on as a real
    ValueCase{"FACT(20)", 2432902008176640000.0L, 0},
    ValueCase{"FACT(33)", 8.68331761881188649551819440128e36L, 1e20L}));

// Indexes are rounded with ties to even as well: M[1.5,2.5] reads M[2,2] = 22, and B[16.5] reads
// B[16], still inside the vector.
INSTANTIATE_TEST_SUITE_P(StoreReading, EvaluatesTo, testing::Values(
    ValueCase{"I", 2.5L, 0},  // a цел scalar reads as stored
    ValueCase{"B[1]", 10, 0},
    ValueCase{"B[2]", 2, 0},  // цел elements read rounded, ties to even
    ValueCase{"B[3]", 4, 0},
    ValueCase{"B[16.5]", 160, 0},
    ValueCase{"V[2]", 2.5L, 0},   // a вещ element reads as stored
    ValueCase{"M[2,1]", 21, 0},
    ValueCase{"M[1.5,2.5]", 22, 0}));

struct FailureCase {
    const char* text;
    const char* box;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.text; }

class FailsWith : public testing::TestWithParam<FailureCase> {};

TEST_P(FailsWith, OneBoxAndZero)
{
    const FailureCase& c = GetParam();
    ExprEngine engine;
    const ArithResult result = engine.Arith(QString::fromUtf8(c.text));
    EXPECT_TRUE(result.Failed());
    // A failed evaluation gives 0 and no partial result, so the value alone does not tell a fault
    // from a true zero.
    EXPECT_EQ(result.Value, 0);
    EXPECT_TRUE(engine.context.RunErrorFlag);
    // One box even where the formula holds two errors, as in LN(0) + 1/0.
    ASSERT_EQ(engine.sink.messages.size(), 1u);
    EXPECT_EQ(engine.sink.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(engine.sink.messages[0].text.toStdString(), c.box);
}

// A macro and not a constant, because the compiler joins only neighbouring literals into one
// string.
#define RUNTIME "Ошибка времени исполнения !\r\r"

// DIV and MOD share one check, so its box says DIV for both. A divisor of 0 is a division by zero,
// while 0.5, which would be cut to 0, is an inadmissible argument. 3E9 does not fit 32 bits. The
// overflow rows stand just past rows that pass: 1E20*1E16 gives 1E36, but 1E20*1E17 fails. The
// last two rows hold the same two errors in either order and show that the left operand is
// evaluated first.
INSTANTIATE_TEST_SUITE_P(Operators, FailsWith, testing::Values(
    FailureCase{"0.5 DIV 2", RUNTIME "Недопустимый аргумент операции DIV\r."},
    FailureCase{"7 DIV 0.5", RUNTIME "Недопустимый аргумент операции DIV\r."},
    FailureCase{"7 MOD 0.5", RUNTIME "Недопустимый аргумент операции DIV\r."},
    FailureCase{"3E9 DIV 2", RUNTIME "Недопустимый аргумент операции DIV\r."},
    FailureCase{"7 MOD 0", RUNTIME "Деление на нуль\r."},
    FailureCase{"1/(X-3)", RUNTIME "Деление на нуль\r."},
    FailureCase{"1E20*1E17", RUNTIME "Переполнение с плавающей точкой\r."},
    FailureCase{"1E18*1E19", RUNTIME "Переполнение с плавающей точкой\r."},
    FailureCase{"1E37+1E37", RUNTIME "Переполнение с плавающей точкой\r."},
    FailureCase{"-1E37-1E37", RUNTIME "Переполнение с плавающей точкой\r."},
    FailureCase{"1E30/1E-7", RUNTIME "Переполнение с плавающей точкой\r."},
    FailureCase{"(-8)^(1/3)", RUNTIME "Действительная степень отрицательного числа\rв точке x = -8."},
    FailureCase{"2^1000", RUNTIME "Переполнение с плавающей точкой\rв точке x = 2."},
    FailureCase{"LN(0) + 1/0", RUNTIME "Логарифм отрицательного числа\rв точке x = 0."},  // the first error only
    FailureCase{"1/0 + LN(0)", RUNTIME "Деление на нуль\r."}));

// The point x in a box is the value at which the check failed, which need not be the argument as
// typed: FACT(-1.5) reports -1, the argument after cutting. ARSH(-1E12) reports a logarithm at 0,
// since x + sqrt(x^2 + 1) comes to 0 in the precision of Real. FACT(34) is the first factorial too
// large, as FACT(33) passes above.
INSTANTIATE_TEST_SUITE_P(Functions, FailsWith, testing::Values(
    FailureCase{"LN(-2.5)", RUNTIME "Логарифм отрицательного числа\rв точке x = -2.5."},
    FailureCase{"EXP(86)", RUNTIME "Переполнение с плавающей точкой\rв точке x = 86."},
    FailureCase{"SQRT(-1)", RUNTIME "Квадратный корень отрицательного числа\r."},
    FailureCase{"ARCSIN(1.5)", RUNTIME "Недопустимый аргумент функции ArcSin\rв точке x = 1.5."},
    FailureCase{"ARCCOS(-1.25)", RUNTIME "Недопустимый аргумент функции ArcCos\rв точке x = -1.25."},
    FailureCase{"SH(-100)+CH(100)", RUNTIME "Переполнение с плавающей точкой\rв точке x = 100."},
    FailureCase{"ARSH(-1E12)", RUNTIME "Логарифм отрицательного числа\rв точке x = 0."},
    FailureCase{"ARCH(0.5)", RUNTIME "Недопустимый аргумент функции ArcCosh\rв точке x = 0.5."},
    FailureCase{"ARTH(0.5)", RUNTIME "Недопустимый аргумент функции ArcTanh\rв точке x = 0.5."},
    FailureCase{"TG(1E19)", RUNTIME "Переполнение с плавающей точкой\rв точке x = 1E19."},
    FailureCase{"TRUNC(2E9)", RUNTIME "Недопустимый аргумент функции Trunc\r."},
    FailureCase{"FACT(-1.5)", RUNTIME "Факториал отрицательного числа\rв точке x = -1."},
    FailureCase{"FACT(34)", RUNTIME "Переполнение с плавающей точкой\rв точке x = 34."},
    FailureCase{"FACT(1E30)", RUNTIME "Переполнение с плавающей точкой\r."}));

// An index is evaluated and checked before the next one is looked at: M[0,1/0] reports the row,
// while M[1,1/0] gets as far as the division. A fault inside an index is reported as itself, so
// B[U] names U and not B. B[4] holds 3E9, which is stored without trouble but cannot be rounded to
// a 32-bit integer when read.
INSTANTIATE_TEST_SUITE_P(StoreReading, FailsWith, testing::Values(
    FailureCase{"U + 1", "Ошибка !\r\rНе определено значение переменной U."},
    FailureCase{"Z", "Ошибка !\r\rНе определено значение переменной Z."},  // 1E25 is not below 9.99E19
    FailureCase{"B[0]", "Ошибка !\r\rЗначение индекса  i = 0 превышает\rдлину массива B[1..16]."},
    FailureCase{"B[17]", "Ошибка !\r\rЗначение индекса  i = 17 превышает\rдлину массива B[1..16]."},
    FailureCase{"B[-1E30]", "Ошибка !\r\rЗначение индекса  i = -1E30 превышает\rдлину массива B[1..16]."},
    FailureCase{"B[5]", "Ошибка !\r\rНе определено значение элемента вектора B[5]."},
    FailureCase{"B[4]", RUNTIME "Переполнение с плавающей точкой\rв точке x = 3E9."},
    FailureCase{"V[3]", "Ошибка !\r\rНе определено значение элемента вектора V[3]."},
    FailureCase{"B[U]", "Ошибка !\r\rНе определено значение переменной U."},
    FailureCase{"M[3,1]", "Ошибка !\r\rЗначение 1-го индекса  i = 3 превышает\rчисло строк матрицы M[1..2,3]."},
    FailureCase{"M[0,1/0]", "Ошибка !\r\rЗначение 1-го индекса  i = 0 превышает\rчисло строк матрицы M[1..2,3]."},
    FailureCase{"M[1,4]", "Ошибка !\r\rЗначение 2-го индекса  j = 4 превышает\rчисло столбцов матрицы M[1..2,3]."},
    FailureCase{"M[1,1/0]", RUNTIME "Деление на нуль\r."},
    FailureCase{"M[2,3]", "Ошибка !\r\rНе определено значение элемента матрицы M[2,3]."}));

TEST(Evaluator, SyntaxErrorFailsWithTheTranslatorsBoxOnly)
{
    ExprEngine engine;
    const ArithResult result = engine.Arith("X +");
    EXPECT_TRUE(result.Failed());
    // The box quotes the formula with ? where reading stopped. No run-time box follows, since
    // there is no tree to evaluate.
    EXPECT_EQ(engine.sink.single(), "Ошибка в формуле !\r\rОшибка в записи арафметического выражения.\rX +?");
}

TEST(Evaluator, EveryEvaluationStartsWithTheFlagCleared)
{
    ExprEngine engine;
    // Leaves RunErrorFlag set. If the next call did not clear it, the sound formula X would count
    // as failed.
    EXPECT_TRUE(engine.Arith("1/0").Failed());
    const ArithResult next = engine.Arith("X");
    EXPECT_FALSE(next.Failed());
    EXPECT_FALSE(engine.context.RunErrorFlag);
    EXPECT_EQ(next.Value, 3);
}

TEST(Evaluator, EvaluatesWithTheTablesItIsGiven)
{
    ExprEngine engine;
    const Translation translation = TranslateArith("X + 1", TablesOf(engine.store), engine.sink);
    ASSERT_TRUE(translation.Ok());
    // A reference, so translation keeps the tree and must outlive the evaluations below.
    const ExprTree& tree = translation.Tree;
    // Slot 1 is X. It changes after the translation, and the result is 41 + 1: the tree refers to
    // the variable and does not hold its value.
    engine.store.Vars[1].Value = 41;
    EXPECT_EQ(EvalArith(engine.context, tree.get(), TablesOf(engine.store)).Value, 42);
    // A null tree evaluates to 0.
    EXPECT_EQ(EvalArith(engine.context, nullptr, TablesOf(engine.store)).Value, 0);
}

// A defined value may be hugely negative; what would become infinite is an overflow instead.
TEST(Evaluator, NoInfinityLeavesANode)
{
    ExprEngine engine;
    // Close to the lower end of an 80-bit long double. RAD makes the value smaller in size and
    // passes; DEG multiplies it by about 57.3, which is past the range.
    AddVar(engine.store, "W", TypeReal, -1e4931L);
    EXPECT_FALSE(engine.Arith("RAD(W)").Failed());
    const ArithResult result = engine.Arith("DEG(W)");
    EXPECT_TRUE(result.Failed());
    EXPECT_EQ(engine.sink.single(), RUNTIME "Переполнение с плавающей точкой\r.");
}

TEST(Evaluator, RandomSequenceIsFixedFromTheStart)
{
    ExprEngine engine;
    // The generator starts at 0 and steps by s = s * 134775813 + 1 before each draw, so the first
    // s is 1. RND(a) returns a * s / 2^32.
    EXPECT_EQ(engine.Arith("RND(1)").Value, 1.0L / 4294967296.0L);
    const std::uint32_t second = 134775813u + 1u;
    EXPECT_EQ(engine.Arith("RND(2)").Value, 2 * Real(second) / 4294967296.0L);
    // Unsigned 32-bit arithmetic wraps round, which is the modulus itself. A signed or wider type
    // would give another sequence.
    const std::uint32_t third = second * 134775813u + 1u;  // modulo 2^32
    EXPECT_EQ(engine.Arith("RND(1)").Value, Real(third) / 4294967296.0L);

    // The state belongs to the engine and is not shared, so a new one starts from the first number
    // again.
    ExprEngine fresh;
    EXPECT_EQ(fresh.Arith("RND(1)").Value, 1.0L / 4294967296.0L);
}

// The exponent is an estimate and not a count of digits: 999 gives 3 just as 1000 does, while 5
// gives 0. The sign of x plays no part, and 0 gives 0.
TEST(Evaluator, DecExponent)
{
    const struct {
        Real x;
        int exponent;
    } cases[] = {{0, 0}, {1, 0}, {-1, 0}, {999, 3}, {1000, 3}, {5, 0}, {0.5L, -1}, {0.01L, -2},
                 {-0.002L, -3}, {1e37L, 37}, {-1e20L, 20}, {1e-20L, -20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(FormatGeneral(c.x, 8).toStdString());
        EXPECT_EQ(DecExponent(c.x), c.exponent);
    }
    // Infinity and NaN must come out above 37, the exponent of 1E37, so that a test against an
    // upper limit catches them too.
    EXPECT_GT(DecExponent(-std::numeric_limits<Real>::infinity()), 37);
    EXPECT_GT(DecExponent(std::numeric_limits<Real>::quiet_NaN()), 37);
}

struct ConditionCase {
    const char* text;
    bool truth;
    const char* rendering;
};

void PrintTo(const ConditionCase& c, std::ostream* os) { *os << c.text; }

class ConditionIs : public testing::TestWithParam<ConditionCase> {};

TEST_P(ConditionIs, TruthAndRendering)
{
    const ConditionCase& c = GetParam();
    ExprEngine engine;
    const LogicResult result = engine.Condition(QString::fromUtf8(c.text));
    EXPECT_FALSE(result.Failed());
    EXPECT_TRUE(engine.sink.messages.empty()) << engine.sink.single().toStdString();
    EXPECT_EQ(result.Truth, c.truth);
    // The rendering is the condition with each operand replaced by its value and with brackets
    // that show how it was grouped.
    EXPECT_EQ(result.Rendered.toStdString(), c.rendering);
}

// With X = 3 and Y = 4, NOT X > 1 AND Y < 2 is (not true) and false: NOT takes the whole
// comparison and binds tighter than AND. NOT needs no blank behind it, so NOTE > 1 is read as NOT
// E > 1, and E = 1 makes it true. Operands are shown with 5 significant digits: 3/7 appears as
// 0.42857.
INSTANTIATE_TEST_SUITE_P(Conditions, ConditionIs, testing::Values(
    ConditionCase{"(X > 1) AND NOT (Y = 2)", true, "(3 > 1) and (not (4 = 2))"},
    ConditionCase{"NOT X > 1 AND Y < 2", false, "(not (3 > 1)) and (4 < 2)"},
    ConditionCase{"NOTE > 1", true, "not (1 > 1)"},
    ConditionCase{"X > 1 OR Y < 2", true, "(3 > 1) or (4 < 2)"},
    ConditionCase{"X/7 < 0.5", true, "0.42857 < 0.5"},
    ConditionCase{"X*1E9 >= -0.000012345", true, "3E9 >= -1.2345E-5"},
    ConditionCase{"X = 3", true, "3 = 3"},
    ConditionCase{"X <> 3", false, "3 <> 3"},
    ConditionCase{"X <= 3", true, "3 <= 3"},
    ConditionCase{"X = 3.000001", false, "3 = 3"},  // compared exactly, shown with 5 digits
    ConditionCase{"B[2] = 2", true, "2 = 2"}));

TEST(Condition, RenderingEvaluatesTheOperandsAgain)
{
    ExprEngine engine;
    const LogicResult result = engine.Condition("RND(1) < 0.01");
    EXPECT_TRUE(result.Truth);  // decided with 2^-32
    // The second number of the sequence, 134775814 / 2^32, about 0.03138. The text thus reads
    // 0.03138 < 0.01 while Truth is true, because the decision used the first number.
    const Real second = Real(134775813u + 1u) / 4294967296.0L;
    EXPECT_EQ(result.Rendered, FormatGeneral(second, 5) + " < 0.01");
}

TEST(Condition, FaultsSayTheirKindAndRenderNothing)
{
    ExprEngine engine;
    const LogicResult runTime = engine.Condition("1/0 > 1 OR X > 1");
    EXPECT_EQ(runTime.Fault, EvalFault::RunTime);
    // X > 1 holds and would make the OR true, but a fault overrides it: Truth is false whenever
    // the evaluation failed here. Callers must look at Fault before Truth.
    EXPECT_FALSE(runTime.Truth);
    EXPECT_TRUE(runTime.Rendered.isEmpty());
    EXPECT_EQ(engine.sink.single(), RUNTIME "Деление на нуль\r.");

    // The operator is written <=, so =< is refused by the translator. Condition clears the sink
    // first, so the single box below belongs to this call.
    const LogicResult syntax = engine.Condition("X =< 1");
    EXPECT_EQ(syntax.Fault, EvalFault::Syntax);
    EXPECT_EQ(engine.sink.messages.size(), 1u);
    EXPECT_TRUE(syntax.Rendered.isEmpty());
}

// AND and OR evaluate both sides, so an error on the right is found even when the left decides.
TEST(Condition, NoShortCut)
{
    ExprEngine engine;
    // X < 1 is false with X = 3, which already settles the AND, yet the undefined U is read and
    // fails the whole condition.
    const LogicResult result = engine.Condition("X < 1 AND U > 1");
    EXPECT_TRUE(result.Failed());
    EXPECT_EQ(engine.sink.single(), "Ошибка !\r\rНе определено значение переменной U.");
}

}  // namespace
