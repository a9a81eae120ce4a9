// The compiled run of a scheme nobody watches against the step executor alone: over worked
// examples, small schemes that fault at run time in every way a block can, and random schemes,
// both engines must hear the same events (the lines of input and output lists, the windows, every
// message box with the block current then), take the same number of steps, end alike and leave the
// same memory and the same state of the random generator.

#include "executor_fixture.h"

#include "trainer/base/number_format.h"
#include "trainer/run/example_tasks.h"
#include "trainer/run/scheme_run.h"

#include <random>

namespace {

// Hears a run as nobody watches it and writes down all it hears.
class UnwatchedRecorder : public RunWatcher {
public:
    // One text for each call, in the order of arrival, so comparing two lists checks the order of
    // events as well as their content.
    QStringList events;
    // Both engines get this same answer, so the engine is the only thing that differs between the
    // two runs being compared.
    bool Watched() const override { return false; }
    void SchemeChanged() override { events << "redraw"; }
    void RunAborted() override { events << "aborted"; }
    void TraceCleared() override { events << "trace cleared"; }
    void Traced(const TraceLine& line) override
    {
        events << QString("trace %1/%2/%3: %4").arg(line.Row).arg(int(line.Slot)).arg(line.Item).arg(line.Text);
    }
    void ProcedureEntered(int number, const QString& name) override { events << QString("enter %1 %2").arg(number).arg(name); }
    void ProcedureLeft() override { events << "leave"; }
    void InputGiven(const InputPrompt& prompt, Real stored) override
    {
        events << "input " + prompt.TargetName + " = " + FormatGeneral(stored, 18);
    }
    void ValuesShown(const WindowOfValues& window) override
    {
        // Only the kind of window and the table it shows are written down, not the values in it;
        // the values are compared once, at the end of the run, through MemoryOf.
        events << QString("window %1 %2 %3").arg(int(window.Kind)).arg(window.Table.Kind).arg(window.Table.Number);
    }
    void MessageShown(MessageKind kind, const QString& text, int row, int column) override
    {
        // The text goes in with the last arg call, so a percent sign and digit inside it cannot be
        // taken for a placeholder. The fault cases look for the word "message" at the start of
        // this line, so the two must change together.
        events << QString("message %1 at %2,%3: %4").arg(int(kind)).arg(row).arg(column).arg(text);
    }
};

// All that is compared between the engines. End stays NotRun when the scheme or its test line
// could not be loaded, which sets a failed load apart from a run that simply did nothing.
struct Outcome {
    RunEnd End = RunEnd::NotRun;
    long long Steps = 0;
    int Messages = 0;
    QStringList Events;
    QStringList Memory;
    std::uint32_t RandState = 0;
};

// Values are compared as text, so two of them count as equal when this formatting gives the same
// string, and a failed comparison prints readable values.
QString Exact(Real value) { return FormatGeneral(value, 20); }

// Flattens the store into lines of name and value: variables, then vectors, then matrices, each in
// slot order from 1. Since slots are walked in order, an engine that declares the same names in
// another order also fails the comparison.
QStringList MemoryOf(const ValueStore& store)
{
    QStringList memory;
    for (int v = 1; v <= store.VarCount; ++v)
        memory << store.Vars[v].Name + " = " + Exact(store.Vars[v].Value);
    // The length is capped at MaxVectLen, so k stays within that bound whatever length the table
    // carries.
    for (int t = 1; t <= store.VectCount; ++t)
        for (int k = 1; k <= std::min(store.Vects[t].Len, MaxVectLen); ++k)
            memory << store.Vects[t].Name + QString("[%1] = ").arg(k) + Exact(store.Vects[t].Elem[k]);
    // Spelling out int makes both operands one type, as std::min requires, and each dimension is
    // capped like the vector length above.
    for (int t = 1; t <= store.MatrCount; ++t)
        for (int i = 1; i <= std::min<int>(store.Matrs[t].RowCount, MaxMatrDim); ++i)
            for (int j = 1; j <= std::min<int>(store.Matrs[t].ColCount, MaxMatrDim); ++j)
                memory << store.Matrs[t].Name + QString("[%1,%2] = ").arg(i).arg(j) + Exact(store.Matrs[t].Elem[i][j]);
    return memory;
}

// Runs one scheme on one engine from a fresh recorder and a fresh SchemeRun, so nothing the first
// engine leaves behind can reach the second.
Outcome RunWith(RunEngine engine, const QString& schemeFile, const QString& testLine, const QDir& arrays,
                long long maxSteps)
{
    UnwatchedRecorder recorder;
    SchemeRun run(&recorder);
    run.SetEngine(engine);
    Outcome outcome;
    // If the scheme fails to load, the test line is not tried. Either failure returns the default
    // outcome, whose NotRun ExpectAlike rejects.
    if (!run.LoadSchemeFile(schemeFile) || !run.SetTestLine(testLine, arrays))
        return outcome;
    outcome.End = run.Run(maxSteps);
    outcome.Steps = run.Steps();
    outcome.Messages = run.MessageCount();
    outcome.Events = recorder.events;
    // The store belongs to the local run, so its content is turned into text before the run goes
    // out of scope.
    outcome.Memory = MemoryOf(run.Context().Store);
    outcome.RandState = run.Context().Eval.RandState;
    return outcome;
}

// Both engines over one scheme text; the outcome of the executor alone.
Outcome ExpectAlike(const QStringList& schemeLines, const QString& testLine, long long maxSteps = 100000)
{
    // The folder is removed when this function returns, so both runs must be over by then; they
    // read the same files from it.
    QTemporaryDir dir;
    const QString file = dir.filePath("scheme.txt");
    EXPECT_TRUE(WriteTextFile(file, schemeLines));
    EXPECT_TRUE(WriteTextFile(dir.filePath("B16.arr"), B16Lines()));
    const Outcome executor = RunWith(RunEngine::Executor, file, testLine, QDir(dir.path()), maxSteps);
    const Outcome compiled = RunWith(RunEngine::Compiled, file, testLine, QDir(dir.path()), maxSteps);
    // Two failed loads would give equal outcomes and pass every comparison below, so this check
    // comes first. The checks are EXPECT and not ASSERT because a fatal assertion needs a function
    // that returns void.
    EXPECT_NE(executor.End, RunEnd::NotRun);
    EXPECT_EQ(compiled.End, executor.End);
    EXPECT_EQ(compiled.Steps, executor.Steps);
    EXPECT_EQ(compiled.Messages, executor.Messages);
    EXPECT_EQ(compiled.Events, executor.Events);
    EXPECT_EQ(compiled.Memory, executor.Memory);
    // Catches an engine that draws one random number more or fewer, even where the number drawn
    // leaves no trace in memory or events.
    EXPECT_EQ(compiled.RandState, executor.RandState);
    return executor;
}

QStringList SchemeFile(const Rows& rows) { return SchemeText(rows) + QStringList{"!"}; }

// The fault cases depend on i being declared but given no value here: reading it must bring up the
// box about an undefined variable.
const char* const Declared = "Цел  X, Y, S, k, i;  Вещ  R, Q;";

// Begin, the declarations (variables, then the vector B of 5 and the matrix M of 2 by 3), the given
// rows, the output of X, Y, S and R, end; every row as wide as the widest.
Rows Program(const Rows& body)
{
    Rows rows{Cell(1), Cell(7, Declared), Cell(6, "Цел  B[1..5];  Вещ  M[1..2,1..3];")};
    rows += body;
    rows << Cell(4, "X, Y, S, R") << Cell(2);
    // A cell ends with two backslashes and two spaces, so counting that mark counts cells. Equal
    // width matters because SchemeText takes the number of columns from the first row alone: with
    // a fork row of two cells, the one-cell begin row must be padded to two.
    qsizetype columns = 1;
    for (const QString& row : rows)
        columns = std::max(columns, row.count("\\\\  "));
    for (QString& row : rows)
        for (qsizetype c = row.count("\\\\  "); c < columns; ++c)
            row += Cell(0);
    return rows;
}

// A for loop k = 1..`to` around one-column rows.
Rows ForLoop(const char* to, const QStringList& body)
{
    // The fields are the loop kind (3 is the for loop), its name, the parameter, the start, the
    // end and the step, so "7" gives "3;F;k;1;7;1". The opening and the closing row carry the same
    // text.
    const QString head = QString("3;F;k;1;%1;1").arg(Q(to));
    Rows rows{Cell(15, head.toUtf8().constData(), 0, 1)};
    // The temporary byte array behind constData lives until the end of the whole expression, which
    // is long enough because Cell copies the text into a QString.
    for (const QString& text : body)
        rows << Cell(5, text.toUtf8().constData(), 0, 1);
    rows << Cell(16, head.toUtf8().constData(), 0, 1);
    return rows;
}

// One row of the fault table. The name also becomes part of the test's name, so it must be unique
// and made of letters, digits and underscores.
struct FaultCase {
    const char* name;
    Rows body;
    const char* fault;  // the beginning of a box the run shows
};

// GoogleTest finds this by argument type and prints the case by its name when a test fails.
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class CompiledRunFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(CompiledRunFaults, FaultsAsTheExecutorShowsThem)
{
    // The body follows S := 0 and X := 1, so a case can count on both: B[X] in
    // BranchOnAnUndefinedElement means B[1].
    const Outcome outcome = ExpectAlike(SchemeFile(Program(Rows{Cell(5, "S := 0"), Cell(5, "X := 1")} + GetParam().body)), "");
    const QString fault = Q(GetParam().fault);
    // Any box may match, not just the first or last, since a scheme can show several. The search
    // is by contains because the recorder puts the kind and the place before the text.
    EXPECT_TRUE(std::ranges::any_of(outcome.Events, [&](const QString& e) { return e.startsWith("message") && e.contains(fault); }))
        << outcome.Events.join("\n").toStdString();
}

// Several cases need the run to go on after a box. VectorIndexOutOfRangeWriting waits for index 7,
// although B has 5 elements and pass 6 already points outside it. ForLoopEndFaultsOnItsParameter
// needs the end worked out again for each pass: 8 / (2 - k) is 8 at k = 1 and divides by zero at k
// = 2. In Overflow, R has grown to 10000 by the fourth pass, so Q would be 1E39.
INSTANTIATE_TEST_SUITE_P(Table, CompiledRunFaults, testing::Values(
    FaultCase{"DivisionByZeroInTheFifthPass", ForLoop("7", {"X := 10 / (5 - k)", "S := S + 1"}), "Ошибка времени исполнения !\r\rДеление на нуль"},
    FaultCase{"UndefinedValueInAnExpression", ForLoop("3", {"S := S + i"}), "Ошибка !\r\rНе определено значение переменной i."},
    FaultCase{"VectorIndexOutOfRangeReading", Rows{Cell(5, "B[1] := 1")} + ForLoop("6", {"B[k] := 2 * k", "X := B[k]"}),
              "Ошибка !\r\rЗначение индекса  i = 6 превышает\rдлину массива B[1..5]."},
    FaultCase{"VectorIndexOutOfRangeWriting", ForLoop("7", {"B[k] := k"}), "Ошибка !\r\rЗначение индекса массива = 7"},
    FaultCase{"UndefinedVectorElement", Rows{Cell(5, "B[2] := 5")} + ForLoop("3", {"X := B[k]"}),
              "Ошибка !\r\rНе определено значение элемента вектора B[3]."},
    FaultCase{"MatrixRowAndColumnOutOfRange", ForLoop("4", {"M[1,k] := k / 2", "R := M[1,k] + M[k,1]"}),
              "Ошибка !\r\rЗначение 1-го индекса  i = 3 превышает"},
    FaultCase{"MatrixColumnOutOfRangeWriting", ForLoop("4", {"M[2,k] := k"}), "Ошибка !\r\rЗначение 2-го индекса массива = 4"},
    FaultCase{"HugeValueReadsAsUndefined", Rows{Cell(5, "R := 1")} + ForLoop("9", {"R := R * 1E9"}),
              "Ошибка !\r\rНе определено значение переменной R."},
    FaultCase{"Overflow", Rows{Cell(5, "R := 10")} + ForLoop("4", {"Q := R * 1E35", "R := R * 10"}),
              "Ошибка времени исполнения !\r\rПереполнение с плавающей точкой"},
    FaultCase{"DivOfAFraction", ForLoop("4", {"X := 7 DIV (k - 2)", "Q := 0.5 DIV k"}),
              "Ошибка времени исполнения !\r\rНедопустимый аргумент операции DIV"},
    FaultCase{"ModByZero", ForLoop("4", {"Y := 7 MOD (3 - k)"}), "Ошибка времени исполнения !\r\rДеление на нуль"},
    FaultCase{"LogarithmDomain", ForLoop("4", {"R := LN(3 - k)"}),
              "Ошибка времени исполнения !\r\rЛогарифм отрицательного числа\rв точке x = -1."},
    FaultCase{"SquareRootAndArcSinDomains", ForLoop("4", {"Q := SQRT(2 - k) + ARCSIN(k - 2)"}),
              "Ошибка времени исполнения !\r\rКвадратный корень отрицательного числа"},
    FaultCase{"RandomNumbersBeforeAFault", ForLoop("5", {"R := RND(1) + 1 / (3 - k)", "Q := RND(10)"}),
              "Ошибка времени исполнения !\r\rДеление на нуль"},
    FaultCase{"ForLoopWithoutAStep", {Cell(15, "3;F;k;1;3;", 0, 1), Cell(5, "S := k", 0, 1), Cell(16, "3;F;k;1;3;", 0, 1)},
              "Ошибка!\r\rНе задан шаг параметра цикла."},
    FaultCase{"ForLoopEndFaultsOnItsParameter", {Cell(15, "3;F;k;1;8 / (2 - k);1", 0, 1), Cell(5, "S := k", 0, 1),
                                                 Cell(16, "3;F;k;1;8 / (2 - k);1", 0, 1)},
              "Ошибка времени исполнения !\r\rДеление на нуль"},
    FaultCase{"WhileAndUntilConditionsOnUndefinedValues",
              {Cell(5, "X := 0"), Cell(15, "1;W;X < 3", 0, 1), Cell(5, "X := X + 1", 0, 1), Cell(16, "1;W;X < 3", 0, 1),
               Cell(15, "2;U;(i > 1) OR (X > 30)", 0, 1), Cell(5, "X := X + 1", 0, 1), Cell(16, "2;U;(i > 1) OR (X > 30)", 0, 1)},
              "Ошибка !\r\rНе определено значение переменной i."},
    FaultCase{"BranchOnAnUndefinedElement", {Cell(11, "B[X] > 1") + Cell(12), Cell(5, "Y := 1", 1) + Cell(5, "Y := 2", 2)},
              "Ошибка !\r\rНе определено значение элемента вектора B[1]."},
    FaultCase{"SyntaxFaultEveryPass", ForLoop("3", {"X := X +", "Y := (1"}), "Ошибка в записи арафметического выражения."},
    FaultCase{"UnknownTargetEveryPass", ForLoop("2", {"Z := 1"}), "Ошибка !\r\rНет описания переменной\rс именем Z."},
    FaultCase{"IntegerElementBeyondItsRange", ForLoop("2", {"B[k] := 1E15", "X := B[k]"}),
              "Ошибка времени исполнения !\r\rПереполнение с плавающей точкой"}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST(CompiledRun, RunsTheWorkedExamplesAsTheExecutor)
{
    // By Euclid's algorithm 1071 = 2 * 462 + 147, 462 = 3 * 147 + 21 and 147 = 7 * 21, hence 21
    // after the arrow.
    ExpectAlike(GcdExample().SchemeLines, "M(цел) = 1071; N(цел) = 462; -> NOD(цел) = 21");
    ExpectAlike(SortExample().SchemeLines, SortExample().TestLine);
    QStringList procedures;
    QFile file(SCHEME_DATA_DIR "/procedures_example.txt");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is decoded from windows-1251 and split at its CRLF line ends. The decoder returns a
    // proxy object, so the conversion to QString is called by name before split can be used.
    const QStringList lines = QStringDecoder("windows-1251").decode(file.readAll()).operator QString().split("\r\n");
    const Outcome outcome = ExpectAlike(lines, "N(цел) = 5; -> S(вещ) = 15; P(вещ) = 120;");
    EXPECT_EQ(outcome.End, RunEnd::Finished);
}

// A branch inside a loop: "да" in column 1, "нет" in column 2.
TEST(CompiledRun, FollowsBranchesAndNestedLoopsAsTheExecutor)
{
    // With the two rows inserted below, i grows by one before each until test, so it equals k
    // after a single pass of the inner loop. Even k adds k and odd k takes 1 away: S goes -1, 1,
    // 0, 4, 3, 9. S never passes 20, so the parity of k alone picks the branch.
    const Rows body{
        Cell(5, "S := 0") + Cell(0), Cell(5, "X := 0") + Cell(0), Cell(5, "Y := 0") + Cell(0), Cell(5, "R := 0") + Cell(0),
        Cell(15, "3;F;k;1;6;1", 0, 1) + Cell(0),
        Cell(15, "2;U;i >= k", 0, 2) + Cell(0),
        Cell(11, "(k MOD 2 = 0) AND NOT (S > 20)", 0, 2) + Cell(12),
        Cell(5, "S := S + k", 1, 2) + Cell(5, "S := S - 1", 2, 0),
        Cell(10, "", 0, 2) + Cell(0),
        Cell(16, "2;U;i >= k", 0, 2) + Cell(0),
        Cell(16, "3;F;k;1;6;1", 0, 1) + Cell(0),
    };
    Rows rows = Program(body);
    // Program puts three rows before the body, so index 3 is the first row after the declarations.
    // Without a starting value, i would be undefined in i := i + 1.
    rows.insert(3, Cell(5, "i := 0") + Cell(0));
    // The index counts the row inserted just above: the until head now stands at 9 and the fork at
    // 10, so this row becomes the first of the inner loop's body.
    rows.insert(10, Cell(5, "i := i + 1", 0, 2) + Cell(0));
    const Outcome outcome = ExpectAlike(SchemeFile(rows), "");
    EXPECT_EQ(outcome.End, RunEnd::Finished) << outcome.Events.join("\n").toStdString();
}

// Random expressions over the declared names, constants and elements, with every operator and a few
// functions: many of them fault now and then.
class RandomSchemes {
public:
    explicit RandomSchemes(unsigned seed) : random_(seed) {}

    QString Expression(int depth)
    {
        // At depth 0 only rolls 0 to 3 are possible, which are names and constants, so the
        // recursion always ends. Above that, three rolls in ten make a binary operation.
        const unsigned roll = pick(depth > 0 ? 10 : 4);
        // Q is in this list though Scheme gives it no starting value, so reading it before some
        // assignment to it is one source of faults.
        static const char* const Names[] = {"X", "Y", "S", "k", "R", "Q"};
        static const char* const Operators[] = {" + ", " - ", " * ", " / ", " DIV ", " MOD ", "^"};
        static const char* const Functions[] = {"ABS", "SQRT", "LN", "TRUNC", "RND", "SIN", "ROUND", "FACT", "SGN"};
        switch (roll) {
        case 0:
        case 1: return Names[pick(std::size(Names))];
        // Gives -2 to 6. The cast comes before the subtraction because unsigned arithmetic would
        // wrap below zero.
        case 2: return QString::number(int(pick(9)) - 2);
        // Eighths from 0 to 4.875 have exact binary values and short decimal texts, so the
        // constant loses nothing on its way through the scheme file.
        case 3: return QString::number(pick(40) / 8.0);
        case 4: return "B[" + Expression(depth - 1) + "]";
        case 5: return "M[" + Expression(depth - 1) + "," + Expression(depth - 1) + "]";
        case 6: return QString(Functions[pick(std::size(Functions))]) + "(" + Expression(depth - 1) + ")";
        // The brackets keep the tree as it was drawn, whatever the precedence of the operators.
        default: return "(" + Expression(depth - 1) + Operators[pick(std::size(Operators))] + Expression(depth - 1) + ")";
        }
    }

    QString Condition()
    {
        static const char* const Relations[] = {" = ", " < ", " > ", " <> ", " <= ", " >= "};
        const QString relation = Expression(2) + Relations[pick(std::size(Relations))] + Expression(2);
        switch (pick(4)) {
        case 0: return "NOT (" + relation + ")";
        case 1: return "(" + relation + ") AND (" + Expression(1) + " > 0)";
        case 2: return "(" + relation + ") OR (" + Expression(1) + " < 1)";
        default: return relation;
        }
    }

    QString Assignment()
    {
        // Some targets miss their table on purpose of the loop's range: k runs as far as 7, while
        // B has elements 1 to 5 and M has 3 columns, and B[k - 1] is B[0] in the first pass.
        static const char* const Targets[] = {"X", "Y", "S", "R", "Q", "B[k]", "B[k - 1]", "M[1,k]"};
        return QString(Targets[pick(std::size(Targets))]) + " := " + Expression(3);
    }

    // Two columns: a for loop over assignments and branches, then an until loop.
    QStringList Scheme()
    {
        Rows body{Cell(5, "X := 1") + Cell(0), Cell(5, "Y := 2") + Cell(0), Cell(5, "S := 0") + Cell(0),
                  Cell(5, "R := 0.5") + Cell(0)};
        const QString head = QString("3;F;k;1;%1;1").arg(1 + pick(7));
        body << Cell(15, head.toUtf8().constData(), 0, 1) + Cell(0);
        // One to five statements; about one in three is a fork with one assignment in each of its
        // two columns.
        for (int n = int(pick(5)) + 1; n > 0; --n) {
            if (pick(3) == 0) {
                body << Cell(11, Condition().toUtf8().constData(), 0, 1) + Cell(12);
                body << Cell(5, Assignment().toUtf8().constData(), 1, 1) + Cell(5, Assignment().toUtf8().constData(), 2, 0);
            } else {
                body << Cell(5, Assignment().toUtf8().constData(), 0, 1) + Cell(0);
            }
        }
        body << Cell(16, head.toUtf8().constData(), 0, 1) + Cell(0);
        // The condition is drawn once and kept, because the head and the end of the loop must
        // carry the same text and a second call would draw another. The test on S offers a way out
        // when the random part stays false.
        const QString until = "2;U;" + Condition() + " OR (S > 30)";
        body << Cell(15, until.toUtf8().constData(), 0, 1) + Cell(0)
             << Cell(5, ("S := S + 1 + " + Expression(1)).toUtf8().constData(), 0, 1) + Cell(0)
             << Cell(16, until.toUtf8().constData(), 0, 1) + Cell(0);
        return SchemeFile(Program(body));
    }

private:
    // The generator's sequence is fixed by the C++ standard and the remainder adds no state of its
    // own, so one build draws the same schemes from a seed every time.
    unsigned pick(std::size_t count) { return unsigned(random_() % count); }
    std::mt19937 random_;
};

TEST(CompiledRun, RandomSchemesRunAsTheExecutorRunsThem)
{
    // All the schemes come from one generator, so the n-th depends on the draws made for those
    // before it; a change to any draw changes every later scheme.
    RandomSchemes schemes(20270104);
    int faulting = 0;
    for (int n = 0; n < 100; ++n) {
        const QStringList scheme = schemes.Scheme();
        SCOPED_TRACE(scheme.join('\n').toStdString());
        // The limit of 2000 steps also ends a scheme whose loop would go on, and both engines must
        // then stop after the same number of steps.
        const Outcome outcome = ExpectAlike(scheme, "", 2000);
        faulting += outcome.Messages > 0;
        // Stops at the first scheme that differs, so the report holds one scheme text and not
        // many.
        if (testing::Test::HasFailure())
            return;
    }
    // The table is worth its name only if faults and clean runs both occur.
    EXPECT_GT(faulting, 10);
    // At least one scheme in the hundred must run without a message box.
    EXPECT_LT(faulting, 100);
}

}  // namespace
