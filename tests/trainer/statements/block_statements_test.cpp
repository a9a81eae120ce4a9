// Block statements over a small declared store: loop heads, assignments, conditions, for-loop
// passes, output lines and call blocks.

#include "statement_fixture.h"

#include "trainer/base/number_format.h"
#include "trainer/scheme/block_grid.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// One loop head text with the fields expected from it. A field that the kind does not use is
// expected empty, so a part that lands in the wrong field shows up.
struct LoopCase {
    const char* text;
    int kind;
    const char* name;
    const char* cond;
    const char* param;
    const char* from;
    const char* to;
    const char* step;
};

// The kind picks the way the rest is cut: kind 3 fills the parameter and its three values, kinds 1
// and 2 fill the condition.
TEST(ParseLoopHead, FieldsByKind)
{
    // In a short head of kind 3 the last part goes to the step: «3;C;k;1» gives the parameter k
    // and the step 1, with the start and end left empty.
    const LoopCase cases[] = {
        {"3;Cycle1;k;1;16;1", 3, "Cycle1", "", "k", "1", "16", "1"},
        {" 3 ; C ; k ; 2*i ; i+1 ; 0.5 ", 3, "C", "", "k", "2*i", "i+1", "0.5"},
        {"1;C1;M <> N", 1, "C1", "M <> N", "", "", "", ""},
        {"2;C2;M <> N", 2, "C2", "M <> N", "", "", "", ""},
        {"1;M <> N", 1, "", "M <> N", "", "", "", ""},  // no ";" after the name: the text stays for the condition
        {"3;C;k;1", 3, "C", "", "k", "", "", "1"},
        {"1;", 1, "", "", "", "", "", ""},
        {"3;", 3, "", "", "", "", "", ""},
        // Malformed heads, which the layout rules never write: kind 0 and nothing else.
        {"", 0, "", "", "", "", "", ""},
        {"1", 0, "", "", "", "", "", ""},
        {"x;C1;M", 0, "", "", "", "", "", ""},
        {"4;C1;M", 0, "", "", "", "", "", ""},
        {"99999999999;C1;M", 0, "", "", "", "", "", ""},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh trainer for each head, so the kind read back from the scheme below cannot be
        // left over from the case before.
        Trainer t;
        const LoopHead head = ParseLoopHead(t.context, Q(c.text));
        EXPECT_EQ(head.LoopKind, c.kind);
        // Parsing also records the kind in the scheme, and a malformed head records 0 there.
        EXPECT_EQ(t.context.Scheme.LoopKind, c.kind);
        EXPECT_EQ(head.LoopName, Q(c.name));
        EXPECT_EQ(head.LoopCond, Q(c.cond));
        EXPECT_EQ(head.LoopParam, Q(c.param));
        EXPECT_EQ(head.LoopFrom, Q(c.from));
        EXPECT_EQ(head.LoopTo, Q(c.to));
        EXPECT_EQ(head.LoopStep, Q(c.step));
    }
}

// The result names the target with its indexes already evaluated, and the value is read back from
// the store to show that it was really written.
TEST(ExecuteAssignment, VariableAndElementTargets)
{
    Trainer t;
    // The store declares Y = 1.5 and i = 3, so the sum is 4.5.
    AssignResult result = ExecuteAssignment(t.context, Q("Z := Y+i"));
    ASSERT_TRUE(result.Ok);
    EXPECT_EQ(t.Var("Z").Value, 4.5L);
    EXPECT_EQ(result.Target, "Z");
    EXPECT_EQ(result.Value, 4.5L);

    // The index i+1 is evaluated to 4, and the target is reported as B[4]. Elem is indexed by the
    // declared index itself, without a shift to zero.
    result = ExecuteAssignment(t.context, Q("B[i+1] := Y"));
    ASSERT_TRUE(result.Ok);
    EXPECT_EQ(result.Target, "B[4]");
    EXPECT_EQ(t.context.Store.Vects[1].Elem[4], 1.5L);

    // i-1 gives row 2. The blank after the comma is not kept in the reported target.
    result = ExecuteAssignment(t.context, Q("M[i-1, 3] := 7"));
    ASSERT_TRUE(result.Ok);
    EXPECT_EQ(result.Target, "M[2,3]");
    EXPECT_EQ(t.context.Store.Matrs[1].Elem[2][3], 7);
    EXPECT_TRUE(t.sink.messages.empty());
}

// Texts from scheme files and from the dialog's own fields may lack the blanks around ":=".
TEST(ExecuteAssignment, SplitsAtTheSignWhateverTheBlanks)
{
    const struct {
        const char* text;
        const char* target;
        Real value;
    } cases[] = {
        {"Z := Y+i", "Z", 4.5L}, {"Z:=Y+i", "Z", 4.5L}, {"Z :=Y+1", "Z", 2.5L},
        {"Z:= 1", "Z", 1},       {"  Z  :=  2  ", "Z", 2}, {"B[i]:=Y", "B[3]", 1.5L},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Trainer t;
        const AssignResult result = ExecuteAssignment(t.context, Q(c.text));
        ASSERT_TRUE(result.Ok) << t.sink.single().toStdString();
        EXPECT_EQ(result.Target, Q(c.target));
        EXPECT_EQ(result.Value, c.value);
    }
    // «ZZ:= 1» names ZZ, which is not declared: it never falls back on Z.
    Trainer t;
    // A known value in Z, so that a store made under the shorter name would be seen at the end.
    t.Var("Z").Value = 7;
    EXPECT_FALSE(ExecuteAssignment(t.context, Q("ZZ:= 1")).Ok);
    EXPECT_EQ(t.sink.single(), Q("Ошибка !\r\rНет описания переменной\rс именем ZZ."));
    EXPECT_EQ(t.Var("Z").Value, 7);
}

// A target longer than a name may be is cut to its first 8 characters after a warning, every time
// the assignment is executed; a name that keeps the rule is found as written.
TEST(ExecuteAssignment, ALongTargetWarnsAtEveryExecution)
{
    // Counter12 has nine characters and is declared as Counter1. Counter123 is cut to the same
    // eight characters, so the assignment finds that variable.
    Trainer t;
    DeclareVariables(Q("Цел Counter12"), t.context.Store, t.sink);
    ASSERT_EQ(t.sink.messages.size(), 1u);  // the declaration's own warning: the name is Counter1
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        // Cleared on each pass, so the count of one below belongs to this execution and not to the
        // declaration or the pass before.
        t.sink.clear();
        // The pass number is part of the expression, so the value is 6 and then 7, and the second
        // store cannot be mistaken for the first.
        const AssignResult result = ExecuteAssignment(t.context, Q("Counter123 := 5 + ") + QString::number(pass));
        ASSERT_TRUE(result.Ok);
        EXPECT_EQ(result.Target, "Counter1");
        EXPECT_EQ(t.Var("Counter1").Value, 5 + pass);
        ASSERT_EQ(t.sink.messages.size(), 1u);
        EXPECT_EQ(t.sink.messages.front().kind, MessageKind::Warning);
    }
    t.sink.clear();
    EXPECT_TRUE(ExecuteAssignment(t.context, Q("Counter1 := 9")).Ok);
    EXPECT_EQ(t.Var("Counter1").Value, 9);
    EXPECT_TRUE(t.sink.messages.empty());
}

// X is declared as an integer, yet the store holds 2.5 after 5/2. Rounding happens when the output
// line is formatted, and a half goes to the even neighbour: 2.5 prints as 2 and 3.5 as 4.
TEST(ExecuteAssignment, AnIntegerVariableKeepsTheFractionUntilOutput)
{
    Trainer t;
    const AssignResult result = ExecuteAssignment(t.context, Q("X := 5/2"));
    ASSERT_TRUE(result.Ok);
    EXPECT_EQ(t.Var("X").Value, 2.5L);
    EXPECT_EQ(FormatGeneral(result.Value, 8), "2.5");
    // The list item is built by hand from the variable's number in the store, since no list text
    // is analysed here.
    const InOutElem x{ItemVar, std::uint8_t(FindVar(t.context.Store.Vars, t.context.Store.VarCount, u"X")), {}, {}};
    EXPECT_EQ(FormatOutputItem(t.context, x), "X = 2");
    t.Var("X").Value = 3.5L;
    EXPECT_EQ(FormatOutputItem(t.context, x), "X = 4");
}

// A faulty assignment and what must be reported for it. The target stays empty when the fault is
// found in the target or when the expression is missing; it is named once the expression itself
// has failed to translate or evaluate.
struct AssignFault {
    const char* text;
    const char* message;  // "" when the box is another routine's (translator, run time)
    const char* target = "";  // named after a fault of the expression, with the value it kept
    Real kept = 0;
};

// Makes a separate test of each text, so one failing text does not hide the others and every text
// starts with a fresh trainer.
class ExecuteAssignmentFaults : public testing::TestWithParam<AssignFault> {};

// A fault shows exactly one box and leaves the store alone, whichever stage finds it.
TEST_P(ExecuteAssignmentFaults, OneBoxAndNothingStored)
{
    Trainer t;
    // Z has no value in the declared store. Giving it 1 makes the check for an unchanged value
    // meaningful and provides the kept value for the faults that name Z.
    t.Var("Z").Value = 1;
    const AssignResult result = ExecuteAssignment(t.context, Q(GetParam().text));
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Target, Q(GetParam().target));
    // The value is compared just where a target is named; without one there is no variable it
    // could belong to.
    if (!result.Target.isEmpty()) {
        EXPECT_EQ(result.Value, GetParam().kept);
    }
    ASSERT_EQ(t.sink.messages.size(), 1u);
    // For a box of another routine the count above is enough, so its wording can change without
    // touching these cases.
    if (*GetParam().message) {
        EXPECT_EQ(t.sink.single(), Q(GetParam().message));
    }
    // Both possible targets are checked after every text: Z still holds the 1 set above and B[4]
    // the 40 it was given by the fixture.
    EXPECT_EQ(t.Var("Z").Value, 1);
    EXPECT_EQ(t.context.Store.Vects[1].Elem[4], 40);
}

// The texts go from faults of the sign and the target to faults of the expression. In the last
// three the target is already resolved, so the result names it with its old value: 1 for Z, 40 for
// B[4].
INSTANTIATE_TEST_SUITE_P(Texts, ExecuteAssignmentFaults, testing::Values(
    AssignFault{"  ", "Ошибка!\r\rНе задан оператор присваивания."},
    AssignFault{"Z = 5", "Ошибка!\r\rНе задано имя переменной."},
    // A colon without "=" right after it, or at the very end, is no assignment sign.
    AssignFault{"Z: =5", "Ошибка!\r\rНе задано имя переменной."},
    AssignFault{"Z :", "Ошибка!\r\rНе задано имя переменной."},
    AssignFault{"Q := 1", "Ошибка !\r\rНет описания переменной\rс именем Q."},
    AssignFault{"Б := 1", "Ошибка!\r\rСтрока  Б  не является\rименем переменной (русская буква Б)."},
    AssignFault{"Z := ", "Ошибка!\r\rНе задано арифметическое выражение\rв операторе присваивания."},
    AssignFault{"B[17] := 1", "Ошибка !\r\rЗначение индекса массива = 17\rвне допустимых пределов [1..16]."},
    AssignFault{"C[1] := 1", "Ошибка !\r\rНет описания массива с именем C."},
    AssignFault{"Z := 1/0", "", "Z", 1},
    AssignFault{"Z := Y+", "", "Z", 1},
    AssignFault{"B[4] := U", "", "B[4]", 40}));

// With Y = 1.5 and i = 3 the fork «Y > i» is false and the loop condition «i = 3» is true. A false
// condition is not a fault: Failed() tells the two apart.
TEST(Conditions, ValueAndRenderedText)
{
    Trainer t;
    const LogicResult fork = EvaluateForkCondition(t.context, Q("Y > i"));
    ASSERT_FALSE(fork.Failed());
    EXPECT_FALSE(fork.Truth);
    EXPECT_FALSE(fork.Rendered.isEmpty());
    const LogicResult loop = EvaluateLoopCondition(t.context, Q("i = 3"));
    ASSERT_FALSE(loop.Failed());
    EXPECT_TRUE(loop.Truth);
    EXPECT_TRUE(loop.Rendered.contains("3"));
    EXPECT_TRUE(t.sink.messages.empty());
}

// A run nobody watches renders nothing, but the truth and the loop parameter stay the same.
TEST(Conditions, UnwatchedRunRendersNothing)
{
    Trainer t;
    // The switch lies in the evaluation state of the context, so it acts on fork conditions and
    // for-loop passes alike.
    t.context.Eval.RenderConditions = false;
    const LogicResult fork = EvaluateForkCondition(t.context, Q("i = 3"));
    ASSERT_FALSE(fork.Failed());
    EXPECT_TRUE(fork.Truth);
    EXPECT_TRUE(fork.Rendered.isEmpty());

    const LoopHead head = ParseLoopHead(t.context, Q("3;Cycle1;k;1;16;1"));
    // The previous block is an assignment, so the loop starts: k becomes 1, and 1 <= 16 is true
    // although the comparison is not written out.
    const ForLoopPass pass = StepForLoop(t.context, head, BkAssign, QString());
    ASSERT_TRUE(pass.Ok);
    EXPECT_EQ(pass.ParamValue, 1);
    EXPECT_TRUE(pass.Truth);
    EXPECT_TRUE(pass.Rendered.isEmpty());
    EXPECT_TRUE(t.sink.messages.empty());
}

// An empty condition is reported in the words of the block it belongs to, a blank counting as
// empty. The other two faults differ in kind: Syntax when the text does not translate, RunTime
// when the evaluation fails.
TEST(Conditions, EmptyTextsAndFaults)
{
    Trainer t;
    EXPECT_TRUE(EvaluateForkCondition(t.context, " ").Failed());
    EXPECT_EQ(t.sink.single(), Q("Ошибка!\r\rНе задано логическое выражение\rв операторе ветвления."));
    t.sink.clear();
    EXPECT_TRUE(EvaluateLoopCondition(t.context, "").Failed());
    EXPECT_EQ(t.sink.single(), Q("Ошибка!\r\rНе задано условие завершения\rв операторе цикла."));

    // A text that does not translate says so and renders nothing.
    t.sink.clear();
    const LogicResult syntax = EvaluateForkCondition(t.context, Q("Y >"));
    EXPECT_EQ(syntax.Fault, EvalFault::Syntax);
    EXPECT_EQ(t.sink.messages.size(), 1u);
    EXPECT_TRUE(syntax.Rendered.isEmpty());
    // A run-time fault gives false.
    const LogicResult runTime = EvaluateForkCondition(t.context, Q("Y / 0 > 1"));
    EXPECT_EQ(runTime.Fault, EvalFault::RunTime);
    EXPECT_FALSE(runTime.Truth);
}

// Runs one pass of a loop over k from 1. The head is parsed anew each time, so the count goes on
// from the value of k in the store, and the previous block with its loop name decides between
// starting and stepping.
struct ForLoop : Trainer {
    ForLoopPass Pass(int prevKind, const char* lastLoopName, const char* step = "1", const char* to = "16")
    {
        const LoopHead head = ParseLoopHead(context, Q("3;Cycle1;k;1;") + Q(to) + ";" + Q(step));
        return StepForLoop(context, head, prevKind, Q(lastLoopName));
    }
};

// A pass steps when the previous block is a loop end carrying this loop's own name; otherwise it
// sets k to the start value. In both cases the end value is then compared and the comparison
// rendered with the new k.
TEST(StepForLoop, StartsFromAboveAndStepsFromItsOwnEnd)
{
    ForLoop f;
    ForLoopPass pass = f.Pass(BkAssign, "");
    ASSERT_TRUE(pass.Ok);
    EXPECT_EQ(f.Var("k").Value, 1);
    EXPECT_EQ(pass.ParamValue, 1);
    EXPECT_TRUE(pass.Truth);
    EXPECT_EQ(pass.Rendered, "1 <= 16");

    pass = f.Pass(BkLoopEnd, "Cycle1");
    ASSERT_TRUE(pass.Ok);
    EXPECT_EQ(f.Var("k").Value, 2);
    EXPECT_EQ(pass.Rendered, "2 <= 16");

    // The end of another loop starts this one again.
    ASSERT_TRUE(f.Pass(BkLoopEnd, "Cycle2").Ok);
    EXPECT_EQ(f.Var("k").Value, 1);

    // One step from 16 gives 17, and the condition 17 <= 16 is false. The pass is still Ok: a
    // finished loop is told by Truth, not by a fault.
    f.Var("k").Value = 16;
    pass = f.Pass(BkLoopEnd, "Cycle1");
    ASSERT_TRUE(pass.Ok);
    EXPECT_FALSE(pass.Truth);
    EXPECT_EQ(pass.Rendered, "17 <= 16");

    // A real step makes the integer parameter fractional; no rounding.
    f.Var("k").Value = 1;
    // 1 + 0.5 is kept as 1.5 in k, as an assignment would keep it.
    ASSERT_TRUE(f.Pass(BkLoopEnd, "Cycle1", "0.5").Ok);
    EXPECT_EQ(f.Var("k").Value, 1.5L);
    EXPECT_TRUE(f.sink.messages.empty());
}

// The parts are checked in order, and the pass tells how far it came. Before the parameter is
// accepted there is nothing to report; after that ParamValue is what k holds at the moment of the
// fault.
TEST(StepForLoop, Faults)
{
    struct Case {
        const char* param;
        const char* from;
        const char* to;
        const char* step;
        int prevKind;
        const char* message;
        bool found = true;  // the parameter passed its check: the pass says what it holds
        // k has no value at first, so a fault in the start or the step leaves it undefined. In the
        // last case the start 1 has already been stored when the missing end value is found, so 1
        // is kept.
        Real kept = UndefValue;
    } cases[] = {
        {"Y", "1", "2", "1", BkAssign, "Ошибка !\r\rПараметр цикла должен быть\rпеременной целого типа.", false},
        {" ", "1", "2", "1", BkAssign, "Ошибка!\r\rНе задано имя параметра цикла.", false},
        {"q", "1", "2", "1", BkAssign, "Ошибка !\r\rНет описания переменной\rс именем q.", false},
        {"k", "", "2", "1", BkAssign, "Ошибка!\r\rНе задано начальное значение\rпараметра цикла."},
        {"k", "1", "2", " ", BkLoopEnd, "Ошибка!\r\rНе задан шаг параметра цикла."},
        {"k", "1", "", "1", BkAssign, "Ошибка!\r\rНе задано конечное значение\rпараметра цикла.", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Trainer t;
        // The head is filled in by hand, so blank fields reach StepForLoop exactly as the case
        // gives them.
        LoopHead head;
        head.LoopKind = LoopFor;
        head.LoopName = "C";
        head.LoopParam = Q(c.param);
        head.LoopFrom = Q(c.from);
        head.LoopTo = Q(c.to);
        head.LoopStep = Q(c.step);
        // The last loop name matches the head. With BkLoopEnd as previous block this is a step,
        // which is how the case with a blank step comes to need it; the other cases are starts.
        const ForLoopPass pass = StepForLoop(t.context, head, c.prevKind, "C");
        EXPECT_FALSE(pass.Ok);
        EXPECT_FALSE(pass.Truth);
        EXPECT_EQ(t.sink.single(), Q(c.message));
        EXPECT_EQ(pass.ParameterFound, c.found);
        if (c.found) {
            EXPECT_EQ(pass.ParamValue, c.kept);
        }
    }
}

// The dialogs check the parts of a block as the executor does, without running them: a text that
// would fail only when evaluated passes, a text that does not translate fails with its box.
TEST(DialogChecks, TranslateWithTheExecutorsMessagesWithoutEvaluating)
{
    // A division by zero and the index 17 of a table that ends at 16 both pass, because they
    // translate. LoopParameter and CalledProcedure give a number, with 0 for failure, so their
    // lambdas turn it into a yes or no.
    const struct {
        std::function<bool(TrainerContext&)> check;
        const char* message;  // nullptr: passes
    } cases[] = {
        {[](TrainerContext& c) { return ForkConditionTranslates(c, Q("Y / 0 > X")); }, nullptr},
        {[](TrainerContext& c) { return ForkConditionTranslates(c, " "); },
         "Ошибка!\r\rНе задано логическое выражение\rв операторе ветвления."},
        {[](TrainerContext& c) { return LoopConditionTranslates(c, ""); },
         "Ошибка!\r\rНе задано условие завершения\rв операторе цикла."},
        {[](TrainerContext& c) { return ForLoopFieldTranslates(c, ForLoopField::Start, Q("B[17] + 1")); }, nullptr},
        {[](TrainerContext& c) { return ForLoopFieldTranslates(c, ForLoopField::Step, ""); },
         "Ошибка!\r\rНе задан шаг параметра цикла."},
        {[](TrainerContext& c) { return LoopParameter(c, "k") == 2; }, nullptr},
        {[](TrainerContext& c) { return LoopParameter(c, "Y") != 0; },
         "Ошибка !\r\rПараметр цикла должен быть\rпеременной целого типа."},
        {[](TrainerContext& c) { return CalledProcedure(c, "Max") != 0; },
         "Ошибка!\r\rОтсутствует процедура с именем Max."},
    };
    for (const auto& c : cases) {
        Trainer t;
        // The expected answer follows from the message: a case without one must pass and leave the
        // sink empty.
        EXPECT_EQ(c.check(t.context), c.message == nullptr) << (c.message ? c.message : "passes");
        EXPECT_EQ(t.sink.single(), c.message ? Q(c.message) : QString());
    }
    Trainer t;
    EXPECT_FALSE(LoopConditionTranslates(t.context, Q("X >")));
    EXPECT_EQ(t.sink.messages.size(), 1u);  // the translator's box
}

TEST(FormatOutputItem, LinesOfVariablesAndElements)
{
    Trainer t;
    // An index is not evaluated while the list is analysed, so B[17] becomes an item like the
    // others and fails when its line is formatted. Items are numbered from 1.
    const std::optional<ItemList> items = AnalyseIOList(t.context, Q("Y, B[i], Z, B[17], B, M[1,1]"));
    ASSERT_TRUE(items);
    const InOutList& list = items->List;
    ASSERT_EQ(list.Count, 6);
    EXPECT_EQ(FormatOutputItem(t.context, list.Items[1]), "Y = 1.5");
    EXPECT_EQ(FormatOutputItem(t.context, list.Items[2]), "B[3] = 30");
    EXPECT_TRUE(t.sink.messages.empty());

    // An undefined value still gives the start of the line, with the name and the sign, besides
    // its box. An element outside the table gives an empty line instead.
    EXPECT_EQ(FormatOutputItem(t.context, list.Items[3]), "Z = ");
    EXPECT_EQ(t.sink.single(), Q("Ошибка!\r\rНе определено значение переменной Z."));
    t.sink.clear();
    EXPECT_EQ(FormatOutputItem(t.context, list.Items[4]), "");
    EXPECT_EQ(t.sink.messages.size(), 1u);
    t.sink.clear();
    EXPECT_EQ(FormatOutputItem(t.context, list.Items[5]), "");
    EXPECT_EQ(FormatOutputItem(t.context, list.Items[6]), "M[1,1] = ");
    EXPECT_EQ(t.sink.single(), Q("Ошибка!\r\rНе определено значение переменной M[1,1]."));
}

// A list of items names places in the store, so a bare number is refused with one box. The input
// list of a call does accept constants.
TEST(AnalyseIOList, ConstantsAreNotItems)
{
    Trainer t;
    EXPECT_FALSE(AnalyseIOList(t.context, "5"));
    EXPECT_EQ(t.sink.messages.size(), 1u);
}

// A trainer whose scheme knows two procedures by name, enough for a call to be resolved. The table
// is filled from 1, which leaves 0 free to mean that no procedure was found.
struct CallBlock : Trainer {
    CallBlock()
    {
        context.Scheme.ProcTable[1].Name = "Max";
        context.Scheme.ProcTable[2].Name = "Sum";
        context.Scheme.ProcCount = 2;
    }
};

// The answer is the procedure's place in the table, and the actual lists are left in the context's
// Call.
TEST(AnalyseCall, NumberAndActualLists)
{
    CallBlock c;
    EXPECT_EQ(AnalyseCall(c.context, Q("Sum(Вход: Цел 16, i; Вещ M, 2.5; Выход: Цел k; Вещ Z)")), 2);
    const ItemList& in = c.context.Call.ActualIn;
    // Both typed groups run into one list: 16, i, M and 2.5 are items 1 to 4. For a constant,
    // Number is its place in the list's own Consts, which is how item 4 leads to 2.5.
    ASSERT_EQ(in.List.Count, 4);
    EXPECT_EQ(in.List.Items[1].Kind, ItemConst);
    EXPECT_EQ(in.Consts.Values[in.List.Items[4].Number], 2.5L);
    EXPECT_EQ(in.List.Items[3].Kind, ItemMatrix);
    EXPECT_EQ(c.context.Call.ActualOut.List.Count, 2);

    // The second call uses the same context. Its missing input list must leave the count at 0 and
    // not the four items of the call before.
    EXPECT_EQ(AnalyseCall(c.context, Q("Max(Выход: Вещ Z)")), 1);
    EXPECT_EQ(c.context.Call.ActualIn.List.Count, 0);
    EXPECT_EQ(c.context.Call.ActualOut.List.Count, 1);
}

TEST(AnalyseCall, Faults)
{
    CallBlock c;
    // Names are compared with regard to case, so sum does not find Sum.
    EXPECT_FALSE(AnalyseCall(c.context, Q("sum(Вход: Цел 1)")));
    EXPECT_EQ(c.sink.single(), Q("Ошибка!\r\rОтсутствует процедура с именем sum."));
    c.sink.clear();
    // Outputs are never constants; a fault in either list fails the call.
    EXPECT_FALSE(AnalyseCall(c.context, Q("Sum(Вход: Цел 1; Выход: Цел 2)")));
    EXPECT_EQ(c.sink.messages.size(), 1u);
    c.sink.clear();
    // The undeclared q spoils the input list, yet the output list is analysed as well and holds
    // its one item.
    EXPECT_FALSE(AnalyseCall(c.context, Q("Sum(Вход: Цел q; Выход: Цел k)")));
    EXPECT_EQ(c.sink.messages.size(), 1u);
    EXPECT_EQ(c.context.Call.ActualOut.List.Count, 1);
}

}  // namespace
