/*
 * Checks the two opposite steps between a grid of cells and a structured program. ReadProgram
 * turns a grid into a program and gives each cell its role and its spot in it, and LayOutProgram
 * draws a program as a grid again. The tests read fixture files into grids, then compare the grid
 * laid out again, the meaning of single cells, or the cell where a faulty grid is refused. Rows
 * and columns count from 1, nodes in a program list from 0.
 */
#include "trainer/scheme/scheme_file.h"
#include "trainer/statements/program_layout.h"
#include "trainer/statements/program_reading.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

QString SchemeFixture(const char* name) { return QStringLiteral(TEST_DATA_DIR "/../../scheme/data/") + name; }

QStringList Rows(const SchemeGrid& grid)
{
    // One text line for each row, with kind/link/level and text for each cell, so a failed
    // comparison shows which cell differs.
    QStringList rows;
    for (int row = 1; row <= grid.LastBlRow; ++row) {
        QStringList cells;
        for (int column = 1; column <= grid.LastBlCol; ++column) {
            const BlockElem& cell = grid.Blocks(row, column);
            cells << QString("%1/%2/%3 %4").arg(cell.Kind).arg(cell.Link).arg(cell.Level).arg(cell.Text);
        }
        rows << cells.join(" | ");
    }
    return rows;
}

SchemeGrid ReadFixture(const char* name)
{
    // Its messages are lost on return. A file without a row count comes back as a grid of 0 rows,
    // so a bad fixture shows up in the test that uses it.
    RecordingSink sink;
    const SchemeRead read = ReadScheme(SchemeFixture(name), sink);
    return {read.Blocks, read.LastBlRow.value_or(0), read.LastBlCol.value_or(1)};
}

}  // namespace

TEST(ProgramLayout, TheWorkedExamplesReadAndLayOutAsTheirFiles)
{
    for (const char* name : {"linear_example.txt", "gcd_example.txt", "sort_example.txt"}) {
        SCOPED_TRACE(name);
        const SchemeGrid grid = ReadFixture(name);
        const ProgramReading reading = ReadProgram(grid.Blocks, grid.LastBlRow, grid.LastBlCol);
        ASSERT_TRUE(reading.Program.has_value()) << reading.FaultRow << "," << reading.FaultColumn;
        RecordingSink sink;
        const std::optional<SchemeGrid> laid = LayOutProgram(*reading.Program, sink);
        ASSERT_TRUE(laid.has_value());
        EXPECT_EQ(Rows(*laid).join("\n").toStdString(), Rows(grid).join("\n").toStdString());
    }
}

TEST(ProgramReading, EveryCellStandsForItsPlaceInTheProgram)
{
    const SchemeGrid grid = ReadFixture("gcd_example.txt");
    const ProgramReading reading = ReadProgram(grid.Blocks, grid.LastBlRow, grid.LastBlCol);
    ASSERT_TRUE(reading.Program.has_value());
    // Leads to the list inside node 2 of the main list, the loop after the declaration and the
    // input. A spot is such a path and an index in the list it leads to.
    const ListPath body{{2, NodePart::Body}};
    // A corner has the spot of its fork and a loop's end that of its head. The end has index 5,
    // one past the five nodes of the main list.
    const struct {
        int row, column;
        CellRole role;
        NodeSpot spot;
    } cells[] = {
        {1, 1, CellRole::Begin, {{}, 0}},
        {3, 1, CellRole::Block, {{}, 1}},
        {4, 1, CellRole::LoopHead, {{}, 2}},
        {4, 2, CellRole::None, {}},
        {5, 1, CellRole::Fork, {body, 0}},
        {5, 2, CellRole::Corner, {body, 0}},
        {6, 2, CellRole::Block, {{{2, NodePart::Body}, {0, NodePart::No}}, 0}},
        {7, 1, CellRole::LoopEnd, {{}, 2}},
        {7, 3, CellRole::None, {}},
        {10, 1, CellRole::End, {{}, 5}},
    };
    for (const auto& c : cells) {
        EXPECT_EQ(reading.At(c.row, c.column).Role, c.role) << c.row << "," << c.column;
        EXPECT_EQ(reading.At(c.row, c.column).Spot, c.spot) << c.row << "," << c.column;
    }
}

TEST(ProgramReading, ExtraEmptyPlacesReadAsTheirPathsAndAreLaidOutAsTheRulesLayThem)
{
    const SchemeGrid linear = ReadFixture("linear_example.txt");
    SchemeGrid spaced = linear;  // an empty place between the input and the first assignment
    // Rows 4 to 7 move down by one. They are copied out of the untouched grid, so none is
    // overwritten before it is read.
    for (int row = linear.LastBlRow; row >= 4; --row)
        spaced.Blocks(row + 1, 1) = linear.Blocks(row, 1);
    spaced.Blocks(4, 1) = {BkPlace, {}, 0, 0};
    spaced.LastBlRow += 1;
    const ProgramReading reading = ReadProgram(spaced.Blocks, spaced.LastBlRow, spaced.LastBlCol);
    ASSERT_TRUE(reading.Program.has_value());
    EXPECT_EQ(reading.At(4, 1).Role, CellRole::Place);
    // Index 2 is where a block put here would go, between the input at 1 and the first assignment.
    EXPECT_EQ(reading.At(4, 1).Spot, (NodeSpot{{}, 2}));
    EXPECT_EQ(reading.Program, ReadProgram(linear.Blocks, linear.LastBlRow, linear.LastBlCol).Program);
    RecordingSink sink;
    EXPECT_EQ(LayOutProgram(*reading.Program, sink), linear);
}

TEST(ProgramReading, AGridWithoutAStructuredReadingIsRefusedAtItsFirstFaultyCell)
{
    const struct {
        const char* what;
        int row, column;
        BlockElem cell;
        // The fault may be reported away from the changed cell: the "да" path is broken in row 6
        // but found out at 7,1, where it should join.
        int faultRow, faultColumn;
    } cases[] = {
        {"a block beside the paths", 9, 3, {BkAssign, "X := 1", 0, 0}, 9, 3},
        {"a loop end of another level", 7, 1, {BkLoopEnd, "1;C1;M <> N", 0, 2}, 7, 1},
        {"a loop end of another text", 7, 1, {BkLoopEnd, "1;C2;M <> N", 0, 1}, 7, 1},
        {"a \"да\" path that never joins", 6, 1, {BkAssign, "M := M - N", 0, 1}, 7, 1},
        {"a branch without its corner", 5, 2, {BkPlace, {}, 0, 0}, 5, 2},
        {"a loop head without a kind", 4, 1, {BkLoopHead, "C1;M <> N", 0, 1}, 4, 1},
        {"an exit line broken", 6, 3, {}, 6, 3},
        {"the end before the last row", 9, 1, {BkEnd, {}, 0, 0}, 9, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SchemeGrid grid = ReadFixture("gcd_example.txt");
        grid.Blocks(c.row, c.column) = c.cell;
        const ProgramReading reading = ReadProgram(grid.Blocks, grid.LastBlRow, grid.LastBlCol);
        EXPECT_FALSE(reading.Program.has_value());
        EXPECT_EQ(std::pair(reading.FaultRow, reading.FaultColumn), std::pair(c.faultRow, c.faultColumn));
        EXPECT_EQ(reading.At(1, 1).Role, CellRole::None);  // no meanings of a refused grid
    }
    // a nested loop at its outer loop's level: the executor would pair the outer head with the
    // inner end
    SchemeGrid sort = ReadFixture("sort_example.txt");
    // Rows 9 and 17 are the head and the end of Cycle3, inside Cycle2 in rows 8 and 18. With all
    // four at level 1 the fault is reported at the outer end, 18,1.
    for (int row : {9, 17})
        sort.Blocks(row, 1).Level = 1;
    const ProgramReading nested = ReadProgram(sort.Blocks, sort.LastBlRow, sort.LastBlCol);
    EXPECT_FALSE(nested.Program.has_value());
    EXPECT_EQ(std::pair(nested.FaultRow, nested.FaultColumn), std::pair(18, 1));

    // A lone begin in a grid of one row has no end, so there is no program to read.
    SchemeGrid begin;
    begin.Blocks(1, 1).Kind = BkBegin;
    begin.LastBlRow = 1;
    EXPECT_FALSE(ReadProgram(begin.Blocks, 1, 1).Program.has_value());
}
