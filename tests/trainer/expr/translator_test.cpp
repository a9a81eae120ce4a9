/*
 * Runs formulas through the arithmetic and logical translators and checks either the tree that
 * comes out or the refusal that is shown. The tests go through Translate, which picks the
 * translator by mode and hands back message, text and tree together. Shape then turns a tree into
 * a fully bracketed string, so precedence and grouping can be compared as plain text. Nodes refer
 * to variables, vectors and matrices by their index, so Shape must be given tables of the same
 * store the translation used. The sink keeps the boxes it has recorded until it is cleared, which
 * matters where one test translates several formulas.
 */
#include "expr_fixture.h"

#include "trainer/base/number_format.h"

#include <gtest/gtest.h>

namespace {

// The tree written out with explicit brackets: "(neg(A)+Y)", "FACT((X+1))", "not((E>1))".
QString Shape(const ExprNode* node, const ExprTables& tables)
{
    // Indexed by the Op of a relation node, so the order must follow the numbering of the
    // relations; with two entries swapped, correct trees would print wrongly.
    static const char* const Relations[] = {"=", "<", ">", "<>", "<=", ">="};
    // Looked up by Op in the same way. Factorial and unary minus are function nodes too, at
    // indices 24 and 25, which is why 5! prints as FACT(5) and a leading minus as neg.
    static const char* const Functions[] = {
        "SIN", "COS", "LN", "EXP", "ABS", "SQRT", "ARCSIN", "ARCCOS", "ARCTG", "SH", "CH", "TH", "ARSH",
        "ARCH", "ARTH", "TG", "H", "TRUNC", "ROUND", "FRAC", "SGN", "DEG", "RAD", "RND", "FACT", "neg"};
    // Only a null root gives this text. A missing child becomes an empty string below, so a sum
    // without its right operand would print as (X+).
    if (!node)
        return "<none>";
    const QString left = node->Left ? Shape(node->Left.get(), tables) : QString();
    const QString right = node->Right ? Shape(node->Right.get(), tables) : QString();
    switch (node->Kind) {
    case NodeLogic:
        // The operand of a negation hangs on the left. Any Op other than OpNot and OpAnd prints as
        // "or".
        return node->Op == OpNot ? "not(" + left + ")" : "(" + left + (node->Op == OpAnd ? " and " : " or ") + right + ")";
    case NodeRelation: return "(" + left + Relations[node->Op] + right + ")";
    // Op is the operator's own character here, and the word operators have one as well: DIV prints
    // as ":" and MOD as "#".
    case NodeArith: return "(" + left + QChar(node->Op) + right + ")";
    case NodeFunc: return QString(Functions[node->Op]) + "(" + left + ")";
    // Constants print by value, not as typed: 1.5E3 becomes 1500 and .5 becomes 0.5.
    case NodeConst: return FormatGeneral(node->Const, 15);
    // For the three kinds of named operand Op is an index into the matching table, so the name
    // shows which declaration the translator chose.
    case NodeVar: return tables.Vars[node->Op].Name;
    case NodeVectElem: return tables.Vects[node->Op].Name + "[" + left + "]";
    case NodeMatrElem: return tables.Matrs[node->Op].Name + "[" + left + "," + right + "]";
    }
    return "<bad kind>";
}

enum class Mode { Arith, Logic };

struct Translated {
    QString message;
    QString text;  // as handed back
    ExprTree tree;
};

// Besides translating, checks on each call that Ok() agrees with an empty message. Ok() says
// nothing about the tree: an empty condition succeeds without one.
Translated Translate(Mode mode, const QString& input, const ValueStore& store, RecordingSink& sink)
{
    const ExprTables tables = TablesOf(store);
    Translation t = mode == Mode::Arith ? TranslateArith(input, tables, sink) : TranslateLogic(input, tables, sink);
    EXPECT_EQ(t.Ok(), t.Message.isEmpty());
    return {t.Message, t.Text, std::move(t.Tree)};
}

struct ShapeCase {
    Mode mode;
    const char* text;
    const char* shape;
};

// GoogleTest finds this overload by argument type and prints the formula itself as the parameter,
// instead of the raw bytes of the struct.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.text; }

class TranslatesTo : public testing::TestWithParam<ShapeCase> {};

TEST_P(TranslatesTo, TreeOfTheExpectedShape)
{
    const ShapeCase& c = GetParam();
    const ValueStore store = ExampleStore();
    RecordingSink sink;
    const Translated t = Translate(c.mode, QString::fromUtf8(c.text), store, sink);
    EXPECT_TRUE(t.message.isEmpty()) << t.message.toStdString();
    EXPECT_TRUE(sink.messages.empty());
    // Converted to std::string so that the comparison with the const char* goes by content and a
    // mismatch prints readably.
    EXPECT_EQ(Shape(t.tree.get(), TablesOf(store)).toStdString(), c.shape);
}

// A leading minus takes in the whole term, so -A*Y is neg((A*Y)), but -A+Y negates A alone. Powers
// group from the left: 2^3^2 is (2^3)^2 = 64, not 2^9 = 512. Spaces may split a function name or
// the digits of a number. For small constants the written exponent decides: 123456E-35 equals
// 1.23456E-30, yet it becomes 0 just as 1E-35 does, while 1E-34 is kept.
INSTANTIATE_TEST_SUITE_P(Arithmetic, TranslatesTo, testing::Values(
    ShapeCase{Mode::Arith, "-A+Y", "(neg(A)+Y)"},
    ShapeCase{Mode::Arith, "-A*Y", "neg((A*Y))"},
    ShapeCase{Mode::Arith, "-A^2", "neg((A^2))"},
    ShapeCase{Mode::Arith, "+X", "X"},
    ShapeCase{Mode::Arith, "A*(-Y)", "(A*neg(Y))"},
    ShapeCase{Mode::Arith, "X*Y/A-1+2", "((((X*Y)/A)-1)+2)"},
    ShapeCase{Mode::Arith, "2^3^2", "((2^3)^2)"},
    ShapeCase{Mode::Arith, "X DIV 2", "(X:2)"},
    ShapeCase{Mode::Arith, "X div 2", "(X:2)"},
    ShapeCase{Mode::Arith, "X DIV2", "(X:2)"},
    ShapeCase{Mode::Arith, "X  Mod  A", "(X#A)"},
    ShapeCase{Mode::Arith, "5!", "FACT(5)"},
    ShapeCase{Mode::Arith, "3! !", "FACT(FACT(3))"},
    ShapeCase{Mode::Arith, "(X+1)!", "FACT((X+1))"},
    ShapeCase{Mode::Arith, "B[1]!", "FACT(B[1])"},
    ShapeCase{Mode::Arith, "sin(x)", "SIN(x)"},
    ShapeCase{Mode::Arith, "SIN(X)", "SIN(X)"},
    ShapeCase{Mode::Arith, "S I N (X)", "SIN(X)"},
    ShapeCase{Mode::Arith, "arc Tg( X )", "ARCTG(X)"},
    ShapeCase{Mode::Arith, "_pi * 2", "(3.141592653589*2)"},
    ShapeCase{Mode::Arith, "_ E", "2.718281828459"},  // the constant wins over the variable _E
    ShapeCase{Mode::Arith, "B[X+1]", "B[(X+1)]"},
    ShapeCase{Mode::Arith, "M[ 2 , 1 ]", "M[2,1]"},
    ShapeCase{Mode::Arith, "ABCDEFGH", "ABCDEFGH"},
    ShapeCase{Mode::Arith, "  X  ", "X"},
    ShapeCase{Mode::Arith, "3.1 4", "3.14"},
    ShapeCase{Mode::Arith, ".5", "0.5"},
    ShapeCase{Mode::Arith, ".", "0"},
    ShapeCase{Mode::Arith, "1.5E3", "1500"},
    ShapeCase{Mode::Arith, "1e+3", "1000"},
    ShapeCase{Mode::Arith, "1E37", "1E37"},
    ShapeCase{Mode::Arith, "99.9E36", "9.99E37"},
    ShapeCase{Mode::Arith, "1E-34", "1E-34"},
    ShapeCase{Mode::Arith, "1E-35", "0"},
    ShapeCase{Mode::Arith, "123456E-35", "0"},
    ShapeCase{Mode::Arith, "1E-99999", "0"},
    ShapeCase{Mode::Arith, "000000000000000000000000000000000001", "1"}));

// NOT binds tighter than AND, and AND tighter than OR. Keywords need no spaces around them: NOTE >
// 1 reads as NOT followed by E > 1, and 0ANDX splits into 0, AND and X. An opening bracket may
// start an operand, as in (X+1) > 2, or a whole condition, as in ((X > 1)), and what follows
// decides which.
INSTANTIATE_TEST_SUITE_P(Logical, TranslatesTo, testing::Values(
    ShapeCase{Mode::Logic, "NOT X > 1 AND Y < 2", "(not((X>1)) and (Y<2))"},
    ShapeCase{Mode::Logic, "NOTE > 1", "not((E>1))"},
    ShapeCase{Mode::Logic, "not(X>1)", "not((X>1))"},
    ShapeCase{Mode::Logic, "(X+1) > 2", "((X+1)>2)"},
    ShapeCase{Mode::Logic, "((X > 1))", "(X>1)"},
    ShapeCase{Mode::Logic, "(X > 1) AND (Y < 2)", "((X>1) and (Y<2))"},
    ShapeCase{Mode::Logic, "X>1 OR Y<2 and A=2", "((X>1) or ((Y<2) and (A=2)))"},
    ShapeCase{Mode::Logic, "x>0ANDX<4", "((x>0) and (X<4))"},
    ShapeCase{Mode::Logic, "X < = 1", "(X<=1)"},
    ShapeCase{Mode::Logic, "X<>1", "(X<>1)"},
    ShapeCase{Mode::Logic, "X >= -1", "(X>=neg(1))"},
    ShapeCase{Mode::Logic, "(X) + 1 = B[(2)]", "((X+1)=B[2])"}));

struct ErrorCase {
    Mode mode;
    const char* text;
    const char* message;
    const char* marked;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.text; }

class RefusedWith : public testing::TestWithParam<ErrorCase> {};

// A refusal leaves three traces that must agree: the message, the text with "?" inserted where the
// fault was found, and a single error box that joins both under a common heading. No partial tree
// comes back.
TEST_P(RefusedWith, OneBoxQuotingTheMarkedText)
{
    const ErrorCase& c = GetParam();
    const ValueStore store = ExampleStore();
    RecordingSink sink;
    const Translated t = Translate(c.mode, QString::fromUtf8(c.text), store, sink);
    const QString message = QString::fromUtf8(c.message);
    const QString marked = QString::fromUtf8(c.marked);
    EXPECT_EQ(t.message, message);
    EXPECT_EQ(t.text, marked);
    EXPECT_EQ(t.tree, nullptr);
    // Fatal on purpose: the lines below index the first message, which must exist.
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(sink.messages[0].text, "Ошибка в формуле !\r\r" + message + "\r" + marked);
}

constexpr const char* BadArith = "Ошибка в записи арафметического выражения.";
constexpr const char* BadLogic = "Ошибка в записи логического выражения.";
constexpr const char* Syntax = "Синтаксическая ошибка.";
constexpr const char* BadFunction = "Недопустимый аргумент или имя функции.";
constexpr const char* OutOfRange = "Константа выходит за допустимые пределы.";
constexpr const char* BadConst = "Ошибка в записи действительной константы.";
constexpr const char* RightRound = "Пропущена правая круглая скобка.";
constexpr const char* LeftRound = "Пропущена левая круглая скобка.";
constexpr const char* Russian = "Русская буква.";
constexpr const char* BadRelation = "Недопустимый знак отношения.";

INSTANTIATE_TEST_SUITE_P(Arithmetic, RefusedWith, testing::Values(
    ErrorCase{Mode::Arith, "X +", BadArith, "X +?"},  // found past the end of the text
    ErrorCase{Mode::Arith, "A Y", BadArith, "A ?Y"},
    ErrorCase{Mode::Arith, "B [1]", "Пропущена левая квадратная скобка.", "B? [1]"},
    ErrorCase{Mode::Arith, "B[1)", "Пропущена правая квадратная скобка.", "B[1?)"},
    ErrorCase{Mode::Arith, "M[1 2]", "Пропущен разделитель <,> между индексами.", "M[1 ?2]"},
    ErrorCase{Mode::Arith, "M[1,2", BadArith, "M[1,2?"},
    ErrorCase{Mode::Arith, "sin x", BadFunction, "?sin x"},  // the letters read are SINX
    ErrorCase{Mode::Arith, "SINUS(X)", BadFunction, "?SINUS(X)"},
    ErrorCase{Mode::Arith, "sin 5", LeftRound, "sin ?5"},
    ErrorCase{Mode::Arith, "SIN(X", BadArith, "SIN(X?"},
    ErrorCase{Mode::Arith, "(X]", RightRound, "(X?]"},
    ErrorCase{Mode::Arith, "SIN(X)!", BadArith, "SIN(X)?!"},  // no factorial after a call
    ErrorCase{Mode::Arith, "A*-X", Syntax, "A*?-X"},
    ErrorCase{Mode::Arith, "2^-1", Syntax, "2^?-1"},
    ErrorCase{Mode::Arith, "!", Syntax, "?!"},
    ErrorCase{Mode::Arith, "Жук", Russian, "?Жук"},
    ErrorCase{Mode::Arith, "X+Ж", Russian, "X+?Ж"},
    ErrorCase{Mode::Arith, "1E38", OutOfRange, "?1E38"},
    ErrorCase{Mode::Arith, "10E37", OutOfRange, "?10E37"},
    ErrorCase{Mode::Arith, "2*1E99999", OutOfRange, "2*?1E99999"},
    ErrorCase{Mode::Arith, "1234567890123456789012345678901234567", OutOfRange,
              "?1234567890123456789012345678901234567"},
    ErrorCase{Mode::Arith, "1E", BadConst, "?1E"},
    ErrorCase{Mode::Arith, "2E+X", BadConst, "?2E+X"},
    ErrorCase{Mode::Arith, "1E.5", BadArith, "1E?.5"},
    ErrorCase{Mode::Arith, "3. 5", BadArith, "3. ?5"},
    ErrorCase{Mode::Arith, "_E1", BadArith, "_E?1"},
    ErrorCase{Mode::Arith, "XDIV2", BadFunction, "?XDIV2"},
    ErrorCase{Mode::Arith, "ABCDEFGHI", BadArith, "ABCDEFGH?I"},
    ErrorCase{Mode::Arith, "   ", BadArith, "   ?"},
    ErrorCase{Mode::Arith, "((((", BadArith, "((((?"}));

// An unclosed bracket is marked at the bracket itself, so ((X > 1) OR (Y > 1) is marked at its
// first character. When the brackets balance but something stands before the closing one, the mark
// goes there instead, as before Y in (X > 1 Y). Once a bracket has held a condition it cannot go
// on as an operand, hence the fault at + in (X > 1) + 1 > 2. A second NOT in a row is read as an
// unknown name.
INSTANTIATE_TEST_SUITE_P(Logical, RefusedWith, testing::Values(
    ErrorCase{Mode::Logic, "X =< 1", BadRelation, "X ?=< 1"},
    ErrorCase{Mode::Logic, "X == 1", BadRelation, "X ?== 1"},
    ErrorCase{Mode::Logic, "X >< 1", BadRelation, "X ?>< 1"},
    ErrorCase{Mode::Logic, "X + 1", BadArith, "X + 1?"},  // the relation is missing at the end
    ErrorCase{Mode::Logic, "X # 1", Syntax, "X ?# 1"},
    ErrorCase{Mode::Logic, "X Ж 1", Russian, "X ?Ж 1"},
    ErrorCase{Mode::Logic, "X > 1 Y", BadLogic, "X > 1 ?Y"},
    ErrorCase{Mode::Logic, "(X > 1) + 1 > 2", BadLogic, "(X > 1) ?+ 1 > 2"},
    ErrorCase{Mode::Logic, "(X > 1", RightRound, "?(X > 1"},
    ErrorCase{Mode::Logic, "((X > 1) OR (Y > 1)", RightRound, "?((X > 1) OR (Y > 1)"},
    ErrorCase{Mode::Logic, "(X > 1 Y)", RightRound, "(X > 1 ?Y)"},
    ErrorCase{Mode::Logic, "NOT NOT X > 1", BadFunction, "NOT ?NOT X > 1"},
    ErrorCase{Mode::Logic, "   ", BadArith, "   ?"}));

// Empty text is replaced by "0" and gives a constant node. Text made of spaces is not empty in
// this sense and is refused, as the table above shows.
TEST(Translator, EmptyArithmeticTextIsZero)
{
    const ValueStore store = ExampleStore();
    RecordingSink sink;
    const Translated t = Translate(Mode::Arith, "", store, sink);
    EXPECT_TRUE(t.message.isEmpty());
    EXPECT_EQ(t.text, "0");
    EXPECT_EQ(Shape(t.tree.get(), TablesOf(store)), "0");
    EXPECT_TRUE(sink.messages.empty());
}

// Success with a null tree: a caller has to test the tree as well as the message before using it.
TEST(Translator, EmptyConditionGivesNoTreeAndNoMessage)
{
    const ValueStore store = ExampleStore();
    RecordingSink sink;
    const Translated t = Translate(Mode::Logic, "", store, sink);
    EXPECT_TRUE(t.message.isEmpty());
    EXPECT_TRUE(t.text.isEmpty());
    EXPECT_EQ(t.tree, nullptr);
    EXPECT_TRUE(sink.messages.empty());
}

// Variables win over vectors, vectors over matrices, and all three over function names.
TEST(Translator, DeclaredNamesWinOverFunctionNames)
{
    ValueStore store;
    AddVar(store, "SIN", TypeReal, 1);
    AddVar(store, "Q", TypeReal, 2);
    // Entries are numbered from 1, so the count is raised first and then serves as the index of
    // the new vector.
    store.Vects[++store.VectCount].Name = "Q";
    store.Vects[store.VectCount].Len = 3;
    RecordingSink sink;

    // The variable SIN is a complete operand, which leaves the bracket after it as the unexpected
    // character.
    const Translated call = Translate(Mode::Arith, "SIN(1)", store, sink);
    EXPECT_EQ(call.text, "SIN?(1)");
    EXPECT_EQ(call.message, BadArith);
    const Translated plain = Translate(Mode::Arith, "Q", store, sink);
    EXPECT_EQ(Shape(plain.tree.get(), TablesOf(store)), "Q");
    // The shape gives just the name, so the kind is checked too, to show that the variable was
    // taken and not the vector of that name.
    EXPECT_EQ(plain.tree->Kind, NodeVar);
    const Translated lower = Translate(Mode::Arith, "sin(1)", store, sink);  // names are case-sensitive
    EXPECT_EQ(Shape(lower.tree.get(), TablesOf(store)), "SIN(1)");
    EXPECT_EQ(lower.tree->Kind, NodeFunc);
}

// Formulas of 300 characters: only positions 1..255 are scanned.
TEST(Translator, LongFormulas)
{
    const ValueStore store = ExampleStore();
    RecordingSink sink;

    QString operandAt256 = "11";  // "+" falls on the odd positions, the operand due after 255 on 256
    while (operandAt256.size() < 300)
        operandAt256 += "+1";
    const Translated tooLong = Translate(Mode::Arith, operandAt256, store, sink);
    EXPECT_EQ(tooLong.message, "Слишком длинная формула.");
    // indexOf counts from 0, so 255 puts the mark right before position 256.
    EXPECT_EQ(tooLong.text.indexOf('?'), 255);

    // Here the digits fall on odd positions. The expression is complete at 255, and the "+" on 256
    // is left over, which gives the ordinary message instead of the one about length.
    QString operatorAt256 = "1";
    while (operatorAt256.size() < 300)
        operatorAt256 += "+1";
    const Translated leftOver = Translate(Mode::Arith, operatorAt256, store, sink);
    EXPECT_EQ(leftOver.message, BadArith);
    EXPECT_EQ(leftOver.text.indexOf('?'), 255);

    // Grows by two from one character and stops at exactly 255, the longest text that is scanned
    // whole.
    QString fits = "1";
    while (fits.size() < 255)
        fits += "+1";
    // The two refusals above left their boxes in the sink; without clearing, the check for no
    // messages would fail.
    sink.clear();
    const Translated whole = Translate(Mode::Arith, fits, store, sink);
    EXPECT_TRUE(whole.message.isEmpty());
    EXPECT_TRUE(sink.messages.empty());
}

TEST(Translator, DeepBracketsWithinTheScannedPositions)
{
    const ValueStore store = ExampleStore();
    RecordingSink sink;
    // 127 + 1 + 127 = 255 characters, which fills the scanned positions exactly. Brackets leave no
    // node of their own, so the tree is the bare variable.
    const QString deep = QString(127, '(') + "X" + QString(127, ')');
    const Translated t = Translate(Mode::Arith, deep, store, sink);
    EXPECT_TRUE(t.message.isEmpty());
    EXPECT_EQ(Shape(t.tree.get(), TablesOf(store)), "X");

    // The same for conditions, where each of the 100 brackets could also have opened an arithmetic
    // operand.
    const QString logical = QString(100, '(') + "X>1" + QString(100, ')');
    const Translated c = Translate(Mode::Logic, logical, store, sink);
    EXPECT_TRUE(c.message.isEmpty());
    EXPECT_EQ(Shape(c.tree.get(), TablesOf(store)), "(X>1)");
}

}  // namespace
