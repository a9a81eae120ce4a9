// The advance and execution over small schemes: empty places, the three loop kinds, for-loop
// steps, loops in a row and nested, faults in the middle of a run, schemes that break the layout
// rules, procedure calls, run to the end and abort.

#include "executor_fixture.h"

#include <set>

namespace {

const char* const IntXYS = "Цел X, Y, S, k, i;";

// One column: begin, the declaration of X, Y, S, k, i, the given rows, end. Rows are numbered from 3.
Rows Column(const Rows& body)
{
    // A body of n rows puts the end block on row n + 3.
    return Rows{Cell(1), Cell(7, IntXYS)} + body + Rows{Cell(2)};
}

// One scheme body with the state it must leave behind. Variables missing from `values` are not
// checked.
struct LoopCase {
    const char* name;
    // Goes through Column, so its first cell is row 3 and the row numbers below count from there.
    Rows body;
    // The expected values after the run; "-" for undefined.
    std::map<std::string, Real> values;
    std::set<int> neverExecuted;  // rows the run must not stop on
};

class SmallSchemes : public testing::TestWithParam<LoopCase> {};

// Steps through the whole scheme one command at a time, noting the row current after each, then
// compares variables and rows with the case.
TEST_P(SmallSchemes, RunToTheEnd)
{
    Session s;
    s.Load(Column(GetParam().body));
    s.exec.RunProgram();
    std::set<int> visited;
    while (s.ctx.Flags.RunActive && visited.size() < 100000) {
        s.exec.NextBlockCommand();
        visited.insert(s.ctx.Scheme.CurRow);
        // A loop that never ends keeps adding events while its rows repeat, so the length of the
        // log is what stops the test.
        ASSERT_LT(s.view.calls.size(), 200000) << "the run does not end";
    }
    EXPECT_TRUE(s.sink.messages.empty()) << s.Messages().join("|").toStdString();
    for (const auto& [name, value] : GetParam().values) {
        SCOPED_TRACE(name);
        // UndefValue in the table stands for "must be undefined" and is checked through IsDefined
        // rather than by comparing numbers.
        if (value == UndefValue)
            EXPECT_FALSE(IsDefined(s.Var(name.c_str())));
        else
            EXPECT_EQ(s.Var(name.c_str()), value);
    }
    for (int row : GetParam().neverExecuted)
        EXPECT_FALSE(visited.count(row)) << "row " << row;
}

// A for loop leaves its parameter at the first value that fails the test: in ForCountsUp k runs 1,
// 2, 3, 4, S becomes 10 and k stays 5. The test is "parameter <= end" whatever the sign of the
// step, so from 5 to 1 the body is skipped even with step -1. TwoForLoopsInARow gives 3 * 1 + 2 *
// 10 = 23, NestedLoops 3 * 2 = 6. In WhileInsideFor the inner loop runs i times, so S is 1 + 2 =
// 3. UntilRunsTheBodyFirst reaches 11 because its condition is tested only after the body.
INSTANTIATE_TEST_SUITE_P(Table, SmallSchemes, testing::Values(
    LoopCase{"EmptyPlacesCrossed",
             {Cell(10), Cell(10), Cell(5, "X := 1")},
             {{"X", 1}}, {3, 4}},
    LoopCase{"WhileSkipped",
             {Cell(5, "X := 5"), Cell(15, "1;C;X < 3", 0, 1), Cell(5, "Y := 1", 0, 1), Cell(16, "1;C;X < 3", 0, 1),
              Cell(5, "S := 7")},
             {{"Y", UndefValue}, {"S", 7}}, {5, 6}},
    LoopCase{"WhileCounts",
             {Cell(5, "X := 0"), Cell(15, "1;C;X < 3", 0, 1), Cell(5, "X := X + 1", 0, 1), Cell(16, "1;C;X < 3", 0, 1)},
             {{"X", 3}}, {}},
    LoopCase{"UntilRunsTheBodyFirst",
             {Cell(5, "X := 10"), Cell(15, "2;C;X >= 3", 0, 1), Cell(5, "X := X + 1", 0, 1),
              Cell(16, "2;C;X >= 3", 0, 1)},
             {{"X", 11}}, {}},
    LoopCase{"UntilCounts",
             {Cell(5, "X := 0"), Cell(15, "2;C;X >= 3", 0, 1), Cell(5, "X := X + 1", 0, 1),
              Cell(16, "2;C;X >= 3", 0, 1)},
             {{"X", 3}}, {}},
    LoopCase{"ForCountsUp",
             {Cell(5, "S := 0"), Cell(15, "3;C;k;1;4;1", 0, 1), Cell(5, "S := S + k", 0, 1), Cell(16, "3;C;k;1;4;1", 0, 1)},
             {{"S", 10}, {"k", 5}}, {}},
    LoopCase{"ForStartAboveEnd",
             {Cell(5, "S := 0"), Cell(15, "3;C;k;5;1;1", 0, 1), Cell(5, "S := S + k", 0, 1), Cell(16, "3;C;k;5;1;1", 0, 1)},
             {{"S", 0}, {"k", 5}}, {5, 6}},
    LoopCase{"ForNegativeStepFromAbove",
             {Cell(5, "S := 0"), Cell(15, "3;C;k;5;1;-1", 0, 1), Cell(5, "S := S + k", 0, 1), Cell(16, "3;C;k;5;1;-1", 0, 1)},
             {{"S", 0}, {"k", 5}}, {5, 6}},
    LoopCase{"TwoForLoopsInARow",
             {Cell(5, "S := 0"), Cell(15, "3;C1;k;1;3;1", 0, 1), Cell(5, "S := S + 1", 0, 1), Cell(16, "3;C1;k;1;3;1", 0, 1),
              Cell(15, "3;C2;k;1;2;1", 0, 1), Cell(5, "S := S + 10", 0, 1), Cell(16, "3;C2;k;1;2;1", 0, 1)},
             {{"S", 23}, {"k", 3}}, {}},
    LoopCase{"NestedLoops",
             {Cell(5, "S := 0"), Cell(15, "3;Out;i;1;3;1", 0, 1), Cell(15, "3;In;k;1;2;1", 0, 2), Cell(5, "S := S + 1", 0, 2),
              Cell(16, "3;In;k;1;2;1", 0, 2), Cell(16, "3;Out;i;1;3;1", 0, 1)},
             {{"S", 6}, {"i", 4}, {"k", 3}}, {}},
    LoopCase{"WhileInsideFor",
             {Cell(5, "S := 0"), Cell(15, "3;Out;i;1;2;1", 0, 1), Cell(5, "X := 0", 0, 1), Cell(15, "1;In;X < i", 0, 2),
              Cell(5, "X := X + 1", 0, 2), Cell(5, "S := S + 1", 0, 2), Cell(16, "1;In;X < i", 0, 2),
              Cell(16, "3;Out;i;1;2;1", 0, 1)},
             {{"S", 3}, {"i", 3}}, {}}),
    [](const testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

// Places stand on rows 3 and 4, so a single step must carry the run from the declaration on row 2
// to the assignment on row 5.
TEST(Advance, EmptyPlacesShowOnlyTheBlockReached)
{
    Session s;
    s.Load(Column({Cell(10), Cell(10), Cell(5, "X := 1")}));
    s.exec.RunProgram();
    s.exec.NextBlockCommand();
    // The log is emptied after the step onto the declaration, so that only the crossing is
    // examined.
    s.view.calls.clear();
    s.exec.NextBlockCommand();
    EXPECT_EQ(s.Cur(), std::make_pair(5, 1));
    EXPECT_EQ(s.view.Calls("block"), QStringList({"5,1"}));
    EXPECT_EQ(s.view.Calls("step"), QStringList({"7 X|"}));
    EXPECT_EQ(s.ctx.Scheme.Blocks(5, 1).Kind, BkAssign);
    // The previous kind follows the places crossed: it is that of row 4, not of the declaration
    // where the step began.
    EXPECT_EQ(s.exec.state().PrevKind, BkPlace);
}

// The executor keeps the loop-head text it split last: a loop whose text was changed after a run
// must run by its new text, kind and condition alike.
TEST(Advance, ALoopWhoseTextChangedRunsByTheNewText)
{
    Session s;
    s.Load(Column({Cell(5, "X := 0"), Cell(15, "1;C;X < 3", 0, 1), Cell(5, "X := X + 1", 0, 1),
                   Cell(16, "1;C;X < 3", 0, 1)}));
    // The first run makes the executor split and keep the old text; without it the later runs
    // would prove nothing about a stale copy.
    s.exec.RunProgram();
    s.StepToEnd();
    ASSERT_EQ(s.Var("X"), 3);
    for (const char* text : {"1;C;X < 5", "2;C;X >= 2"}) {
        SCOPED_TRACE(text);
        // The head on row 4 and the loop end on row 6 carry the same text, so both are changed
        // together.
        s.ctx.Scheme.Blocks(4, 1).Text = s.ctx.Scheme.Blocks(6, 1).Text = Q(text);
        s.exec.RunProgram();
        s.StepToEnd();
        // The while loop stops at 5 and the until loop at 2; the old text would give 3 both times.
        EXPECT_EQ(s.Var("X"), text[0] == '1' ? 5 : 2);
        EXPECT_EQ(s.exec.state().Loop.LoopKind, text[0] - '0');
        // Skips the four characters "1;C;" to reach the condition.
        EXPECT_EQ(s.exec.state().Loop.LoopCond, Q(text + 4));
    }
    EXPECT_TRUE(s.sink.messages.empty()) << s.Messages().join("|").toStdString();
}

// Follows the first arrival at a for head. The explanation names the parameter, "k <= 2", while
// the trace puts its value in, "1 <= 2".
TEST(Advance, ForLoopTraceAndExplanation)
{
    Session s;
    s.Load(Column({Cell(15, "3;C;k;1;2;1", 0, 1), Cell(16, "3;C;k;1;2;1", 0, 1)}));
    s.exec.RunProgram();
    s.exec.NextBlockCommand();
    // The first step reached the declaration; this one executes the head on row 3.
    s.exec.NextBlockCommand();
    EXPECT_EQ(s.view.Calls("step").back(), Q("17 k <= 2|C"));
    // Row 3: the parameter, the test under it and its mark.
    EXPECT_EQ(s.view.Calls("trace"), QStringList({"3/parameter value k = 1", "3/loopCondition true 1 <= 2",
                                                  Q("3/loopMark true - Истина")}));
    // Guidance for a loop head that holds, added to what is shown; a head that is false gives 43,
    // as in FailedSteps.
    EXPECT_EQ(s.view.Calls("help").back(), "42 +");
}

// With step -1 the parameter goes 1, 0, -1 and so on, and always stays below the end value 4.
TEST(Advance, ForLoopWithANegativeStepFromBelowNeverEnds)
{
    Session s;
    s.Load(Column({Cell(15, "3;C;k;1;4;-1", 0, 1), Cell(16, "3;C;k;1;4;-1", 0, 1)}));
    s.exec.RunProgram();
    // A lap has two blocks, the head and the loop end, so 200 steps allow about 99 laps and bring
    // k well below -90.
    for (int step = 0; step < 200; ++step)
        s.exec.NextBlockCommand();
    EXPECT_TRUE(s.ctx.Flags.RunActive);
    EXPECT_LT(s.Var("k"), -90);
    // The run to the end stays abortable.
    int events = 0;
    // Called from within ToEndCommand, so the abort arrives in the middle of the run, as a click
    // would.
    s.view.onEvents = [&] {
        if (++events == 50)
            s.exec.AbortCommand();
    };
    s.exec.ToEndCommand();
    // Exactly 50: after the abort the run must not process events again.
    EXPECT_EQ(events, 50);
    EXPECT_FALSE(s.ctx.Flags.RunActive);
    // Row 0, column 0 means that no block is current.
    EXPECT_EQ(s.Cur(), std::make_pair(0, 0));
    EXPECT_EQ(s.view.Calls("help").back(), "28");
    EXPECT_TRUE(s.view.LastControls().RunBtn.Enabled);
    EXPECT_FALSE(s.view.LastControls().AbortBtn.Enabled);
}

// The condition 1 = 1 always holds, so only StopForClose, called while events are processed, can
// make ToEndCommand return.
TEST(Advance, ClosingTheWindowEndsARunToTheEnd)
{
    Session s;
    s.Load(Column({Cell(15, "1;C;1 = 1", 0, 1), Cell(16, "1;C;1 = 1", 0, 1)}));
    s.exec.RunProgram();
    int events = 0;
    s.view.onEvents = [&] {
        if (++events == 10)
            s.exec.StopForClose();
    };
    s.exec.ToEndCommand();
    EXPECT_EQ(events, 10);
    EXPECT_FALSE(s.ctx.Flags.RunActive);
}

// Schemes that break the layout rules end the run with one message instead of leaving the grid.
struct BrokenCase {
    const char* name;
    // The whole scheme, not a body for Column, so that a case can leave out the end block or other
    // required cells.
    Rows rows;
};

class BrokenSchemes : public testing::TestWithParam<BrokenCase> {};

// The run must end by itself well within 1000 steps, with one message, no current block and the
// same guidance, 28, as after an abort.
TEST_P(BrokenSchemes, EndTheRunWithOneMessage)
{
    Session s;
    s.Load(GetParam().rows);
    s.exec.RunProgram();
    s.StepToEnd(1000);
    EXPECT_FALSE(s.ctx.Flags.RunActive);
    // Stops the test here if the count is wrong, because the next check reads the one message.
    ASSERT_EQ(s.sink.messages.size(), 1u) << s.Messages().join("|").toStdString();
    EXPECT_EQ(s.sink.single(), Q(BrokenSchemeMessage));
    EXPECT_EQ(s.view.Calls("help").back(), "28");
    EXPECT_EQ(s.Cur(), std::make_pair(0, 0));
}

// The condition 1 > 2 is false, which sends the advance the long way round. In ForkWithoutCorner
// it goes right and meets a blank cell instead of a corner; in WhileWithoutEnd it looks for the
// missing loop end. TurnLeftFromTheFirstColumn would lead to column 0, and NoEndBlock to a row
// below the last. In LoopEndOfNoKind the letter x stands where the kind digit belongs.
INSTANTIATE_TEST_SUITE_P(Table, BrokenSchemes, testing::Values(
    BrokenCase{"NoEndBlock", {Cell(1), Cell(7, IntXYS), Cell(5, "X := 1")}},
    BrokenCase{"BlankCellBelow", {Cell(1), Cell(7, IntXYS), Cell(0), Cell(2)}},
    BrokenCase{"ForkWithoutCorner", {Cell(1) + Cell(0), Cell(7, IntXYS) + Cell(0), Cell(11, "1 > 2") + Cell(0),
                                     Cell(5, "X := 1") + Cell(0), Cell(2) + Cell(0)}},
    BrokenCase{"TurnLeftFromTheFirstColumn", {Cell(1), Cell(7, IntXYS), Cell(5, "X := 1", 2), Cell(2)}},
    BrokenCase{"WhileWithoutEnd", {Cell(1), Cell(7, IntXYS), Cell(15, "1;C;1 > 2", 0, 1), Cell(5, "X := 1", 0, 1),
                                   Cell(2)}},
    BrokenCase{"EndWithoutHead", {Cell(1), Cell(7, IntXYS), Cell(5, "X := 1", 0, 1), Cell(16, "1;C;1 > 2", 0, 1),
                                  Cell(2)}},
    BrokenCase{"HeadOnTheLastRow", {Cell(1), Cell(15, "1;C;1 > 2", 0, 1)}},
    BrokenCase{"LoopEndOfNoKind", {Cell(1), Cell(15, "x;C", 0, 1), Cell(16, "x;C", 0, 1), Cell(2)}},
    BrokenCase{"PassCellReached", {Cell(1), Cell(14), Cell(2)}}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

// Five faulty and sound blocks in one run, rows 3 to 7. Each fault adds one message to the count,
// and the following block is still executed.
TEST(Faults, EachShowsOneMessageAndTheRunGoesOn)
{
    Session s;
    s.Load(Column({Cell(5, "X := 1/0"), Cell(5, "Y := S + 1"), Cell(5, "X := "), Cell(5, "S := 4"), Cell(4, "S, Y")}));
    s.exec.RunProgram();
    s.exec.NextBlockCommand();
    s.exec.NextBlockCommand();  // X := 1/0
    EXPECT_EQ(s.sink.messages.size(), 1u);
    // X never had a value, so its name stands alone.
    EXPECT_EQ(s.view.Band(3), QStringList({"X = "}));
    EXPECT_EQ(s.view.Calls("step").back(), Q("7 X|"));
    s.exec.NextBlockCommand();  // S is undefined
    EXPECT_EQ(s.sink.messages.size(), 2u);
    s.exec.NextBlockCommand();  // no expression
    EXPECT_EQ(s.sink.messages.size(), 3u);
    // An assignment without an expression leaves no trace line at all, unlike one whose expression
    // fails.
    EXPECT_TRUE(s.view.Band(5).isEmpty());
    s.StepToEnd();
    EXPECT_EQ(s.sink.messages.size(), 4u);  // the output of the undefined Y
    EXPECT_EQ(s.sink.messages.back().text, Q("Ошибка!\r\rНе определено значение переменной Y."));
    // Y is still undefined because its assignment on row 4 failed; the output shows the defined S
    // beside it.
    EXPECT_EQ(s.view.Band(7), QStringList({"S = 4", "Y = "}));
    EXPECT_EQ(s.view.Calls("help").back(), "12");
}

// A block that fails shows what it did, and the run goes on: an assignment traces the value its
// target kept (the name and " = " alone when that is undefined); a condition that does not
// translate or fails at run time is false, with the false guidance and, in red, its own text as
// written and "- Ложь".
struct FailedStep {
    const char* name;
    Rows rows;  // rows 3 and on, below the begin block and the declaration
    // The failing block stands in column 1 in every case.
    int failingRow;
    QStringList band;     // the failing block's trace lines, top to bottom
    TraceInk ink;         // of those lines but a for loop's parameter
    QStringList help;     // the guidance the failing step shows
    const char* message;  // the one box; "" for the translator's
    std::pair<int, int> next;  // the block the next step executes
};

// GoogleTest prints a parameter through this function; without it a failure would show the raw
// bytes of the struct.
void PrintTo(const FailedStep& c, std::ostream* out) { *out << c.name; }

// The cases share one fixture-free class; each builds its own Session, so nothing carries over
// from one case to the next.
class FailedSteps : public testing::TestWithParam<FailedStep> {};

TEST_P(FailedSteps, ShowWhatTheyDid)
{
    const FailedStep& c = GetParam();
    // Counts the cells of the first row by the backslashes and spaces that close each of them.
    const int columns = int(c.rows.front().count("\\\\  "));
    // Fills a row up with blank cells, so that the begin block and the declaration are as wide as
    // the rows of the case: a fork with two columns gets one blank cell.
    auto wide = [columns](const QString& cell) { return cell + QString(Cell(0)).repeated(columns - 1); };
    Session s;
    // No end block is added here, unlike in Column; each case brings its own. R is the only real
    // variable.
    s.Load(Rows{wide(Cell(1)), wide(Cell(7, "Цел X, Y, k;  Вещ  R;"))} + c.rows);
    s.exec.RunProgram();
    // A step executes the block it arrives at, so when the loop ends the failing block has just
    // been executed for the first time.
    while (s.ctx.Scheme.CurRow != c.failingRow) {
        ASSERT_TRUE(s.ctx.Flags.RunActive);
        s.exec.NextBlockCommand();
    }
    ASSERT_EQ(s.sink.messages.size(), 1u) << s.Messages().join("|").toStdString();
    // An empty string leaves the wording unchecked; the count above still holds.
    if (*c.message) {
        EXPECT_EQ(s.sink.single(), Q(c.message));
    }
    EXPECT_EQ(s.view.Band(c.failingRow), c.band);
    for (const TraceLine& line : s.view.trace) {
        // The parameter line is traced before the condition fails and keeps the value ink, so it
        // is left out.
        if (line.Row != c.failingRow || line.Slot == TraceSlot::LoopParameter)
            continue;
        EXPECT_EQ(line.Ink, c.ink) << line.Text.toStdString();
        // Only the mark is underlined; the condition's own text and assignment lines are not.
        const bool mark = line.Text == Q("- Ложь");
        EXPECT_EQ(line.Underlined(), mark) << line.Text.toStdString();
    }
    // Cuts the log at the latest arrival at the failing block, so guidance from earlier steps is
    // not counted.
    const qsizetype reached = s.view.calls.lastIndexOf(QString("block %1,1").arg(c.failingRow));
    QStringList help;
    for (const QString& call : s.view.calls.mid(reached))
        if (call.startsWith("help "))
            help << call.mid(5);
    EXPECT_EQ(help, c.help);
    s.exec.NextBlockCommand();
    EXPECT_EQ(s.Cur(), c.next);
    // In the until case the next block is the head on row 3, which does not test the condition, so
    // the count stays at one there too.
    EXPECT_EQ(s.sink.messages.size(), 1u) << "the failing block is not executed again";
}

// Has a space before the exclamation mark, unlike the message for an undefined variable in an
// output block, so the two texts cannot replace each other.
const char* const UndefinedY = "Ошибка !\r\rНе определено значение переменной Y.";
const char* const RealParameter = "Ошибка !\r\rПараметр цикла должен быть\rпеременной целого типа.";

// A false condition decides where the run goes next. A fork turns to column 2; a while or for head
// on row 3 jumps past its loop end on row 5 to row 6; an until end goes back to its head on row 3.
// ElementKeepsTheValue shows the index worked out: B[1+1] is traced as B[2]. In
// ForLoopWhoseEndFails k has already been set to 1 and traced when the end value Y turns out
// undefined, while a real parameter is refused before any parameter line appears.
INSTANTIATE_TEST_SUITE_P(Table, FailedSteps, testing::Values(
    FailedStep{"AssignmentOfAnUndefinedVariable",
               {Cell(5, "X := Y + 1"), Cell(2)},
               3, {"X = "}, TraceInk::Value, {}, UndefinedY, {4, 1}},
    FailedStep{"DivisionByZeroKeepsTheValue",
               {Cell(5, "X := 7"), Cell(5, "X := X / 0"), Cell(2)},
               4, {"X = 7"}, TraceInk::Value, {}, "Ошибка времени исполнения !\r\rДеление на нуль\r.", {5, 1}},
    FailedStep{"ElementKeepsTheValue",
               {Cell(6, "Цел  B[1..3];"), Cell(5, "B[2] := 4"), Cell(5, "B[1+1] := Y"), Cell(2)},
               5, {"B[2] = 4"}, TraceInk::Value, {}, UndefinedY, {6, 1}},
    FailedStep{"BranchOnAnUndefinedVariable",
               {Cell(11, "Y > 1") + Cell(12), Cell(5, "X := 1", 1) + Cell(5, "X := 2", 2), Cell(2) + Cell(0)},
               3, {"Y > 1", Q("- Ложь")}, TraceInk::False, {"41 +"}, UndefinedY, {4, 2}},
    FailedStep{"BranchThatDoesNotTranslate",
               {Cell(11, "X >") + Cell(12), Cell(5, "X := 1", 1) + Cell(5, "X := 2", 2), Cell(2) + Cell(0)},
               3, {"X >", Q("- Ложь")}, TraceInk::False, {"41 +"}, "", {4, 2}},
    FailedStep{"WhileHeadOnAnUndefinedVariable",
               {Cell(15, "1;C;Y > 1", 0, 1), Cell(5, "X := 1", 0, 1), Cell(16, "1;C;Y > 1", 0, 1), Cell(5, "X := 2"),
                Cell(2)},
               3, {"Y > 1", Q("- Ложь")}, TraceInk::False, {"43 +"}, UndefinedY, {6, 1}},
    FailedStep{"UntilEndOnAnUndefinedVariable",
               {Cell(15, "2;C;Y > 1", 0, 1), Cell(5, "X := 1", 0, 1), Cell(16, "2;C;Y > 1", 0, 1), Cell(5, "X := 2"),
                Cell(2)},
               5, {"Y > 1", Q("- Ложь")}, TraceInk::False, {"45 +"}, UndefinedY, {3, 1}},
    FailedStep{"ForLoopOverARealParameter",
               {Cell(15, "3;C;R;1;3;1", 0, 1), Cell(5, "X := 1", 0, 1), Cell(16, "3;C;R;1;3;1", 0, 1),
                Cell(5, "X := 2"), Cell(2)},
               3, {"R <= 3", Q("- Ложь")}, TraceInk::False, {"43 +"}, RealParameter, {6, 1}},
    FailedStep{"ForLoopWhoseEndFails",
               {Cell(15, "3;C;k;1;Y;1", 0, 1), Cell(5, "X := 1", 0, 1), Cell(16, "3;C;k;1;Y;1", 0, 1),
                Cell(5, "X := 2"), Cell(2)},
               3, {"k = 1", "k <= Y", Q("- Ложь")}, TraceInk::False, {"43 +"}, UndefinedY, {6, 1}}),
    [](const testing::TestParamInfo<FailedStep>& info) { return std::string(info.param.name); });

TEST(Faults, IntegerOutputIsRounded)
{
    Session s;
    s.Load(Column({Cell(5, "X := 5/2"), Cell(4, "X")}));
    s.exec.RunProgram();
    s.StepToEnd();
    // The assignment traces the result of the expression as computed, before any rounding.
    EXPECT_EQ(s.view.Band(3), QStringList({"X = 2.5"}));
    // The output shows a whole number for an integer variable; the half in 2.5 does not go up to
    // 3.
    EXPECT_EQ(s.view.Band(4), QStringList({"X = 2"}));
}

// Names in the test line do not matter: the first value, 7, goes to the first item Y although the
// test calls it X, and 2.6 goes to X.
TEST(Input, ItemsTakeTheTestScalarsByPositionAndThePupilTypesTheRest)
{
    Session s;
    s.Load(Column({Cell(3, "Y, X, S")}), {Q("X(цел) = 7; Y(вещ) = 2.6; -> S(цел) = 1")});
    // For the third item, S. The value after the arrow is the expected result and is not offered
    // as input.
    s.view.typed = {41};
    s.exec.RunProgram();
    s.StepToEnd();
    // Prepared values open a window as well, a read-only one, so all three items are counted.
    ASSERT_EQ(s.view.inputs.size(), 3u);
    EXPECT_EQ(s.Var("Y"), 7);
    EXPECT_EQ(s.Var("X"), 3);  // 2.6 into an integer variable
    EXPECT_FALSE(s.view.inputs[2].ReadOnly);
    EXPECT_EQ(s.Var("S"), 41);
    EXPECT_EQ(s.view.Band(3), QStringList({"Y = 7", "X = 3", "S = 41"}));
}

// Nothing is typed, so the window for S is cancelled and no window opens for Y: two windows for
// three items.
TEST(Input, CancelSkipsTheRemainingItems)
{
    Session s;
    s.Load(Column({Cell(3, "X, S, Y")}), {Q("X(цел) = 7; -> S(цел) = 1")});
    s.exec.RunProgram();
    s.exec.NextBlockCommand();
    s.exec.NextBlockCommand();
    EXPECT_EQ(s.view.inputs.size(), 2u);
    EXPECT_FALSE(IsDefined(s.Var("S")));
    EXPECT_EQ(s.view.Band(3), QStringList({"X = 7"}));
}

// With i = 2 the items are B[2], B[7] and X. The bad index still opens a window and uses up its
// test value, 5, so X receives the third one, 6.
TEST(Input, ElementItemsAndBadIndices)
{
    Session s;
    s.Load(Rows{Cell(1), Cell(7, IntXYS), Cell(6, "Цел  B[1..3];"), Cell(5, "i := 2"), Cell(3, "B[i], B[i+5], X"),
                Cell(2)},
           {Q("X(цел) = 4; Y(цел) = 5; S(цел) = 6; -> S(цел) = 1")});
    s.exec.RunProgram();
    s.StepToEnd();
    ASSERT_EQ(s.view.inputs.size(), 3u);
    EXPECT_EQ(s.view.inputs[0].TargetName, "B[2]");
    EXPECT_FALSE(s.view.inputs[1].IndicesOk);
    EXPECT_EQ(s.sink.messages.size(), 1u);  // the index out of range
    // The store counts from 0, so this is B[2].
    EXPECT_EQ(s.Vector("B")[1], 4);
    EXPECT_EQ(s.Var("X"), 6);
    EXPECT_EQ(s.view.Band(5), QStringList({"B[2] = 4", "X = 6"}));
}

TEST(Tests, EachTestLineRunsInTurn)
{
    Session s;
    s.Load(Column({Cell(3, "X"), Cell(4, "X")}), {Q("X(цел) = 1; -> X(цел) = 1"), Q("X(цел) = 2; -> X(цел) = 2")});
    s.exec.RunProgram();
    // Four steps go from the begin block to the end block on row 5, which completes the first
    // test.
    s.StepToEnd(4);
    EXPECT_TRUE(s.ctx.Flags.RunActive);  // between the tests
    // The next test line is already chosen, but it starts only with another RunProgram.
    EXPECT_EQ(s.exec.task().TestNo, 2);
    EXPECT_EQ(s.Cur(), std::make_pair(0, 0));
    EXPECT_EQ(s.view.Calls("step").back(), "18 |");
    EXPECT_TRUE(s.view.Calls("problem").back().startsWith("2 0 "));
    EXPECT_TRUE(s.view.LastControls().RunBtn.Enabled);
    EXPECT_FALSE(s.view.LastControls().NextBlBtn.Enabled);
    s.exec.NextBlockCommand();  // no current block: nothing
    EXPECT_EQ(s.Cur(), std::make_pair(0, 0));
    // Starts the second test; as it is the last one, the run is over when it ends.
    s.exec.RunProgram();
    s.exec.ToEndCommand();
    EXPECT_FALSE(s.ctx.Flags.RunActive);
    EXPECT_EQ(s.Var("X"), 2);
}

// main: A := 21, Dbl(A) -> R, output R. Dbl: Y := 2 * X.
Rows CallerScheme(const char* call)
{
    // The call stands on row 4, the output on row 5 and the end on row 6; the tests below rely on
    // these numbers.
    return Rows{Cell(1), Cell(7, "Цел A, R;"), Cell(5, "A := 21"), Cell(8, call), Cell(4, "R"), Cell(2)};
}
// A scheme of its own with rows counted from 1, so its last row is 3.
const Rows DoubleProc{Cell(17, "Dbl(Вход: Цел X; Выход: Цел Y)"), Cell(5, "Y := 2 * X"), Cell(18)};

// Follows a call step by step: the procedure's scheme takes the place of the main one, the input
// value comes in, and at the end the output goes back and the caller's scheme and trace return.
TEST(Procedures, CallRunsTheProcedureAndReturnsItsOutput)
{
    Session s;
    s.Load(CallerScheme("Dbl(Вход: Цел A; Выход: Цел R)"), {}, {DoubleProc});
    // The table of procedures counts from 1.
    ASSERT_EQ(s.ctx.Scheme.ProcTable[1].Name, "Dbl");
    s.exec.RunProgram();
    for (int i = 0; i < 3; ++i)
        s.exec.NextBlockCommand();  // the call
    EXPECT_TRUE(s.ctx.Flags.InProcedure);
    EXPECT_EQ(s.ctx.Scheme.LastBlRow, 3);
    EXPECT_EQ(s.Cur(), std::make_pair(1, 1));
    EXPECT_TRUE(s.view.calls.contains("parameters in"));
    EXPECT_TRUE(s.view.calls.contains("entered 1 Dbl"));
    EXPECT_TRUE(s.view.trace.empty());
    EXPECT_EQ(s.Var("X"), 21);
    // A reference into the view's list, so all checks on it must come before the next command adds
    // another entry.
    const Controls& inside = s.view.LastControls();
    EXPECT_EQ(inside.ReturnCaption, Q("Возврат в главный алгоритм"));
    EXPECT_FALSE(inside.ReturnOpt.Enabled);
    EXPECT_FALSE(inside.StartOpt.Visible);
    EXPECT_TRUE(inside.Procedures[1].Checked);
    EXPECT_TRUE(inside.NextBlBtn.Enabled);

    s.exec.NextBlockCommand();  // Y := 2 * X
    EXPECT_EQ(s.view.Calls("block").back(), "2,1 in procedure");
    EXPECT_EQ(s.view.Band(2), QStringList({"Y = 42"}));
    // The last row of the parameter window: the caller's name, the procedure's own name with its
    // type, and the value passed.
    EXPECT_EQ(s.view.windows.back().Contents.Grids.front().back(), QStringList({"A", Q("X(цел)"), "21"}));
    s.exec.NextBlockCommand();  // the procedure's end
    EXPECT_FALSE(s.ctx.Flags.InProcedure);
    // The run comes back to the call block itself, not to the one after it, and the returned R is
    // traced there.
    EXPECT_EQ(s.Cur(), std::make_pair(4, 1));
    EXPECT_EQ(s.ctx.Scheme.LastBlRow, 6);
    EXPECT_TRUE(s.view.calls.contains("parameters out"));
    EXPECT_EQ(s.Var("R"), 42);
    EXPECT_EQ(s.view.Band(3), QStringList({"A = 21"}));  // the main trace is back
    EXPECT_EQ(s.view.Band(4), QStringList({"R = 42"}));
    EXPECT_EQ(s.view.LastControls().ReturnCaption, Q("Выход"));
    s.StepToEnd();
    EXPECT_EQ(s.view.Band(5), QStringList({"R = 42"}));
    EXPECT_TRUE(s.sink.messages.empty()) << s.Messages().join("|").toStdString();
}

// A parameter named both as input and as output is one entry of the procedure's store: its value
// comes in, changes, and goes out; outputs after it are placed and returned too.
struct SharedCase {
    const char* name;
    const char* header;
    const char* call;
    // Stands between the header and the procedure's end.
    Rows body;
    // The caller's variables after the run, not those of the procedure.
    std::map<std::string, Real> values;
};

void PrintTo(const SharedCase& c, std::ostream* out) { *out << c.header; }

class SharedParameter : public testing::TestWithParam<SharedCase> {};

TEST_P(SharedParameter, RunsWithoutAMessage)
{
    const SharedCase& c = GetParam();
    Session s;
    const Rows main{Cell(1), Cell(7, "Цел A, R, S, T;"), Cell(5, "A := 21"), Cell(8, c.call), Cell(4, "R"), Cell(2)};
    s.Load(main, {}, {Rows{Cell(17, c.header)} + c.body + Rows{Cell(18)}});
    s.exec.RunProgram();
    s.StepToEnd();
    EXPECT_TRUE(s.sink.messages.empty()) << s.Messages().join("|").toStdString();
    for (const auto& [name, value] : c.values) {
        SCOPED_TRACE(name);
        EXPECT_EQ(s.Var(name.c_str()), value);
    }
    // Row 5 is the output of R, and in both cases R receives 21 + 1.
    EXPECT_EQ(s.view.Band(5), QStringList({"R = 22"}));
}

// A stays 21 because the changed N goes out to R only. In the second case N = 22, K = 2 * 22 = 44
// and L = 44 + 1 = 45, which would be misplaced if N took two entries in the store.
INSTANTIATE_TEST_SUITE_P(Table, SharedParameter, testing::Values(
    SharedCase{"Alone", "Inc(Вход: Цел N; Выход: Цел N)", "Inc(Вход: Цел A; Выход: Цел R)",
               {Cell(5, "N := N + 1")}, {{"A", 21}, {"R", 22}}},
    SharedCase{"FollowedByTwoOutputs", "Inc(Вход: Цел N; Выход: Цел N, K, L)", "Inc(Вход: Цел A; Выход: Цел R, S, T)",
               {Cell(5, "N := N + 1"), Cell(5, "K := 2 * N"), Cell(5, "L := K + 1")},
               {{"A", 21}, {"R", 22}, {"S", 44}, {"T", 45}}}),
    [](const testing::TestParamInfo<SharedCase>& info) { return std::string(info.param.name); });

// Four steps end inside the procedure, after Y has been computed but before its end block.
TEST(Procedures, AbortInsideReturnsToTheMainScheme)
{
    Session s;
    s.Load(CallerScheme("Dbl(Вход: Цел A; Выход: Цел R)"), {}, {DoubleProc});
    s.exec.RunProgram();
    for (int i = 0; i < 4; ++i)
        s.exec.NextBlockCommand();
    ASSERT_TRUE(s.ctx.Flags.InProcedure);
    s.exec.AbortCommand();
    EXPECT_FALSE(s.ctx.Flags.InProcedure);
    EXPECT_FALSE(s.ctx.Flags.RunActive);
    EXPECT_EQ(s.Cur(), std::make_pair(0, 0));
    // The main scheme must be back in the grid: six rows, with the call on row 4.
    EXPECT_EQ(s.ctx.Scheme.LastBlRow, 6);
    EXPECT_EQ(s.ctx.Scheme.Blocks(4, 1).Kind, BkCall);
    EXPECT_EQ(s.Var("A"), 21);
    // An abort hands no outputs back, while what the caller had computed before, A, is kept.
    EXPECT_FALSE(IsDefined(s.Var("R")));
    EXPECT_EQ(s.view.Band(3), QStringList({"A = 21"}));
    EXPECT_TRUE(s.view.calls.contains("left"));
    EXPECT_EQ(s.view.Calls("help").back(), "28");
    EXPECT_TRUE(s.view.LastControls().RunBtn.Enabled);
    EXPECT_TRUE(s.view.LastControls().ProcOpt.Enabled);
}

TEST(Procedures, UnknownProcedureOpensNothing)
{
    Session s;
    s.Load(CallerScheme("Half(Вход: Цел A; Выход: Цел R)"), {}, {DoubleProc});
    s.exec.RunProgram();
    s.StepToEnd();
    // The call only reports and the run goes on, so the output of R adds a second message.
    EXPECT_EQ(s.Messages(), QStringList({Q("Ошибка!\r\rОтсутствует процедура с именем Half."),
                                         Q("Ошибка!\r\rНе определено значение переменной R.")}));
    EXPECT_TRUE(s.view.Calls("entered").isEmpty());
    EXPECT_FALSE(s.ctx.Flags.InProcedure);
}

TEST(Procedures, ABrokenHeaderEndsTheRunInTheCaller)
{
    Session s;
    // Two output names without a comma between them. The scheme is loaded with a sound header
    // first, because the table takes its name from there.
    const Rows broken{Cell(17, "Dbl(Вход: Цел X; Выход: Цел X Y)"), Cell(18)};
    s.Load(CallerScheme("Dbl(Вход: Цел A; Выход: Цел R)"), {}, {{Cell(17, "Dbl(Вход: Цел X; Выход: Цел Y)"), Cell(18)}});
    // The header changes after the table was named: the procedure's file now holds a broken one.
    ASSERT_TRUE(WriteTextFile(s.ctx.Scheme.ProcTable[1].FileName, SchemeText(broken)));
    s.exec.RunProgram();
    s.StepToEnd();
    EXPECT_EQ(s.sink.messages.size(), 1u) << s.Messages().join("|").toStdString();
    EXPECT_FALSE(s.ctx.Flags.InProcedure);
    EXPECT_FALSE(s.ctx.Flags.RunActive);
    // The grid holds the caller's six rows, so the failed entry has not left the procedure's
    // scheme behind.
    EXPECT_EQ(s.ctx.Scheme.LastBlRow, 6);
    EXPECT_EQ(s.view.Calls("help").back(), "28");
}

// RunProgram still marks the run active, but no command records an event, and even the abort
// leaves the mark on.
TEST(Demonstration, RunCommandsAreInert)
{
    Session s;
    s.Load(Column({Cell(5, "X := 1")}));
    s.ctx.Flags.DemoMode = true;
    s.exec.RunProgram();
    EXPECT_TRUE(s.ctx.Flags.RunActive);
    s.exec.NextBlockCommand();
    s.exec.ToEndCommand();
    s.exec.AbortCommand();
    // Control changes are kept in another list and are not covered by this check.
    EXPECT_TRUE(s.view.calls.isEmpty());
    EXPECT_TRUE(s.ctx.Flags.RunActive);
}

}  // namespace

namespace {

TEST(ProcedureMenu, OpenAProcedureAndReturn)
{
    Session s;
    s.Load(CallerScheme("Dbl(Вход: Цел A; Выход: Цел R)"), {}, {DoubleProc});
    // The same menu item closes the window from the main algorithm and returns from an open
    // procedure.
    EXPECT_EQ(s.exec.ReturnOptClick(), ReturnResult::CloseWindow);  // in the main algorithm
    EXPECT_FALSE(s.exec.OpenProcedure(2));  // no second procedure
    EXPECT_FALSE(s.ctx.Flags.InProcedure);
    ASSERT_TRUE(s.exec.OpenProcedure(1));
    EXPECT_TRUE(s.ctx.Flags.InProcedure);
    EXPECT_EQ(s.ctx.Scheme.LastBlRow, 3);
    EXPECT_EQ(s.view.LastControls().ReturnCaption, Q("Возврат в главный алгоритм"));
    EXPECT_TRUE(s.view.LastControls().Procedures[1].Checked);
    EXPECT_FALSE(s.view.LastControls().StartOpt.Visible);

    // The scheme changes while it is open; the return writes it back and keeps the header's name.
    s.ctx.Scheme.Blocks(2, 1).Text = "Y := 3 * X";
    // A selection inside the procedure, which the return must clear along with the current block.
    s.ctx.Scheme.SelRow = 2;
    EXPECT_EQ(s.exec.ReturnOptClick(), ReturnResult::Returned);
    EXPECT_FALSE(s.ctx.Flags.InProcedure);
    EXPECT_EQ(s.ctx.Scheme.LastBlRow, 6);
    EXPECT_EQ(std::make_tuple(s.ctx.Scheme.SelRow, s.ctx.Scheme.CurRow, s.ctx.Scheme.CurCol), std::make_tuple(0, 0, 0));
    EXPECT_TRUE(s.view.LastControls().RunBtn.Enabled);
    EXPECT_EQ(s.view.LastControls().ReturnCaption, Q("Выход"));
    EXPECT_EQ(s.view.LastControls().Procedures[1].Caption, "Dbl");

    // The next call runs the changed scheme.
    s.exec.RunProgram();
    s.StepToEnd();
    // 3 * 21; the scheme as it was before the change would give 42.
    EXPECT_EQ(s.Var("R"), 63);
    EXPECT_TRUE(s.sink.messages.empty()) << s.Messages().join("|").toStdString();
}

}  // namespace
