// The texts of the new block dialogs: split into fields and joined back as the worked examples
// write them, and a text that does not split kept whole.

#include "statement_fixture.h"
#include "trainer/statements/dialog_fields.h"

#include <gtest/gtest.h>

TEST(DialogFields, LoopHeadsJoinAsTheyAreSplit)
{
    for (const char* text : {"1;C1;M <> N", "2;L;X >= 10", "3;Cycle3;i;1;16-k;1", "3;C;k;B[1];B[2];-1"}) {
        EXPECT_EQ(JoinLoopHead(SplitLoopHead(Q(text))), Q(text));
    }
}

TEST(DialogFields, TableDeclarationsGiveOnlyTheirListsTypes)
{
    EXPECT_EQ(JoinTableDeclaration(Q("B[1..16], Nmb[1..16]"), ""), Q("Цел  B[1..16], Nmb[1..16];"));
    EXPECT_EQ(JoinTableDeclaration("", Q("M[1..2,1..3]")), Q("Вещ  M[1..2,1..3];"));
    EXPECT_EQ(JoinTableDeclaration("A[1..2]", "C[1..3]"), Q("Цел  A[1..2];  Вещ  C[1..3];"));
    EXPECT_EQ(JoinTableDeclaration("", ""), "");
}

TEST(DialogFields, CallsSplitIntoTheirListsAndJoinBack)
{
    const struct {
        const char* text;
        CallFields fields;
    } cases[] = {
        {"Sum(Вход: Цел 16; Вещ A; Выход: Вещ Total)", {"Sum", "16", "A", "", "Total"}},
        {"Max(Вход: Вещ Total; Выход: Вещ M)", {"Max", "", "Total", "", "M"}},
        {"P(Выход: Цел X, B[i])", {"P", "", "", "X, B[i]", ""}},
        {"P", {"P", "", "", "", ""}},
    };
    for (const auto& c : cases) {
        const CallFields split = SplitCallFields(Q(c.text));
        EXPECT_EQ(QStringList({split.Name, split.InIntList, split.InRealList, split.OutIntList, split.OutRealList}),
                  QStringList({c.fields.Name, c.fields.InIntList, c.fields.InRealList, c.fields.OutIntList,
                               c.fields.OutRealList}));
        EXPECT_EQ(JoinCallFields(split), Q(c.text));
    }
    // a text that does not split is all name: nothing of it is lost
    EXPECT_EQ(SplitCallFields(Q(" 1P(Вход: Цел 1) ")).Name, Q("1P(Вход: Цел 1)"));
    EXPECT_EQ(SplitCallFields(Q("P(Вход: Цел 1")).Name, Q("P(Вход: Цел 1"));
}
