/*
 * Checks how a scheme's grid changes when blocks are inserted and rows are added or removed. Start
 * schemes are built in code or read from fixtures, edited in place, and then compared as rows of
 * text or handed to layout::Fault, which returns an empty string for a well-formed layout. A
 * refused insertion must leave the grid alone and put its message in the sink. Fixed tables cover
 * chosen shapes, while seeded random runs look for others and push against the size limits. Each
 * insertion can shift rows, so later positions refer to the scheme as the earlier ones left it.
 */
#include "layout_check.h"
#include "test_files.h"
#include "trainer/scheme/grid_edit.h"
#include "trainer/scheme/scheme_file.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

namespace {

// A row of the used part as "kind/link/level" cells separated by blanks, so a failing table shows
// the whole row.
QStringList Rows(const SchemeState& scheme)
{
    // Rows and columns count from 1. An assignment of level 0 whose link is LinkJoin reads 5/1/0.
    // The texts of the blocks are left out, so a difference in them does not show here.
    QStringList rows;
    for (int row = 1; row <= scheme.LastBlRow; ++row) {
        QStringList cells;
        for (int column = 1; column <= scheme.LastBlCol; ++column) {
            const BlockElem& cell = scheme.Blocks(row, column);
            cells << QString("%1/%2/%3").arg(cell.Kind).arg(cell.Link).arg(cell.Level);
        }
        rows << cells.join(' ');
    }
    return rows;
}

// A scheme of one column from its kinds, laid by SetCell from the top.
SchemeState Column(std::initializer_list<int> kinds)
{
    // The cells must be laid from the top down, because SetCell takes the level from the row
    // above; in another order a loop body would get wrong levels.
    SchemeState scheme;
    int row = 0;
    for (int kind : kinds)
        SetCell(scheme.Blocks, ++row, 1, LinkDown, std::uint8_t(kind), 0);
    scheme.LastBlRow = row;
    return scheme;
}

// The place names an existing block, and the new one goes in after it. LoopKind matters for loop
// heads: 1 makes a while loop, 2 an until loop and 3 a for loop.
struct Insertion {
    int Kind;
    int Row;
    int Column;
    int LoopKind = 0;
};

// One row of the table: a start scheme, the insertions in order, and the grid, width and messages
// expected at the end.
struct InsertCase {
    const char* what;
    SchemeState start;
    std::vector<Insertion> insertions;
    QStringList rows;
    int lastBlCol;
    QStringList messages;
};

// Plays the insertions of one case on a copy of its start scheme. The returned row is not carried
// over, since every insertion in the table names its own place.
void RunCase(const InsertCase& c)
{
    SCOPED_TRACE(c.what);
    SchemeState scheme = c.start;
    RecordingSink sink;
    for (const Insertion& insertion : c.insertions) {
        // InsertBlock has no parameter for the loop kind and finds it in the scheme, so it must be
        // set before the call.
        scheme.LoopKind = insertion.LoopKind;
        int row = insertion.Row;
        int column = insertion.Column;
        row = InsertBlock(scheme, sink, insertion.Kind, row, column, false);
    }
    EXPECT_EQ(Rows(scheme).join(" | ").toStdString(), c.rows.join(" | ").toStdString());
    EXPECT_EQ(scheme.LastBlRow, c.rows.size());
    EXPECT_EQ(scheme.LastBlCol, c.lastBlCol);
    QStringList texts;
    for (const RecordedMessage& message : sink.messages)
        texts << message.text;
    EXPECT_EQ(texts, c.messages);
    // An expected grid typed wrongly into the table could match a wrong result, so the layout is
    // also checked by its own rules.
    EXPECT_EQ(layout::Fault(scheme).toStdString(), "");
}

}  // namespace

TEST(InsertBlock, TableOfInsertions)
{
    const SchemeState empty;
    const SchemeState twoRows = Column({BkBegin, BkEnd});
    // Row 2, the assignment, is the usual insertion point below, with the end block in row 3
    // behind it.
    const SchemeState threeRows = Column({BkBegin, BkAssign, BkEnd});
    // Positions refer to the scheme after the insertions before them. In the case with both paths
    // of a branch, the fork goes in after row 2 and takes row 3, which puts its empty places in
    // row 4; the input and the output named there replace those places and take over their links 1
    // and 2. In the while loop the head and the end have level 1, so an output put into its body
    // gets level 1 too, while the end block stays at 0.
    const InsertCase cases[] = {
        {"the first insertion lays only begin and end", empty, {{BkAssign, 7, 4}}, {"1/0/0", "2/0/0"}, 1, {}},
        {"an assignment after the begin block", twoRows, {{BkAssign, 1, 1}}, {"1/0/0", "5/0/0", "2/0/0"}, 1, {}},
        {"a branch after a block of a one-column scheme",
         threeRows,
         {{BkFork, 2, 1}},
         {"1/0/0 0/0/0", "5/0/0 0/0/0", "11/0/0 12/0/0", "10/1/0 10/2/0", "2/0/0 0/0/0"},
         2,
         {}},
        {"a while loop in column 1 loses its body row at once",
         threeRows,
         {{BkLoopHead, 2, 1, 1}},
         {"1/0/0 0/0/0", "5/0/0 0/0/0", "15/0/1 19/0/0", "16/0/1 20/0/0", "2/0/0 0/0/0"},
         2,
         {}},
        {"an until loop in column 1 has no exit line",
         threeRows,
         {{BkLoopHead, 2, 1, 2}},
         {"1/0/0 0/0/0", "5/0/0 0/0/0", "15/0/1 0/0/0", "16/0/1 0/0/0", "2/0/0 0/0/0"},
         2,
         {}},
        {"a for loop in column 1",
         threeRows,
         {{BkLoopHead, 1, 1, 3}},
         {"1/0/0 0/0/0", "15/0/1 19/0/0", "16/0/1 20/0/0", "5/0/0 0/0/0", "2/0/0 0/0/0"},
         2,
         {}},
        {"a block into the body of a while loop",
         threeRows,
         {{BkLoopHead, 2, 1, 1}, {BkOutput, 3, 1}},
         {"1/0/0 0/0/0", "5/0/0 0/0/0", "15/0/1 19/0/0", "4/0/1 21/0/0", "16/0/1 20/0/0", "2/0/0 0/0/0"},
         2,
         {}},
        {"blocks into both paths of a branch take its empty places",
         threeRows,
         {{BkFork, 2, 1}, {BkInput, 4, 1}, {BkOutput, 4, 2}},
         {"1/0/0 0/0/0", "5/0/0 0/0/0", "11/0/0 12/0/0", "3/1/0 4/2/0", "2/0/0 0/0/0"},
         2,
         {}},
        {"a branch after a branch opens a column for the first one's corner",
         threeRows,
         {{BkFork, 2, 1}, {BkFork, 3, 1}},
         {"1/0/0 0/0/0 0/0/0", "5/0/0 0/0/0 0/0/0", "11/0/0 13/0/0 12/0/0", "11/0/0 12/0/0 10/0/0",
          "10/1/0 10/2/0 10/0/0", "10/1/0 14/0/0 10/2/0", "2/0/0 0/0/0 0/0/0"},
         3,
         {}},
        {"an until loop after a branch opens a column for the corner and closes it again",
         threeRows,
         {{BkFork, 2, 1}, {BkLoopHead, 3, 1, 2}},
         {"1/0/0 0/0/0 0/0/0", "5/0/0 0/0/0 0/0/0", "11/0/0 12/0/0 0/0/0", "15/0/1 10/0/0 0/0/0",
          "16/0/1 10/0/0 0/0/0", "10/1/0 10/2/0 0/0/0", "2/0/0 0/0/0 0/0/0"},
         3,
         {}},
        {"a point below the scheme is refused", threeRows, {{BkAssign, 9, 1}}, Rows(threeRows), 1, {LocateMessage()}},
        {"the end block is no insertion point", threeRows, {{BkAssign, 3, 1}}, Rows(threeRows), 1, {LocateMessage()}},
        {"an unknown kind inserts nothing", threeRows, {{BkExitLine, 2, 1}}, Rows(threeRows), 1, {}},
        {"a second begin or end inserts nothing",
         threeRows,
         {{BkEnd, 1, 1}, {BkBegin, 2, 1}, {BkProcEnd, 1, 1}, {9, 1, 1}},
         Rows(threeRows),
         1,
         {}},
    };
    for (const InsertCase& c : cases)
        RunCase(c);
}

TEST(InsertBlock, RefusesTheRowAndColumnLimitsLeavingTheGridAsItWas)
{
    SchemeState full = Column({BkBegin});
    // Fills rows 2 to 49, so that with the begin and the end block all 50 rows are taken and even
    // a single block finds no room.
    for (int row = 2; row < MaxBlRows; ++row)
        SetCell(full.Blocks, row, 1, LinkDown, BkAssign, 0);
    SetCell(full.Blocks, MaxBlRows, 1, LinkDown, BkEnd, 0);
    full.LastBlRow = MaxBlRows;
    for (int kind : {int(BkAssign), int(BkFork), int(BkLoopHead)}) {
        // A fresh copy for each kind, so that one insertion cannot change the start of the next.
        SchemeState scheme = full;
        RecordingSink sink;
        int row = 5, column = 1;
        row = InsertBlock(scheme, sink, kind, row, column, false);
        // The whole grid is compared, because an insertion that shifted some rows before noticing
        // the limit would leave a damaged scheme behind.
        EXPECT_EQ(scheme.Blocks, full.Blocks) << kind;
        EXPECT_EQ(scheme.LastBlRow, MaxBlRows);
        EXPECT_EQ(sink.single(), RowLimitMessage());
    }
    EXPECT_EQ(RowLimitMessage(), "Невозможно вставить блок! \r\rЧисло рядов блоков не должно\rбыть больше 50.");

    SchemeState wide = Column({BkBegin, BkAssign, BkEnd});
    // Only the count of columns is raised; columns 2 to 10 are empty. The refusal thus depends on
    // LastBlCol and not on what the cells hold.
    wide.LastBlCol = MaxBlCols;
    // The until loop has no exit line, yet it needs a second column as well: in the table above it
    // widens a scheme of one column to two.
    for (int loopKind : {1, 2}) {
        SchemeState scheme = wide;
        scheme.LoopKind = loopKind;
        RecordingSink sink;
        int row = 2, column = 1;
        row = InsertBlock(scheme, sink, BkLoopHead, row, column, false);
        EXPECT_EQ(scheme.Blocks, wide.Blocks);
        EXPECT_EQ(sink.single(), ColumnLimitMessage());
    }
    EXPECT_EQ(ColumnLimitMessage(), "Невозможно вставить блок! \r\rЧисло столбцов блоков не должно\rбыть больше 10.");
}

TEST(InsertBlock, AProcedureSchemeBeginsWithTheProcedurePair)
{
    SchemeState scheme;
    RecordingSink sink;
    int row = 0, column = 0;
    // The last argument selects the procedure pair, kinds 17 and 18, in place of the usual begin
    // and end. On an empty scheme the requested assignment is not laid, only the pair, and the
    // returned row is that of the begin block.
    row = InsertBlock(scheme, sink, BkAssign, row, column, true);
    EXPECT_EQ(Rows(scheme), QStringList({"17/0/0", "18/0/0"}));
    EXPECT_EQ(row, 1);
}

TEST(InsertBlock, BuildsTheLinearExampleBlockByBlock)
{
    const struct {
        int kind;
        const char* text;
    } blocks[] = {
        {BkVarDecl, "Цел X;  Вещ  Y, Z;"}, {BkInput, "X"}, {BkAssign, "Y := 5.5"}, {BkAssign, "Z := X+Y"},
        {BkOutput, "Z"},
    };
    SchemeState scheme;
    RecordingSink sink;
    int row = 0, column = 1;
    row = InsertBlock(scheme, sink, BkBegin, row, column, false);
    for (const auto& block : blocks) {
        // The row that comes back is that of the new block, so each block lands under the one
        // before it and the end block moves down. Five blocks between the pair give seven rows.
        row = InsertBlock(scheme, sink, block.kind, row, column, false);
        // The text is filled in afterwards, as InsertBlock is told the kind of a block but not its
        // words.
        scheme.Blocks(row, column).Text = QString::fromUtf8(block.text);
    }
    const SchemeRead expected = ReadScheme(Fixture("linear_example.txt"), sink);
    ASSERT_TRUE(expected.Ok);
    // This comparison also covers texts, links and levels, so the scheme built by hand must equal
    // the one from the file in each cell.
    EXPECT_EQ(scheme.Blocks, expected.Blocks);
    EXPECT_EQ(scheme.LastBlRow, expected.LastBlRow);
    EXPECT_EQ(scheme.LastBlCol, expected.LastBlCol);
    EXPECT_TRUE(sink.messages.empty());
}

TEST(RemoveEmptyRows, HandsTheConnectorsOfARowOfPlacesUp)
{
    SchemeState scheme = Column({BkBegin, BkAssign, BkPlace, BkEnd});
    // The place in row 3 carries a join. When its row is dropped, the join has to move to the
    // assignment above, giving 5/1/0, or the connection would be lost with the row.
    scheme.Blocks(3, 1).Link = LinkJoin;
    RemoveEmptyRows(scheme);
    EXPECT_EQ(Rows(scheme), QStringList({"1/0/0", "5/1/0", "2/0/0"}));
}

TEST(InsertRows, ContinuesTheFlowLinesAndTheExitLines)
{
    SchemeState scheme;
    scheme.LastBlRow = 3;
    scheme.LastBlCol = 3;
    scheme.Blocks(1, 1) = {BkBegin, {}, 0, 0};
    scheme.Blocks(2, 1) = {BkLoopHead, "1;", 0, 1};
    scheme.Blocks(2, 2) = {BkExitTop, {}, 0, 0};
    scheme.Blocks(2, 3) = {BkPassTop, {}, 0, 0};
    scheme.Blocks(3, 1) = {BkEnd, {}, 0, 0};
    RecordingSink sink;
    // Adds two rows after row 2. Under the loop head come places of level 1, and under the top of
    // the exit line its continuation, kind 21. The passing line in column 3 does not run
    // downwards, so the cells under it stay empty.
    ASSERT_TRUE(InsertRows(scheme, sink, 2, 2, RowFill::Flow));
    EXPECT_EQ(Rows(scheme), QStringList({"1/0/0 0/0/0 0/0/0", "15/0/1 19/0/0 13/0/0", "10/0/1 21/0/0 0/0/0",
                                         "10/0/1 21/0/0 0/0/0", "2/0/0 0/0/0 0/0/0"}));

    SchemeState straight = Column({BkBegin, BkAssign, BkEnd});
    straight.Blocks(2, 1).Link = LinkTurnLeft;
    // With RowFill::Straight the new row is left blank, and the link of the block above stays
    // where it was.
    ASSERT_TRUE(InsertRows(straight, sink, 2, 1, RowFill::Straight));
    EXPECT_EQ(Rows(straight), QStringList({"1/0/0", "5/2/0", "0/0/0", "2/0/0"}));

    SchemeState last = Column({BkBegin, BkEnd});
    // Inserting after the last row works too: the end block keeps its row and the places follow
    // it.
    ASSERT_TRUE(InsertRows(last, sink, 2, 2, RowFill::Flow));
    EXPECT_EQ(Rows(last), QStringList({"1/0/0", "2/0/0", "10/0/0", "10/0/0"}));
    EXPECT_TRUE(sink.messages.empty());
}

TEST(DeleteRows, MovesTheRowsBelowUpAndClearsTheLast)
{
    SchemeState scheme = Column({BkBegin, BkInput, BkAssign, BkOutput, BkEnd});
    // Takes out two rows from row 2 on, the input and the assignment, so the output moves from row
    // 4 to row 2.
    DeleteRows(scheme, 2, 2);
    EXPECT_EQ(Rows(scheme), QStringList({"1/0/0", "4/0/0", "2/0/0"}));
    // The rows set free at the bottom must be blank; old blocks left there would come back as soon
    // as the scheme grew again.
    EXPECT_EQ(scheme.Blocks(4, 1), BlockElem{});
    DeleteRows(scheme, 3, 5);  // more rows than there are: only the last goes
    EXPECT_EQ(Rows(scheme), QStringList({"1/0/0", "4/0/0"}));
}

namespace {

// The insertion points of a scheme: every block and empty place of it but its end.
std::vector<std::pair<int, int>> InsertionPoints(const SchemeState& scheme)
{
    std::vector<std::pair<int, int>> points;
    for (int row = 1; row <= scheme.LastBlRow; ++row)
        for (int column = 1; column <= scheme.LastBlCol; ++column) {
            // The fork corner counts as a point because the second path of a branch starts there.
            // The end block is left out, since InsertBlock refuses it.
            const int kind = scheme.Blocks(row, column).Kind;
            if (layout::IsFlow(kind) || kind == BkBegin || kind == BkForkCorner)
                points.emplace_back(row, column);
        }
    return points;
}

// Writes the scheme, reads it back and expects the same cells and size. A failed ASSERT here ends
// this helper but not the test that called it.
void ExpectTextRoundTrip(const SchemeState& scheme, const QString& fileName)
{
    ASSERT_TRUE(WriteScheme(fileName, scheme.Blocks, scheme.LastBlRow, scheme.LastBlCol));
    RecordingSink sink;
    const SchemeRead read = ReadScheme(fileName, sink);
    ASSERT_TRUE(read.Ok);
    EXPECT_EQ(read.Blocks, scheme.Blocks);
    EXPECT_EQ(read.LastBlRow, scheme.LastBlRow);
    EXPECT_EQ(read.LastBlCol, scheme.LastBlCol);
}

}  // namespace

TEST(InsertBlock, RandomInsertionsKeepTheSchemeWellFormed)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath("scheme.txt");
    // The fork and the loop head stand twice in the list, so four draws in nine add several rows
    // or a column and the schemes grow quickly towards the limits.
    const int kinds[] = {BkInput, BkOutput, BkAssign, BkVarDecl, BkCall, BkFork, BkFork, BkLoopHead, BkLoopHead};
    int rowRefusals = 0, columnRefusals = 0;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        // The sequence of std::mt19937 is fixed by the C++ standard, so the seed and the step
        // printed on a failure are enough to replay it.
        std::mt19937 random(seed);
        SchemeState scheme;
        RecordingSink sink;
        int row = 1, column = 1;
        row = InsertBlock(scheme, sink, BkBegin, row, column, false);
        for (int step = 0; step < 60; ++step) {
            const auto points = InsertionPoints(scheme);
            // The list is not empty, because the begin block laid before the loop is itself a
            // point; the remainder by its size is therefore defined.
            const auto [r, c] = points[random() % points.size()];
            const int kind = kinds[random() % std::size(kinds)];
            scheme.LoopKind = 1 + int(random() % 3);
            // Kept for two purposes: to print the scheme before a faulty step, and to prove that a
            // refused step has changed nothing.
            const SchemeState before = scheme;
            // Emptied at each step, so that single() further down sees the message of this
            // insertion and no older one.
            sink.clear();
            row = r;
            column = c;
            row = InsertBlock(scheme, sink, kind, row, column, false);
            const QString fault = layout::Fault(scheme);
            if (!fault.isEmpty() || !sink.messages.empty()) {
                ASSERT_TRUE(fault.isEmpty()) << "seed " << seed << " step " << step << ": kind " << kind << " at ["
                                             << r << "," << c << "]: " << fault.toStdString() << "\nbefore:\n"
                                             << Rows(before).join('\n').toStdString() << "\nafter:\n"
                                             << Rows(scheme).join('\n').toStdString();
                const QString text = sink.single();
                // At a valid point the size limits are the one accepted reason to refuse; any
                // other message fails the test.
                ASSERT_TRUE(text == RowLimitMessage() || text == ColumnLimitMessage()) << text.toStdString();
                ASSERT_EQ(scheme.Blocks, before.Blocks);
                ASSERT_EQ(scheme.LastBlRow, before.LastBlRow);
                (text == RowLimitMessage() ? rowRefusals : columnRefusals) += 1;
            }
        }
        // Removes the previous seed's file, so that the reading cannot pick up an old scheme.
        QFile::remove(fileName);
        ExpectTextRoundTrip(scheme, fileName);
    }
    // the sequences reach both limits
    EXPECT_GT(rowRefusals, 0);
    // Without these two counts the test could pass while no run ever met a limit, and the checks
    // on refusals would go unused.
    EXPECT_GT(columnRefusals, 0);
}

TEST(InsertBlock, AnyPointOfAnyGridStaysInsideTheGrid)
{
    // Grids as a broken file may leave them: any kinds, links and levels, sizes at the limits.
    std::mt19937 random(7);
    // These grids need not make sense, so the layout is not judged here; the size must simply stay
    // within 0 to 50 rows and 1 to 10 columns.
    for (int trial = 0; trial < 3000; ++trial) {
        SchemeState scheme;
        scheme.LastBlRow = int(random() % (MaxBlRows + 1));
        scheme.LastBlCol = 1 + int(random() % MaxBlCols);
        const int filled = int(random() % 400);
        for (int i = 0; i < filled; ++i) {
            BlockElem& cell = scheme.Blocks(1 + int(random() % MaxBlRows), 1 + int(random() % MaxBlCols));
            cell.Kind = std::uint8_t(random() % 23);
            cell.Link = std::uint8_t(random() % 4);
            cell.Level = std::uint8_t(random() % 3);
        }
        scheme.LoopKind = int(random() % 4);
        RecordingSink sink;
        // Rows run from -2 to 51 and columns from -2 to 11, so points on both sides of the grid
        // are tried along with those inside it.
        int row = int(random() % 54) - 2;
        int column = int(random() % 14) - 2;
        row = InsertBlock(scheme, sink, int(random() % 20), row, column, false);
        ASSERT_GE(scheme.LastBlRow, 0);
        ASSERT_LE(scheme.LastBlRow, MaxBlRows);
        ASSERT_GE(scheme.LastBlCol, 1);
        ASSERT_LE(scheme.LastBlCol, MaxBlCols);
    }
}

TEST(InsertBlock, GridsOfBrokenFilesTakeInsertionsWithinTheirLimits)
{
    for (const char* name : {"broken_truncated.txt", "broken_kind_letter.txt", "gcd_example.txt", "sort_example.txt"}) {
        for (int kind : {int(BkAssign), int(BkFork), int(BkLoopHead)}) {
            SchemeState scheme;
            RecordingSink sink;
            ReadSchemeInto(Fixture(name), scheme, sink);
            // A broken file may name a size the grid does not have. It is brought into range
            // first, because the check is about insertions that start within the limits.
            scheme.LastBlRow = std::clamp(scheme.LastBlRow, 0, MaxBlRows);
            scheme.LastBlCol = std::clamp(scheme.LastBlCol, 1, MaxBlCols);
            scheme.LoopKind = 3;
            // Goes one row and one column past the used part on each side, so points that must be
            // refused are tried as well.
            for (int row = 0; row <= scheme.LastBlRow + 1; ++row)
                for (int column = 0; column <= scheme.LastBlCol + 1; ++column) {
                    // Every point starts from the scheme as it was read; on a shared one the
                    // insertions would pile up.
                    SchemeState copy = scheme;
                    InsertBlock(copy, sink, kind, row, column, false);
                    ASSERT_LE(copy.LastBlRow, MaxBlRows);
                    ASSERT_LE(copy.LastBlCol, MaxBlCols);
                }
        }
    }
}

TEST(LayoutCheck, TheWorkedExamplesAreWellFormedAndABrokenPathIsFound)
{
    for (const char* name : {"linear_example.txt", "gcd_example.txt", "sort_example.txt"}) {
        SchemeState scheme;
        RecordingSink sink;
        // the two example files end in the "!" line of a multi-scheme file, read as one more row
        ReadSchemeInto(Fixture(name), scheme, sink);
        // A scheme without rows could pass the layout check for lack of anything to check, so the
        // file must have been read.
        ASSERT_GT(scheme.LastBlRow, 0) << name;
        EXPECT_EQ(layout::Fault(scheme).toStdString(), "") << name;
        if (QString(name) != "gcd_example.txt")
            continue;
        // Shows that the checker does find faults. The cell lies under the block N := N - M in
        // column 2, and without it that path has no way back to column 1.
        scheme.Blocks(7, 2).Kind = BkNone;  // the way back of the branch loses its crossing
        EXPECT_NE(layout::Fault(scheme).toStdString(), "");
    }
}
