// A text evaluated again is not translated again; what it gives must be what a fresh translation
// gives, whatever was declared or whichever tables are at hand in between.

#include "expr_fixture.h"

#include <gtest/gtest.h>

namespace {

TEST(TranslationReuse, EvaluatingAgainReadsTheCurrentValues)
{
    ExprEngine engine;
    EXPECT_EQ(engine.Arith("X * 2 + V[A]").Value, 3 * 2 + 2.5L);
    engine.store.Vars[1].Value = 10;  // X
    engine.store.Vars[3].Value = 1;   // A
    EXPECT_EQ(engine.Arith("X * 2 + V[A]").Value, 10 * 2 + 1.5L);
    EXPECT_TRUE(engine.Condition("X > Y").Truth);
    engine.store.Vars[2].Value = 11;  // Y
    const LogicResult again = engine.Condition("X > Y");
    EXPECT_FALSE(again.Truth);
    EXPECT_EQ(again.Rendered, "10 > 11");
}

TEST(TranslationReuse, AFailedTextShowsItsBoxEveryTimeUntilItsNameIsDeclared)
{
    ExprEngine engine;
    for (int time = 1; time <= 2; ++time) {
        EXPECT_EQ(engine.Arith("Q + 1").Fault, EvalFault::Syntax) << time;
        EXPECT_EQ(engine.sink.messages.size(), 1u) << time;
        EXPECT_EQ(engine.Condition("Q > 1").Fault, EvalFault::Syntax) << time;
        EXPECT_EQ(engine.sink.messages.size(), 1u) << time;
    }
    AddVar(engine.store, "Q", TypeInt, 41);
    EXPECT_EQ(engine.Arith("Q + 1").Value, 42);
    EXPECT_TRUE(engine.Condition("Q > 1").Truth);
    EXPECT_TRUE(engine.sink.messages.empty());
}

TEST(TranslationReuse, ANameThatMeansSomethingElseInOtherTablesIsTranslatedAgain)
{
    ExprEngine engine;
    EXPECT_EQ(engine.Arith("Y + 1").Value, 5);  // Y is the second variable here

    // A procedure's own tables: Y is the first variable, and B a plain variable, not a vector.
    ValueStore own;
    AddVar(own, "Y", TypeReal, 100);
    AddVar(own, "B", TypeInt, 7);
    const ExprTables ownTables = TablesOf(own);
    EXPECT_EQ(EvaluateText(engine.context, "Y + 1", ownTables).Value, 101);
    EXPECT_EQ(EvaluateText(engine.context, "B + 1", ownTables).Value, 8);

    // Back in the example store, B is a vector again and «B + 1» a fault; «B[1] + 1» is not.
    engine.sink.clear();
    EXPECT_EQ(EvaluateText(engine.context, "B + 1").Fault, EvalFault::Syntax);
    EXPECT_EQ(engine.sink.messages.size(), 1u);
    EXPECT_EQ(engine.Arith("B[1] + 1").Value, 11);
    EXPECT_EQ(EvaluateText(engine.context, "B[1] + 1", ownTables).Fault, EvalFault::Syntax);
    EXPECT_EQ(engine.Arith("Y + 1").Value, 5);
}

TEST(TranslationReuse, MoreTextsThanTheCacheKeepsStillEvaluateRight)
{
    ExprEngine engine;
    const int count = int(TranslationCache::MaxEntries) + 100;
    for (int pass = 1; pass <= 2; ++pass)
        for (int k = 0; k < count; ++k)
            ASSERT_EQ(engine.Arith("A + " + QString::number(k)).Value, 2 + k) << pass << " " << k;
}

}  // namespace
