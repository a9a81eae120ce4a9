// The free editor's session: the worked examples built block by block as a pupil builds them and
// saved byte for byte as their files, where each command puts a block, what it refuses with which
// message, procedures, test lines, opening, saving, undo and redo.

#include "session_fixture.h"

#include "../scheme/layout_check.h"
#include "trainer/scheme/grid_edit.h"
#include "trainer/scheme/scheme_file.h"
#include "trainer/scheme/scheme_split.h"
#include "trainer/scheme/work_files.h"

#include <QDir>
#include <QStringEncoder>
#include <functional>
#include <unistd.h>

namespace {

// A program written out short: "As(a) Loop(1;L;c)[If(f)[As(y)][As(n)]] As(z)".
QString Outline(const NodeList& list)
{
    // Sibling blocks are joined by one space and a nested list is written by a recursive call
    // inside brackets, so an empty list leaves "[]". A fork gives two bracket pairs, yes first,
    // which is how "If(f)[][Out(n)]" shows that it is the yes path that is empty.
    QStringList parts;
    for (const ProgramNode& node : list) {
        // Indexed by the numeric value of Kind, so the order has to follow the kind constants: 3
        // gives In, 5 gives As, 8 gives Call. Forks and loop heads are caught before the lookup.
        // Another kind has to stay below 9 to remain inside the table.
        const char* names[] = {"", "", "", "In", "Out", "As", "Tab", "Var", "Call"};
        if (node.Kind == BkFork)
            parts << "If(" + node.Text + ")[" + Outline(node.Yes) + "][" + Outline(node.No) + "]";
        else if (node.Kind == BkLoopHead)
            parts << "Loop(" + node.Text + ")[" + Outline(node.Body) + "]";
        else
            parts << QString(names[node.Kind]) + "(" + node.Text + ")";
    }
    return parts.join(' ');
}

// The blank before the last \r belongs to the expected text, as messages are compared whole. The
// table of refused edits further down spells the same message out again, so a change of wording
// has to be made in both places.
const QString NoPlace = Q("Ошибка!\r\rНевозможно определить положение \rвыделяемого блока.");

}  // namespace

TEST_F(SessionTest, TheWorkedExamplesAreBuiltBlockByBlockAndSavedAsTheirFiles)
{
    {
        // Insert returns the cell the session has selected, that is the new block, so passing it
        // on as the next `after` builds the scheme downwards. Five blocks between begin and end
        // make the seven rows that the linear example declares.
        Cell at = Insert({1, 1}, BkVarDecl, "Цел X;  Вещ  Y, Z;");
        at = Insert(at, BkInput, "X");
        at = Insert(at, BkAssign, "Y := 5.5");
        at = Insert(at, BkAssign, "Z := X+Y");
        Insert(at, BkOutput, "Z");
        ASSERT_TRUE(session.saveAs(file("linear.txt")));
        // the file of a free scheme ends with the end line of a multi-scheme file
        EXPECT_EQ(Bytes(file("linear.txt")), Bytes(SchemeData("linear_example.txt")) + "!\r\n");
    }
    session.newScheme();
    {
        Cell at = Insert({1, 1}, BkVarDecl, "Цел  M, N, NOD;  Вещ  ;");
        at = Insert(at, BkInput, "M, N");
        // The text of a loop holds its fields between semicolons, with the loop kind first: 1
        // here, and 3 in the sort example, where a counter such as k and its bounds 1 and 16
        // follow the label. The cells of the loop and the fork are kept because later blocks are
        // placed relative to them.
        const Cell loop = Insert(at, BkLoopHead, "1;C1;M <> N");
        const Cell fork = Insert(loop, BkFork, "M > N");
        Insert(fork, BkAssign, "M := M - N");
        // The corner stands in the fork's row, further right, and a block inserted after it opens
        // the no path. Inserting after the fork itself would put this assignment at the head of
        // the yes path, before M := M - N.
        Insert(CornerOf(fork), BkAssign, "N := N - M");
        // The loop end has to be looked up now, not when the loop was inserted: blocks added to
        // the body push it down. The head's own cell stays good, since everything added since then
        // went in below it.
        at = Insert(EndOf(loop), BkAssign, "NOD := M");
        Insert(at, BkOutput, "NOD");
        ASSERT_TRUE(session.saveAs(file("gcd.txt")));
        EXPECT_EQ(Bytes(file("gcd.txt")), Bytes(SchemeData("gcd_example.txt")));
    }
    session.newScheme();
    {
        Cell at = Insert({1, 1}, BkVarDecl, "Цел  i, k, X;  Вещ  ;");
        at = Insert(at, BkTableDecl, "Цел  B[1..16], Nmb[1..16];");
        at = Insert(at, BkInput, "B");
        const Cell first = Insert(at, BkLoopHead, "3;Cycle1;k;1;16;1");
        Insert(first, BkAssign, "Nmb[k] := k");
        const Cell outer = Insert(EndOf(first), BkLoopHead, "3;Cycle2;k;1;15;1");
        const Cell inner = Insert(outer, BkLoopHead, "3;Cycle3;i;1;16-k;1");
        at = Insert(inner, BkFork, "B[i] < B[i+1]");
        // Six assignments run down the fork's yes path: three swap B[i] with B[i+1] through X,
        // three do the same for Nmb. Since `at` moves on with every insertion, the order of this
        // list is the order in the file. The no path stays empty.
        for (const char* swap : {"X := B[i]", "B[i] := B[i+1]", "B[i+1] := X", "X := Nmb[i]", "Nmb[i] := Nmb[i+1]",
                                 "Nmb[i+1] := X"})
            at = Insert(at, BkAssign, swap);
        // EndOf compares the level as well as the kind. Going down from the outer head, the end of
        // a loop nested in the same column comes first, and only its different level keeps it from
        // being taken for the outer one.
        Insert(EndOf(outer), BkOutput, "B, Nmb");
        ASSERT_TRUE(session.saveAs(file("sort.txt")));
        EXPECT_EQ(Bytes(file("sort.txt")), Bytes(SchemeData("sort_example.txt")));
    }
    // Insert clears the sink before it acts, so this check covers the last insertion and the save
    // that follows it. Messages of earlier insertions are not seen here.
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(SessionTest, TheProcedureExampleIsBuiltWithItsTestLineAndSavedAsItsFile)
{
    Cell at = Insert({1, 1}, BkVarDecl, "Цел  N;  Вещ  S, P;");
    at = Insert(at, BkInput, "N");
    // Creating a procedure also shows it, so the insertions that follow land in the procedure's
    // grid, starting again from its begin block at [1,1]. `at` is left alone meanwhile, because it
    // names a cell of the main scheme.
    ASSERT_TRUE(session.newProcedure(Q("Sum(Вход: Цел K; Выход: Вещ R)")));
    EXPECT_EQ(session.shownScheme(), 1);
    EXPECT_EQ(grid().Blocks(1, 1).Kind, BkProcBegin);
    Cell in = Insert({1, 1}, BkVarDecl, "Цел  i;  Вещ  ;");
    in = Insert(in, BkAssign, "R := 0");
    const Cell loop = Insert(in, BkLoopHead, "3;C1;i;1;K;1");
    Insert(loop, BkAssign, "R := R + i");
    ASSERT_TRUE(session.newProcedure(Q("Fact(Вход: Цел K; Выход: Вещ R)")));
    in = Insert({1, 1}, BkAssign, "R := 1");
    const Cell repeat = Insert(in, BkLoopHead, "2;C2;K <= 1");
    in = Insert(repeat, BkAssign, "R := R*K");
    Insert(in, BkAssign, "K := K - 1");
    // Back in the main scheme, `at` still names the input block, as building the procedures moved
    // nothing there. Without this switch the calls would be inserted into Fact, the procedure
    // shown last.
    ASSERT_TRUE(session.showScheme(0));
    at = Insert(at, BkCall, "Sum(Вход: Цел N; Выход: Вещ S)");
    at = Insert(at, BkCall, "Fact(Вход: Цел N; Выход: Вещ P)");
    Insert(at, BkOutput, "S, P");
    // The expected values follow from the two procedures for N = 5. Sum adds 1+2+3+4+5 = 15. Fact
    // multiplies R by K before lowering K, so R goes 5, 20, 60, 120 and the loop ends once K has
    // come down to 1.
    ASSERT_TRUE(session.setTestLines({Q("N(цел) = 5; -> S(вещ) = 15; P(вещ) = 120;")}));
    ASSERT_TRUE(session.saveAs(file("procedures.txt")));
    EXPECT_EQ(Bytes(file("procedures.txt")), Bytes(SchemeData("procedures_example.txt")));
    // The streamed text is evaluated only when the expectation fails, that is when there is at
    // least one message, so front() is never called on an empty list.
    EXPECT_TRUE(sink.messages.empty()) << sink.messages.front().text.toStdString();

    // the trainer's own splitter reads the file: the main scheme and both procedures
    SchemeState split;
    // A sink of its own keeps the splitter's messages apart from those of the session, so the last
    // check of this test speaks for the splitter alone.
    RecordingSink quiet;
    const QDir work(folder.path());
    ASSERT_TRUE(SplitSchemeFile(file("procedures.txt"), MainSchemeFile(work), work, split, quiet));
    ASSERT_EQ(split.ProcCount, 2);
    // ProcTable counts from 1, so entry 2 is the second procedure, Fact. The document's Procedures
    // list counts from 0, and the same procedure would be Procedures[1] there.
    EXPECT_EQ(split.ProcTable[2].Header, Q("Fact(Вход: Цел K; Выход: Вещ R)"));
    EXPECT_TRUE(quiet.messages.empty());
}

// As(a) Loop(1;L;c)[If(f)[As(y)][As(n)]] As(z): a loop with an exit line, a branch, both paths.
class SmallScheme : public SessionTest {
protected:
    // Cells as the blocks were placed: begin in row 1, a in 2, the loop head in 3, the fork in 4,
    // y and n side by side in 5, the loop end in 6, z in 7 and the end in 8. They hold only while
    // the scheme has this shape, so a test that changes it must undo before using them again.
    Cell a, loop, fork, yes, no, z;

    // GoogleTest constructs a new fixture for every test, so each one starts from this scheme with
    // six insertions in its undo history. The editing test counts on that number, and a block
    // added here has to be added there too.
    SmallScheme()
    {
        a = Insert({1, 1}, BkAssign, "a");
        loop = Insert(a, BkLoopHead, "1;L;c");
        fork = Insert(loop, BkFork, "f");
        yes = Insert(fork, BkAssign, "y");
        no = Insert(CornerOf(fork), BkAssign, "n");
        z = Insert(EndOf(loop), BkAssign, "z");
        sink.clear();
    }

    QString outline() const { return Outline(session.document().Main.Blocks); }
    Cell end() const { return {grid().LastBlRow, 1}; }
    // The fork fills columns 1 and 2 and the exit line of the loop runs beside them in column 3.
    // The column is fixed, so this is right for the fixture's scheme only, and not after the loop
    // has been made an until loop.
    Cell exitLine() const { return {fork.Row, 3}; }
};

TEST_F(SmallScheme, ABlockGoesAfterTheCell)
{
    ASSERT_EQ(outline(), "As(a) Loop(1;L;c)[If(f)[As(y)][As(n)]] As(z)");
    // Guards the fixed column in exitLine(): if the layout put the line elsewhere, the tests of
    // refused commands would be aiming at some other cell.
    ASSERT_EQ(grid().Blocks(exitLine().Row, exitLine().Column).Kind, BkExitLine);
    // The cells, including those found by CornerOf and EndOf, are computed once, while the table
    // is built from the untouched scheme. They stay right for later cases because every pass of
    // the loop ends with an undo.
    const struct {
        const char* what;
        Cell cell;
        const char* outline;
    } cases[] = {
        {"after the begin", {1, 1}, "Out(q) As(a) Loop(1;L;c)[If(f)[As(y)][As(n)]] As(z)"},
        {"after a block", a, "As(a) Out(q) Loop(1;L;c)[If(f)[As(y)][As(n)]] As(z)"},
        {"after a loop head: its body", loop, "As(a) Loop(1;L;c)[Out(q) If(f)[As(y)][As(n)]] As(z)"},
        {"after a fork: the yes path", fork, "As(a) Loop(1;L;c)[If(f)[Out(q) As(y)][As(n)]] As(z)"},
        {"after a corner: the no path", CornerOf(fork), "As(a) Loop(1;L;c)[If(f)[As(y)][Out(q) As(n)]] As(z)"},
        {"after the last block of a path", yes, "As(a) Loop(1;L;c)[If(f)[As(y) Out(q)][As(n)]] As(z)"},
        {"after a loop end", EndOf(loop), "As(a) Loop(1;L;c)[If(f)[As(y)][As(n)]] Out(q) As(z)"},
        {"after the last block: the end of the scheme", z, "As(a) Loop(1;L;c)[If(f)[As(y)][As(n)]] As(z) Out(q)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(session.insertBlock(c.cell.Row, c.cell.Column, BkOutput, "q"));
        EXPECT_EQ(outline(), Q(c.outline));
        EXPECT_EQ(grid().Blocks(selected().Row, selected().Column).Text, "q");  // the new block is selected
        // The outline checks the program tree and this checks the grid laid out from it; an empty
        // string means no fault. Both are needed, since a correct tree could still be drawn
        // wrongly.
        EXPECT_EQ(layout::Fault(grid()), "");
        session.undo();
    }
    // The loop never clears the sink, so this one check covers all the insertions and undos above.
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(SmallScheme, AnInsertionIntoNoBlockIsRefusedWithTheLocateMessage)
{
    const SchemeDocument before = session.document();
    // Besides the end block and the exit line, these are a cell right of the scheme's three
    // columns, one below its last row, and [0,0], which lies outside a grid whose rows and columns
    // count from 1.
    for (const Cell& cell : {end(), exitLine(), Cell{1, 5}, Cell{40, 1}, Cell{0, 0}}) {
        sink.clear();
        EXPECT_FALSE(session.insertBlock(cell.Row, cell.Column, BkOutput, "q")) << cell;
        EXPECT_EQ(sink.single(), NoPlace) << cell;
    }
    // kinds that are no blocks of the palette insert nothing
    for (int kind : {int(BkBegin), int(BkEnd), int(BkPlace), int(BkLoopEnd), int(BkProcBegin), 9})
        EXPECT_FALSE(session.insertBlock(a.Row, a.Column, kind, "q"));
    EXPECT_EQ(session.document(), before);
}

TEST_F(SessionTest, AnEmptyPlaceStandsForItsPath)
{
    const Cell fork = Insert({1, 1}, BkFork, "f");
    ASSERT_EQ(grid().Blocks(fork.Row + 1, 1).Kind, BkPlace);
    // Column 2 is the no path. It is filled first, while the yes path is still empty, to show that
    // the place in column 1 survives in the same row: the next insertion uses it there.
    ASSERT_TRUE(session.insertBlock(fork.Row + 1, 2, BkOutput, "n"));
    EXPECT_EQ(Outline(session.document().Main.Blocks), "If(f)[][Out(n)]");
    ASSERT_TRUE(session.insertBlock(fork.Row + 1, 1, BkOutput, "y"));
    EXPECT_EQ(Outline(session.document().Main.Blocks), "If(f)[Out(y)][Out(n)]");
}

TEST_F(SmallScheme, DeletingTakesABlockOrAWholeBranchOrLoop)
{
    const struct {
        const char* what;
        Cell cell;
        const char* outline;
    } cases[] = {
        {"a block of a path", yes, "As(a) Loop(1;L;c)[If(f)[][As(n)]] As(z)"},
        {"a branch at its fork", fork, "As(a) Loop(1;L;c)[] As(z)"},
        {"a branch at its corner", CornerOf(fork), "As(a) Loop(1;L;c)[] As(z)"},
        {"a loop at its head", loop, "As(a) As(z)"},
        {"a loop at its end", EndOf(loop), "As(a) As(z)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(session.deleteBlock(c.cell.Row, c.cell.Column));
        EXPECT_EQ(outline(), Q(c.outline));
        EXPECT_EQ(layout::Fault(grid()), "");
        // Cell{} is [0,0], which stands for no selection. An insertion selects its new block, but
        // a deletion leaves nothing selected, so a caller can't go on from selected() after it.
        EXPECT_EQ(selected(), Cell{});
        session.undo();
    }
    EXPECT_TRUE(sink.messages.empty());
    const SchemeDocument before = session.document();
    for (Cell cell : {Cell{1, 1}, end()}) {
        sink.clear();
        EXPECT_FALSE(session.deleteBlock(cell.Row, cell.Column));
        EXPECT_EQ(sink.single(), Q("Ошибка!\r\rБлоки начала и конца схемы\rудалить нельзя."));
    }
    sink.clear();
    // An exit line belongs to a loop but does not stand for it, unlike the loop's head and end. It
    // is refused as no block at all, with the locate message and not the one about begin and end.
    EXPECT_FALSE(session.deleteBlock(exitLine().Row, exitLine().Column));
    EXPECT_EQ(sink.single(), NoPlace);
    EXPECT_EQ(session.document(), before);
}

TEST_F(SmallScheme, EditingATextChangesItsBlockAndALoopKindChangesItsExitLine)
{
    // The blanks around the text are dropped, so "  b := 1  " is stored as "b := 1". The same text
    // entered again further down therefore counts as no change.
    ASSERT_TRUE(session.editText(a.Row, a.Column, "  b := 1  "));
    EXPECT_EQ(outline(), "As(b := 1) Loop(1;L;c)[If(f)[As(y)][As(n)]] As(z)");
    EXPECT_EQ(selected(), a);
    ASSERT_TRUE(session.editText(CornerOf(fork).Row, CornerOf(fork).Column, "g"));  // the corner is its branch's
    ASSERT_EQ(grid().LastBlCol, 3);
    // Editing at the loop end changes the whole loop: head and end share one text. With kind 2 in
    // place of 1 the exit line goes, and the grid shrinks from three columns to two.
    ASSERT_TRUE(session.editText(EndOf(loop).Row, EndOf(loop).Column, "2;L;c"));  // an until loop: no exit line
    EXPECT_EQ(outline(), "As(b := 1) Loop(2;L;c)[If(g)[As(y)][As(n)]] As(z)");
    EXPECT_EQ(grid().LastBlCol, 2);
    EXPECT_EQ(grid().Blocks(EndOf(loop).Row, 1).Text, "2;L;c");
    EXPECT_EQ(layout::Fault(grid()), "");
    EXPECT_TRUE(sink.messages.empty());

    const int changes = 3;
    const SchemeDocument before = session.document();
    // The table is built after the three edits, so LastBlRow gives the end block of the current
    // grid. The backslash is refused because it separates the fields of a block in the scheme
    // file, and the check mark because windows-1251, the encoding of those files, has no such
    // character.
    const struct {
        Cell cell;
        const char* text;
        const char* message;
    } refusals[] = {
        {a, "x \\ y", "Ошибка!\r\rВ тексте блока недопустим символ \"\\\"."},
        {a, "x\ny", "Ошибка!\r\rВ тексте блока недопустим символ с кодом 10."},
        {a, "x ✓", "Ошибка!\r\rВ тексте блока недопустим символ \"✓\"."},
        {loop, "L;c", "Ошибка!\r\rНе задан вид цикла:\rПОКА, ДО или ДЛЯ."},
        {{1, 1}, "x", "Ошибка!\r\rУ блоков начала и конца схемы\rнет текста."},
        {{grid().LastBlRow, 1}, "x", "Ошибка!\r\rУ блоков начала и конца схемы\rнет текста."},
        {{1, 2}, "x", "Ошибка!\r\rНевозможно определить положение \rвыделяемого блока."},
    };
    for (const auto& r : refusals) {
        sink.clear();
        EXPECT_FALSE(session.editText(r.cell.Row, r.cell.Column, Q(r.text))) << r.text;
        EXPECT_EQ(sink.single(), Q(r.message)) << r.text;
    }
    EXPECT_EQ(session.document(), before);
    EXPECT_TRUE(session.editText(a.Row, a.Column, "b := 1"));  // the same text is no change
    // Undoing until nothing is left counts the steps on record. Six insertions and three edits
    // give 9; a refused edit or the edit to the same text would raise the number if it had left a
    // step behind.
    int undone = 0;
    for (; session.canUndo(); ++undone)
        session.undo();
    EXPECT_EQ(undone, 6 + changes);  // the six insertions of the fixture and the three edits
}

TEST_F(SessionTest, InsertionsBeyondTheGridAreRefusedWithTheInsertionRulesMessages)
{
    // begin, 48 assignments, end: the grid's 50 rows
    Cell at{1, 1};
    for (int n = 1; n <= 48; ++n)
        at = Insert(at, BkAssign, "x");
    ASSERT_EQ(grid().LastBlRow, MaxBlRows);
    const SchemeDocument full = session.document();
    // A copy, not a reference: grid() refers to the live context, and comparing that with itself
    // after a refusal would prove nothing. The copy shows that a refused insertion has not shifted
    // any rows.
    const SchemeState fullGrid = grid();
    for (int kind : {int(BkAssign), int(BkFork), int(BkLoopHead)}) {
        sink.clear();
        EXPECT_FALSE(session.insertBlock(5, 1, kind, "1;"));
        EXPECT_EQ(sink.single(), Q("Невозможно вставить блок! \r\rЧисло рядов блоков не должно\rбыть больше 50."));
        EXPECT_EQ(session.document(), full);
        EXPECT_EQ(grid().Blocks, fullGrid.Blocks);
    }

    // branches nested in "нет" paths, one column each, up to the grid's 10 columns
    session.newScheme();
    Cell fork = Insert({1, 1}, BkFork, "f");
    // The first fork takes two columns and each fork in the corner of the one before adds another,
    // so nine forks reach the limit of 10.
    while (grid().LastBlCol < MaxBlCols)
        fork = Insert(CornerOf(fork), BkFork, "f");
    const SchemeDocument wide = session.document();
    // after any cell, also where the rules laying the scheme out again would find room for it
    for (const char* loop : {"1;L;c", "2;L;c", "3;L;k;1;2;1", "f"})
        for (int row = 1; row <= grid().LastBlRow; ++row)
            for (int column = 1; column <= grid().LastBlCol; ++column) {
                // Cells without a block and the end block are skipped, because an insertion there
                // is refused for its place, with the locate message, before the number of columns
                // matters.
                const CellRole role = session.reading().At(row, column).Role;
                if (role == CellRole::None || role == CellRole::End)
                    continue;
                sink.clear();
                // The first character of the text chooses the kind: "f" inserts a fork, the others
                // a loop of kind 1, 2 or 3. Even the until loop is refused, although in the small
                // scheme it took no column for an exit line.
                EXPECT_FALSE(session.insertBlock(row, column, loop[0] == 'f' ? BkFork : BkLoopHead, Q(loop)))
                    << loop << " after " << Cell{row, column};
                EXPECT_EQ(sink.single(), Q("Невозможно вставить блок! \r\rЧисло столбцов блоков не должно\rбыть больше 10."));
                EXPECT_EQ(session.document(), wide);
            }
    EXPECT_TRUE(session.insertBlock(1, 1, BkAssign, "x"));  // an ordinary block still goes in
}

TEST_F(SessionTest, OpeningAFileThatDoesNotReadLeavesTheSchemeAsItWas)
{
    // Prepares a session with a file name, an unsaved change and an undo history, so that each of
    // these can be seen to survive a failed open.
    Insert({1, 1}, BkOutput, "o");
    ASSERT_TRUE(session.saveAs(file("mine.txt")));
    Insert({1, 1}, BkInput, "i");  // modified since

    // Opening for writing creates the file, and the temporary QFile closes it at the end of the
    // statement with nothing written.
    QFile(file("empty.txt")).open(QIODevice::WriteOnly);
    // The text is encoded as the scheme files are. `out` is closed when the lambda returns, so the
    // file is complete on disk before the session opens it.
    const auto write = [&](const char* name, const QString& text) {
        QFile out(file(name));
        out.open(QIODevice::WriteOnly);
        out.write(QStringEncoder("windows-1251").encode(text));
        return file(name);
    };
    QString gcd = QStringDecoder("windows-1251").decode(Bytes(SchemeData("gcd_example.txt")));
    // The search text must match gcd_example.txt exactly. If it did not, replace() would change
    // nothing, the file would open normally and the case would fail. QString(gcd) makes a copy,
    // because replace() works in place and the next case needs the unbroken text.
    const QString brokenPath = write("broken_path.txt", QString(gcd).replace(Q("16\\ 1;C1;M <> N\\ 0\\ 1\\\\  14"),
                                                                              Q("16\\ 1;C1;M <> N\\ 0\\ 1\\\\  0")));
    // One record of the loop is given the label C2 while the other keeps C1, so the two no longer
    // agree. The records read well one by one; the fault shows only when the structure is put
    // together.
    const QString otherEnd = write("other_end.txt", QString(gcd).replace(Q("16\\ 1;C1;M <> N\\ 0\\ 1"),
                                                                          Q("16\\ 1;C2;M <> N\\ 0\\ 1")));
    const QString procedureFirst = write("procedure_first.txt", Q("#LastBlRow = 2\r\n#LastBlCol = 1\r\n17\\ P\\ 0\\ 0\\\\\r\n18\\ \\ 0\\ 0\\\\\r\n"));
    const QString pair = Q("#LastBlRow = 2\r\n#LastBlCol = 1\r\n17\\ P(Вход: Цел N)\\ 0\\ 0\\\\\r\n18\\ \\ 0\\ 0\\\\\r\n");
    const QString twice = write("twice.txt", Q("#LastBlRow = 2\r\n#LastBlCol = 1\r\n1\\ \\ 0\\ 0\\\\\r\n2\\ \\ 0\\ 0\\\\\r\n") + pair + pair);
    const QString badHeader = write("bad_header.txt", Q("#LastBlRow = 2\r\n#LastBlCol = 1\r\n1\\ \\ 0\\ 0\\\\\r\n2\\ \\ 0\\ 0\\\\\r\n") +
                                                          QString(pair).replace("P(", "1P("));
    const QString words = write("words.txt", Q("Схема алгоритма\r\n"));
    const QString linear = QStringDecoder("windows-1251").decode(Bytes(SchemeData("linear_example.txt")));
    // Cuts the file just before its last record, while the heading still promises seven rows.
    // Reading finds six, hence LastBlRow = 7 and N = 6 in the expected message.
    const QString shortFile = write("short.txt", linear.left(linear.lastIndexOf("2\\")));

    const struct {
        QString fileName;
        QString message;  // the first message shown
    } cases[] = {
        {file("missing.txt"), "Невозможно найти файл\r" + file("missing.txt") + " !\r\rУбедитесь в правильности пути и имени файла."},
        {file("empty.txt"), "Пустой файл!\r" + file("empty.txt")},
        {words, "Ошибка в записи схемы!\r\rВ файле " + words + "\rнет схемы алгоритма."},
        {SchemeData("broken_kind_letter.txt"), Q("Ошибка в записи типа блока Blocks[5,2] !")},
        {SchemeData("broken_truncated.txt"), Q("Ошибка в записи уровня блока Blocks[12,1] !")},
        {shortFile, Q("Число строк блоков не равно\rвведенному значению LastBlRow:\r\rLastBlRow = 7\rN = 6")},
        {brokenPath, Q("Нарушено строение схемы алгоритма\rв клетке Blocks[7,2] !\r\rСхему нельзя открыть для редактирования.")},
        {otherEnd, Q("Нарушено строение схемы алгоритма\rв клетке Blocks[7,1] !\r\rСхему нельзя открыть для редактирования.")},
        {procedureFirst, Q("Нарушено строение схемы алгоритма\rв клетке Blocks[1,1] !\r\rСхему нельзя открыть для редактирования.")},
        {twice, Q("Ошибка!\r\rПроцедура с именем P\rуже описана.")},
        {badHeader, Q("Ошибка!\r\rСтрока  1P  не является\rименем процедуры.")},
    };
    const SchemeDocument before = session.document();
    const SchemeState beforeGrid = grid();
    for (const auto& c : cases) {
        sink.clear();
        EXPECT_FALSE(session.open(c.fileName)) << c.fileName.toStdString();
        ASSERT_FALSE(sink.messages.empty()) << c.fileName.toStdString();
        EXPECT_EQ(sink.messages.front().text.toStdString(), c.message.toStdString());
        EXPECT_EQ(session.document(), before);
        EXPECT_EQ(grid().Blocks, beforeGrid.Blocks);
        EXPECT_EQ(session.fileName(), file("mine.txt"));
        EXPECT_TRUE(session.modified());
        EXPECT_TRUE(session.canUndo());
    }
}

TEST_F(SessionTest, SavingWritesANewFileOverTheOldOneAndKnowsWhenTheSchemeIsModified)
{
    EXPECT_FALSE(session.modified());
    EXPECT_FALSE(session.save());  // no file name yet: nothing saved, nothing said
    const Cell a = Insert({1, 1}, BkAssign, "a");
    EXPECT_TRUE(session.modified());
    ASSERT_TRUE(session.saveAs(file("s.txt")));
    EXPECT_FALSE(session.modified());
    const QByteArray first = Bytes(file("s.txt"));
    // a second name for the saved file keeps what it held once a new file is renamed over it
    ASSERT_EQ(::link(QFile::encodeName(file("s.txt")).constData(), QFile::encodeName(file("old.txt")).constData()), 0);
    session.editText(a.Row, a.Column, "b");
    EXPECT_TRUE(session.modified());
    ASSERT_TRUE(session.save());
    EXPECT_EQ(Bytes(file("old.txt")), first);
    EXPECT_NE(Bytes(file("s.txt")), first);
    // The file now holds b. Undoing brings back a, which differs from what was saved, so the
    // scheme counts as modified even though the step was a backward one.
    session.undo();
    EXPECT_TRUE(session.modified());
    session.redo();
    EXPECT_FALSE(session.modified());  // back as saved

    // A directory standing under the chosen name makes the write fail. After that the session must
    // keep s.txt as its file, or the next save would go to a place that was never written.
    QDir(folder.path()).mkdir("dir");
    session.editText(a.Row, a.Column, "c");
    sink.clear();
    EXPECT_FALSE(session.saveAs(file("dir")));
    EXPECT_EQ(sink.single(), "Невозможно записать файл\r" + file("dir") + " !");
    EXPECT_EQ(session.fileName(), file("s.txt"));
    EXPECT_TRUE(session.modified());

    // Opening throws away the unsaved edit to c along with the undo history, and brings back b,
    // the last text that reached the file.
    ASSERT_TRUE(session.open(file("s.txt")));
    EXPECT_FALSE(session.modified());
    EXPECT_FALSE(session.canUndo());
    EXPECT_EQ(Outline(session.document().Main.Blocks), "As(b)");
}

TEST_F(SessionTest, ProceduresAreCreatedRenamedWithTheirCallsAndDeletedOnceUncalled)
{
    ASSERT_TRUE(session.newProcedure(Q("P(Вход: Цел N; Выход: Цел M)")));
    ASSERT_TRUE(session.newProcedure(Q("Q(Вход: Цел N)")));
    // Q was created last and is the scheme shown, so the call goes into Q. With a second call in
    // the main scheme, the rename below has to reach calls in both.
    Insert({1, 1}, BkCall, "P(Вход: Цел N; Выход: Цел N)");  // Q calls P
    session.showScheme(0);
    const Cell call = Insert({1, 1}, BkCall, "P(Вход: Цел 1; Выход: Цел X)");
    EXPECT_EQ(context.Scheme.ProcCount, 2);
    EXPECT_EQ(context.Scheme.ProcTable[1].Name, "P");
    EXPECT_EQ(context.Scheme.ProcTable[2].Header, Q("Q(Вход: Цел N)"));

    // Procedures are numbered from 1 in the commands and in ProcTable, and from 0 in the
    // document's list, so procedure 1 is Procedures[0]. The name changes in the header and in the
    // calls, whose parameters stay as they were.
    ASSERT_TRUE(session.renameProcedure(1, "Sum"));
    EXPECT_EQ(session.document().Procedures[0].Header, Q("Sum(Вход: Цел N; Выход: Цел M)"));
    EXPECT_EQ(grid().Blocks(call.Row, call.Column).Text, Q("Sum(Вход: Цел 1; Выход: Цел X)"));
    EXPECT_EQ(Outline(session.document().Procedures[1].Blocks), Q("Call(Sum(Вход: Цел N; Выход: Цел N))"));
    EXPECT_EQ(context.Scheme.ProcTable[1].Name, "Sum");
    // the header is the text of the procedure's begin block
    session.showScheme(2);
    ASSERT_TRUE(session.editText(1, 1, Q("Max(Вход: Цел N)")));
    EXPECT_EQ(session.procedureName(2), "Max");

    // The commands are wrapped in lambdas so that they run inside the loop, after the sink is
    // cleared. Called directly in the table they would all run while it is being built.
    const struct {
        std::function<bool()> command;
        const char* message;
    } refusals[] = {
        {[&] { return session.renameProcedure(1, "Max"); }, "Ошибка!\r\rПроцедура с именем Max\rуже описана."},
        {[&] { return session.renameProcedure(1, "1a"); }, "Ошибка!\r\rСтрока  1a  не является\rименем процедуры."},
        {[&] { return session.newProcedure(Q("Sum(Вход: Цел A)")); }, "Ошибка!\r\rПроцедура с именем Sum\rуже описана."},
        {[&] { return session.newProcedure(Q("R(Вход: Цел N")); },
         "Ошибка в записи заголовка процедуры!\r\rОтсутствует закрывающая скобка \")\"."},
        {[&] { return session.newProcedure(""); }, "Ошибка!\r\rНе задано имя процедуры."},
        {[&] { return session.deleteProcedure(1); }, "Ошибка!\r\rПроцедуру Sum нельзя удалить:\rсхема содержит её вызовы."},
    };
    const SchemeDocument before = session.document();
    for (const auto& r : refusals) {
        sink.clear();
        EXPECT_FALSE(r.command());
        EXPECT_EQ(sink.single(), Q(r.message));
    }
    EXPECT_EQ(session.document(), before);

    // up to four procedures
    ASSERT_TRUE(session.newProcedure("C"));
    ASSERT_TRUE(session.newProcedure("D"));
    sink.clear();
    EXPECT_FALSE(session.newProcedure("E"));
    EXPECT_EQ(sink.single(), Q("Ошибка:  слишком много процедур!\r\rЧисло процедур должно быть\rв пределах от  1  до  4."));

    // Max calls Sum; once that call is gone and the main scheme's too, Sum goes, and the later
    // procedures move up
    session.showScheme(2);
    ASSERT_TRUE(session.deleteBlock(2, 1));
    session.showScheme(0);
    ASSERT_TRUE(session.deleteBlock(call.Row, call.Column));
    // Four procedures become three and Max moves from number 2 to 1. The vacated fourth entry of
    // ProcTable must be empty again, so that no trace of the old last procedure remains.
    ASSERT_TRUE(session.deleteProcedure(1));
    EXPECT_EQ(session.procedureCount(), 3);
    EXPECT_EQ(session.procedureName(1), "Max");
    EXPECT_EQ(context.Scheme.ProcCount, 3);
    EXPECT_EQ(context.Scheme.ProcTable[4], ProcElem{});
    EXPECT_EQ(session.shownScheme(), 0);
}

TEST_F(SessionTest, UndoAndRedoReturnToTheSchemeTheChangeWasMadeIn)
{
    // Three changes are recorded: creating P while the main scheme is shown, inserting p in P, and
    // inserting m in the main scheme. Undoing them in turn shows scheme 0, then 1, then 0 again.
    ASSERT_TRUE(session.newProcedure("P"));
    Insert({1, 1}, BkAssign, "p");
    const SchemeState procedureGrid = grid();
    session.showScheme(0);
    Insert({1, 1}, BkAssign, "m");
    session.undo();  // the main scheme's insertion
    EXPECT_EQ(session.shownScheme(), 0);
    session.undo();  // the procedure's
    EXPECT_EQ(session.shownScheme(), 1);
    EXPECT_EQ(grid().LastBlRow, 2);
    session.redo();
    EXPECT_EQ(grid().Blocks, procedureGrid.Blocks);
    session.undo();
    session.undo();  // the procedure's creation, made while the main scheme was shown
    EXPECT_EQ(session.procedureCount(), 0);
    EXPECT_EQ(session.shownScheme(), 0);
    EXPECT_TRUE(session.canRedo());
    Insert({1, 1}, BkAssign, "n");  // a new change ends what could be redone
    EXPECT_FALSE(session.canRedo());

    // A change dropped is undone and cannot be redone; what came before it still can be undone.
    const SchemeState withN = grid();
    Insert({2, 1}, BkOutput, "n");
    session.dropLastChange();
    EXPECT_EQ(grid().Blocks, withN.Blocks);
    EXPECT_FALSE(session.canRedo());
    EXPECT_TRUE(session.canUndo());
    session.undo();
    EXPECT_EQ(grid().LastBlRow, 2);
}

TEST_F(SessionTest, TestLinesAreCheckedAsTestsAreReadAndTravelWithTheFile)
{
    ASSERT_TRUE(session.saveAs(file("t.txt")));
    QDir(folder.path()).mkdir("Arrays");
    QFile::copy(QStringLiteral(TEST_DATA_DIR "/B16.arr"), folder.filePath("Arrays/B16.arr"));
    EXPECT_EQ(session.arrayFolder(), QDir(folder.filePath("Arrays")));
    // Three lines go in and two come out: the blank one is dropped and the blanks leading the
    // first are trimmed. B16.arr had to be copied into the Arrays folder beforehand, since a line
    // naming an array file that is not there is refused, as the none.arr case shows.
    const QStringList lines{Q("  M(цел) = 165; N(цел) = 66; -> NOD(цел) = 33;"), "", Q("$B(цел)[16] = B16.arr; -> X(цел) = 1")};
    ASSERT_TRUE(session.setTestLines(lines));
    EXPECT_EQ(session.testLines(), QStringList({Q("M(цел) = 165; N(цел) = 66; -> NOD(цел) = 33;"), Q("$B(цел)[16] = B16.arr; -> X(цел) = 1")}));
    ASSERT_TRUE(session.save());
    // A second session over the same context reads the lines back from the file. It reports to the
    // same sink, so the check for messages covers both sessions.
    EditSession other(context);
    ASSERT_TRUE(other.open(file("t.txt")));
    EXPECT_EQ(other.testLines(), session.testLines());
    EXPECT_TRUE(sink.messages.empty());

    const QStringList before = session.testLines();
    const struct {
        QStringList lines;
        const char* message;
    } refusals[] = {
        {{"X(цел) = 1; -> Y(цел) = 1", "X(цел) = 2; -> Y(цел) = 2", "X(цел) = 3; -> Y(цел) = 3", "X(цел) = 4; -> Y(цел) = 4"},
         "Ошибка!\r\rСтрок контрольного теста\rне может быть больше 3."},
        {{"X(цел) = 1"}, "Ошибка в строке теста!\r\rX(цел) = 1\r\rВходные и выходные данные\rразделяются знаком \"->\"."},
        {{"X(цел) = a; -> Y(цел) = 1"}, "Ошибка в файле заданий.\r\rВходные данные\rX(цел) = a;"},
        {{"$C(цел)[3] = none.arr; -> Y(цел) = 1"}, nullptr},
        {{"X(цел) = 1; -> Y(цел) = 1 ✓"}, "Ошибка!\r\rВ строке теста недопустим символ \"✓\"."},
    };
    for (const auto& r : refusals) {
        sink.clear();
        EXPECT_FALSE(session.setTestLines(r.lines));
        ASSERT_FALSE(sink.messages.empty());
        // For the absent array file no wording is given: the case asks only that the line is
        // refused with some message and that the earlier lines stay.
        if (r.message) {
            EXPECT_EQ(sink.messages.front().text, Q(r.message));
        }
        EXPECT_EQ(session.testLines(), before);
    }
}

TEST_F(SessionTest, TheDialogsCheckAgainstWhatTheShownSchemeDeclares)
{
    Cell at = Insert({1, 1}, BkVarDecl, "Цел  i;  Вещ  S;");
    Insert(at, BkTableDecl, "Вещ  B[1..5];");
    session.declareForDialogs();
    EXPECT_EQ(context.Store.VarCount, 2);
    EXPECT_EQ(context.Store.VectCount, 1);
    ASSERT_TRUE(session.newProcedure(Q("P(Вход: Цел N; Выход: Вещ R)")));
    Insert({1, 1}, BkVarDecl, "Цел  k;  Вещ  ;");
    // Declaring again replaces what the main scheme had declared. The three variables are N and R
    // from the header and then k; i, S and the table B are gone, so VectCount falls back to 0.
    session.declareForDialogs();
    ASSERT_EQ(context.Store.VarCount, 3);
    EXPECT_EQ(context.Store.Vars[1].Name, "N");  // the formal parameters first
    EXPECT_EQ(context.Store.Vars[3].Name, "k");
    EXPECT_EQ(context.Store.VectCount, 0);
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(SessionTest, TheWorkFilesOfARunAreTheSchemesAsTheTrainerReadsThem)
{
    Insert({1, 1}, BkCall, "P(Вход: Цел 1)");
    // Copied while the main scheme is still shown, because context.Scheme holds the shown scheme
    // and will hold the procedure's grid after the next command. The work files are then written
    // with the procedure shown, and the main file must still match this copy.
    const SchemeState mainGrid = grid();
    ASSERT_TRUE(session.newProcedure(Q("P(Вход: Цел N)")));
    Insert({1, 1}, BkOutput, "N");
    const SchemeState procedureGrid = grid();
    const QDir work(folder.path());
    ASSERT_TRUE(session.writeWorkFiles(work));
    EXPECT_EQ(context.Scheme.ProcTable[1].FileName, ProcSchemeFile(work, 1));
    for (const auto& [name, expected] : {std::pair{MainSchemeFile(work), &mainGrid}, std::pair{ProcSchemeFile(work, 1), &procedureGrid}}) {
        const SchemeRead read = ReadScheme(name, sink);
        ASSERT_TRUE(read.Ok);
        EXPECT_EQ(read.Blocks, expected->Blocks);
        EXPECT_EQ(read.LastBlRow, expected->LastBlRow);
    }
    EXPECT_TRUE(sink.messages.empty());
}
