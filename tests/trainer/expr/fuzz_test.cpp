// Random and hostile texts through the translator and the evaluator: every text gives a value or
// exactly one box, and a refused text comes back as it was with one "?" put in.

#include "expr_fixture.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Pieces that make texts close to real formulas, and characters that do not belong in them.
const char16_t* const Pieces[] = {
    u"X", u"Y", u"A", u"x", u"B[", u"M[", u"V[", u"U", u"Z", u"]", u"(", u")", u",", u"+", u"-", u"*", u"/",
    u"^", u"!", u" ", u"  ", u"DIV", u"mod", u"NOT", u"AND", u"or", u"<", u">", u"=", u"<=", u"0", u"1",
    u"2", u"7", u"0.5", u".", u"E", u"e", u"E-", u"E+", u"99", u"1E37", u"SIN(", u"fact(", u"LN(", u"ARTH(",
    u"RND(", u"TRUNC(", u"S I N", u"_PI", u"_E", u"_", u"Ж", u"я", u"\t", u"\r", u"\n", u"\u0000",
    u"\u00FF", u"\u0144", u"\uFFFF", u"\U0001F600", u"?", u"[", u";", u"'", u"\"", u":", u"#"};

// The pieces argument counts picks, not characters: five picks of "SIN(" make a text of twenty
// characters.
QString RandomText(std::mt19937& random, int pieces)
{
    // The bounds are inclusive, so the upper one is the last valid index of Pieces.
    std::uniform_int_distribution<int> pick(0, int(std::size(Pieces)) - 1);
    QString text;
    for (int i = 0; i < pieces; ++i)
        text += QString::fromUtf16(Pieces[pick(random)]);
    return text;
}

std::vector<QString> HostileTexts()
{
    // The runs of 254, 255 and 256 spaces move the digit to the 255th, 256th and 257th character,
    // so a limit that is off by one near there shows up.
    std::vector<QString> texts = {
        QString(10000, '('), QString(10000, ')'), QString(10000, '-'), QString(10000, '!'), QString(10000, ' '),
        QString(10000, '9'), QString(10000, 'X'), QString(10000, QChar(0x0416)), "1E99999", "1E-99999", "!",
        "((((", "))))", "B[B[B[B[B[B[B[1]]]]]]]", "M[M[1,1],M[1,1]]", QString("1") + QString(300, '0'),
        "0." + QString(300, '0') + "1", "." + QString(300, '5') + "E-34", QString(254, ' ') + "1",
        QString(255, ' ') + "1", QString(256, ' ') + "1"};
    QString nested;
    // This makes 15000 characters with 3000 parentheses opened and none closed.
    for (int i = 0; i < 3000; ++i)
        nested += "NOT (";
    texts.push_back(nested);
    QString sum;
    // The sum stops at exactly 10000 characters and ends in "+", so the last operator has no right
    // operand.
    while (sum.size() < 10000)
        sum += "X+";
    texts.push_back(sum);
    QString powers = "2";
    // After 3333 rounds the text is 1 + 3 * 3333 = 10000 characters, a chain that alternates a
    // power with a postfix factorial.
    while (powers.size() < 10000)
        powers += "^2!";
    texts.push_back(powers);
    return texts;
}

// The text comes back unchanged, or with one "?" inserted within the scanned positions.
void ExpectHandedBack(const QString& input, const QString& output, bool failed)
{
    if (!failed) {
        // An empty text may also come back as "0" when it is accepted.
        EXPECT_TRUE(output == input || (input.isEmpty() && output == "0"));
        return;
    }
    // The exact length also keeps output[at] below in range, because at stops no later than
    // input.size().
    ASSERT_EQ(output.size(), input.size() + 1);
    qsizetype at = 0;
    // The scan finds the first difference: "X+" against "X+?" stops at 2, where the "?" stands and
    // nothing follows on either side.
    while (at < input.size() && output[at] == input[at])
        ++at;
    EXPECT_EQ(output[at], u'?');
    EXPECT_LE(at, MaxFormulaPos);
    EXPECT_EQ(output.mid(at + 1), input.mid(at));
}

void Exercise(const QString& input)
{
    ExprEngine engine;
    const ExprTables tables = TablesOf(engine.store);
    for (const bool logical : {false, true}) {
        SCOPED_TRACE(logical ? "logical" : "arithmetic");
        // One engine serves both passes, so boxes of the arithmetic pass must not be counted in
        // the logical one.
        engine.sink.clear();
        const Translation translation = logical ? TranslateLogic(input, tables, engine.sink)
                                                : TranslateArith(input, tables, engine.sink);
        const ExprTree& tree = translation.Tree;
        const QString& text = translation.Text;
        const bool failed = !translation.Ok();
        ASSERT_EQ(engine.sink.messages.size(), failed ? 1u : 0u);
        // An accepted text has a tree, except that an empty condition is accepted without one.
        EXPECT_EQ(tree == nullptr, failed || (logical && input.isEmpty()));
        ExpectHandedBack(input, text, failed);
        if (failed || !tree)
            continue;

        const bool evalFailed = logical ? EvalLogic(engine.context, tree.get(), tables).Failed()
                                        : EvalArith(engine.context, tree.get(), tables).Failed();
        // The sink was empty after the translation, so a box found here comes from the evaluator.
        EXPECT_EQ(engine.sink.messages.size(), evalFailed ? 1u : 0u);
        // The result is not compared; rendering just has to get through any condition that could
        // be evaluated.
        if (logical && !evalFailed)
            RenderCondition(engine.context, tree.get(), tables);
    }
}

TEST(ExpressionFuzz, RandomTexts)
{
    // The fixed seed repeats the same texts on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(20260601);
    std::uniform_int_distribution<int> length(0, 80);
    for (int i = 0; i < 4000; ++i) {
        const QString text = RandomText(random, length(random));
        SCOPED_TRACE(text.toStdString());
        Exercise(text);
        // A failed ASSERT leaves only Exercise, so the loop has to stop itself or it would go on
        // after the first broken text.
        if (HasFatalFailure())
            return;
    }
}

TEST(ExpressionFuzz, HostileTexts)
{
    for (const QString& text : HostileTexts()) {
        // The trace is cut to 40 characters because these texts run to 15000.
        SCOPED_TRACE(text.left(40).toStdString());
        Exercise(text);
    }
}

}  // namespace
