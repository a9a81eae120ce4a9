/*
 * Splits the texts of assignment and declaration blocks into dialog fields, joins them back, and
 * checks single fields. Splitting and joining work on the text alone and must lose nothing, even
 * from a text of the wrong form. The checks need the declared store of a Trainer: they answer true
 * in silence, or false with one message in its sink. Declaring the dialog's lists goes further and
 * changes the variables in that store.
 */
#include "statement_fixture.h"
#include "trainer/statements/dialog_texts.h"

#include <gtest/gtest.h>

TEST(SplitAssignment, SplitsAtTheAssignSignWhateverTheBlanks)
{
    // The first sign counts: «X := Y := 3» leaves «Y := 3» as the expression. Blanks at the ends
    // of both parts are dropped, those inside are kept.
    const struct {
        const char* text;
        const char* target;
        const char* expression;
    } cases[] = {
        {"Y := 5.5", "Y", "5.5"},
        {"Z :=X+1", "Z", "X+1"},
        {"ZZ:= 1", "ZZ", "1"},
        {"B[i+1]:=X", "B[i+1]", "X"},
        {"  M[1,2]  :=  Y * 2  ", "M[1,2]", "Y * 2"},
        {"X := Y := 3", "X", "Y := 3"},
        {"Z", "Z", ""},  // no ":=": all of it is the target
        {":= 5", "", "5"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        const AssignmentParts parts = SplitAssignment(Q(c.text));
        EXPECT_EQ(parts.Target, Q(c.target)) << c.text;
        EXPECT_EQ(parts.Expression, Q(c.expression)) << c.text;
    }
    EXPECT_EQ(JoinAssignment("Y", "5.5"), "Y := 5.5");
    // 150 + 4 + 146 makes 300 characters, and the round trip must not shorten either part.
    const QString longText = QString(150, 'A') + " := " + QString(146, '1');
    const AssignmentParts longParts = SplitAssignment(longText);
    EXPECT_EQ(JoinAssignment(longParts.Target, longParts.Expression), longText);
}

TEST(SplitDeclaration, TakesTheTwoListsAndJoinsThemBackWithTheBlanksOfTheBlock)
{
    // One closing semicolon is taken from each list and written back on joining, so «X;;» gives
    // the field «X;» and becomes «X;;» again. Joining writes both type words even for an empty
    // list.
    const struct {
        const char* text;
        const char* ints;
        const char* reals;
        const char* joined;
    } cases[] = {
        {"Цел X;  Вещ  Y, Z;", "X", "Y, Z", "Цел  X;  Вещ  Y, Z;"},
        {"Цел  M, N, NOD;  Вещ  ;", "M, N, NOD", "", "Цел  M, N, NOD;  Вещ  ;"},
        {"Вещ A", "", "A", "Цел  ;  Вещ  A;"},
        {"Цел X;; Вещ Y;;", "X;", "Y;", "Цел  X;;  Вещ  Y;;"},
        {"X, Y", "X, Y", "", "Цел  X, Y;  Вещ  ;"},  // neither word: nothing is lost
        {"a b Цел X", "a b X", "", "Цел  a b X;  Вещ  ;"},
        {"", "", "", "Цел  ;  Вещ  ;"},
    };
    for (const auto& c : cases) {
        const TypedLists parts = SplitDeclaration(Q(c.text));
        EXPECT_EQ(parts.IntList, Q(c.ints)) << c.text;
        EXPECT_EQ(parts.RealList, Q(c.reals)) << c.text;
        EXPECT_EQ(JoinDeclaration(parts.IntList, parts.RealList), Q(c.joined)) << c.text;
    }
}

TEST(DialogChecks, ReportEachFaultOfAFieldInItsBox)
{
    const struct {
        const char* what;
        // The checks share one signature, so the table can hold them as plain function pointers.
        bool (*check)(TrainerContext&, const QString&);
        const char* text;
        const char* message;  // empty: the check passes silently
    } cases[] = {
        {"declared variable", CheckAssignTarget, "X", ""},
        {"element of a declared table", CheckAssignTarget, "B[i+1]", ""},
        {"empty target", CheckAssignTarget, "  ", "Ошибка!\r\rНе задано имя переменной."},
        {"undeclared target", CheckAssignTarget, "Q", "Ошибка !\r\rНет описания переменной\rс именем Q."},
        {"expression", CheckAssignExpression, "X + B[2] * Y", ""},
        {"empty expression", CheckAssignExpression, "", "Ошибка!\r\rНе задано арифметическое выражение."},
        {"list of items", CheckIOList, "X, B, M[1,2]", ""},
    };
    for (const auto& c : cases) {
        Trainer trainer;
        // An empty message stands for a field that passes, so the expected answer is derived from
        // it.
        EXPECT_EQ(c.check(trainer.context, Q(c.text)), *c.message == 0) << c.what;
        EXPECT_EQ(trainer.sink.single(), Q(c.message)) << c.what;
    }
    // the translator and the list reader report their own faults
    Trainer trainer;
    EXPECT_FALSE(CheckAssignExpression(trainer.context, "X +"));
    EXPECT_FALSE(CheckIOList(trainer.context, "X, 5"));
    EXPECT_FALSE(CheckAssignTarget(trainer.context, "B[0"));
    EXPECT_EQ(trainer.sink.messages.size(), 3u);
}

// The list is passed by reference: a good one comes back with its blanks made even, a bad one
// stays as typed so it can be corrected.
TEST(DialogChecks, ANameListComesBackRewrittenWhenItPasses)
{
    Trainer trainer;
    QString list = " a,b ,  c ";
    EXPECT_TRUE(CheckNameListField(trainer.context, list));
    EXPECT_EQ(list, "a, b, c");
    QString bad = "a, 1b";
    EXPECT_FALSE(CheckNameListField(trainer.context, bad));
    EXPECT_EQ(bad, "a, 1b");
    EXPECT_EQ(trainer.sink.messages.size(), 1u);
}

// The lists replace the variables declared before them: the fixture's own no longer count, and a
// can be declared again by each later call. The result tells which of the two lists holds the
// fault.
TEST(DeclareDialogLists, DeclaresAfterTheFormalParametersAndNamesTheFaultyList)
{
    Trainer trainer;
    ValueStore& store = trainer.context.Store;
    EXPECT_EQ(DeclareDialogLists(trainer.context, "a, b", "c"), DeclarationFault::None);
    // a and b take places 1 and 2, so c from the second list is number 3 and real.
    EXPECT_EQ(store.VarCount, 3);
    EXPECT_EQ(store.Vars[3].Name, "c");
    EXPECT_EQ(store.Vars[3].VarType, TypeReal);
    EXPECT_TRUE(trainer.sink.messages.empty());

    EXPECT_EQ(DeclareDialogLists(trainer.context, "a, 2b", "c"), DeclarationFault::IntList);
    // The name a is already taken by the first list, so the second is blamed.
    EXPECT_EQ(DeclareDialogLists(trainer.context, "a", "c, a"), DeclarationFault::RealList);
    EXPECT_EQ(DeclareDialogLists(trainer.context, "a", "B"), DeclarationFault::RealList);  // a table's name
    EXPECT_EQ(trainer.sink.messages.size(), 3u);
}
