/*
 * Checks the basic operations on a scheme's grid: emptying the whole scheme, writing one cell and
 * blanking one cell. Cells are addressed by row and column from 1, up to row 50 and column 10.
 * SetCell works out a cell's level from its kind and the cell above it, so the level tests fill
 * the neighbour first and then read the new cell back. The tests share no state.
 */
#include "trainer/scheme/block_grid.h"
#include "trainer/scheme/scheme_state.h"

#include <gtest/gtest.h>

TEST(ResetScheme, EmptiesTheGridThePositionsAndTheStore)
{
    SchemeState scheme;
    ValueStore store;
    // The far corner of the grid, so a reset that covers fewer rows or columns leaves it filled
    // and fails.
    scheme.Blocks(50, 10) = BlockElem{BkAssign, "X := 1", LinkJoin, 3};
    scheme.Blocks(1, 1) = BlockElem{BkBegin, {}, 0, 0};
    scheme.LastBlRow = 50;
    scheme.LastBlCol = 10;
    scheme.SelRow = scheme.SelCol = scheme.CurRow = scheme.CurCol = 4;
    store.VarCount = 2;
    store.TableCount = 1;
    store.Tables[1].Name = "B";

    ResetScheme(scheme, store);

    EXPECT_EQ(scheme.Blocks, BlockGrid{});
    EXPECT_EQ(scheme.LastBlRow, 0);
    // An empty scheme has no rows but still one column; the selection likewise goes to row 0,
    // column 1.
    EXPECT_EQ(scheme.LastBlCol, 1);
    EXPECT_EQ(scheme.SelRow, 0);
    EXPECT_EQ(scheme.SelCol, 1);
    EXPECT_EQ(scheme.CurRow + scheme.CurCol, 0);
    EXPECT_EQ(store.VarCount + store.TableCount, 0);
    // Zero counts are not enough: the name in the table's own slot must be gone too.
    EXPECT_TRUE(store.Tables[1].Name.isEmpty());
}

struct LevelCase {
    const char* what;
    BlockElem above;  // Kind 0 with level 0 stands for an empty cell
    std::uint8_t kind;
    std::uint8_t expected;
};

TEST(SetCell, TakesItsLevelFromTheCellAbove)
{
    // The expected levels follow one rule: take the level above, subtract 1 under a loop end, add
    // 1 for a loop head, and stay within 0 to 255. A loop head under a loop end of level 2 gets 2
    // - 1 + 1 = 2. A fork corner gets 0 whatever is above it.
    const LevelCase cases[] = {
        {"loop head under a loop end of level 2", {BkLoopEnd, "3;", 0, 2}, BkLoopHead, 2},
        {"assignment under a loop end of level 2", {BkLoopEnd, "3;", 0, 2}, BkAssign, 1},
        {"loop head under an assignment of level 0", {BkAssign, "X := 1", 0, 0}, BkLoopHead, 1},
        {"loop end under a body row keeps the level", {BkAssign, "X := 1", 0, 2}, BkLoopEnd, 2},
        {"fork corner under anything is level 0", {BkLoopHead, "1;", 0, 3}, BkForkCorner, 0},
        {"exit line under an empty cell", {}, BkExitLine, 0},
        {"block after a loop end of level 0 stays at 0", {BkLoopEnd, "1;", 0, 0}, BkAssign, 0},
        {"loop head under a level of 255 stays at 255", {BkAssign, {}, 0, 255}, BkLoopHead, 255},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.what);
        BlockGrid grid;
        grid(4, 3) = c.above;
        ASSERT_TRUE(SetCell(grid, 5, 3, LinkDown, c.kind, 3));
        EXPECT_EQ(grid(5, 3).Level, c.expected);
        EXPECT_EQ(grid(5, 3).Kind, c.kind);
    }
}

TEST(SetCell, RowOneIsLevelZeroWhateverTheKind)
{
    BlockGrid grid;
    // With no row above there is nothing to count from, so the loop head does not get the 1 it
    // would have under a cell of level 0.
    ASSERT_TRUE(SetCell(grid, 1, 2, LinkDown, BkLoopHead, 1));
    EXPECT_EQ(grid(1, 2).Level, 0);
}

TEST(SetCell, LoopCellsGetTheLoopKindOthersAnEmptyText)
{
    BlockGrid grid;
    grid(2, 1).Text = "old text";
    grid(3, 1).Text = "old text";
    grid(4, 1).Text = "old text";
    SetCell(grid, 2, 1, LinkDown, BkLoopHead, 3);
    SetCell(grid, 3, 1, LinkDown, BkLoopEnd, 2);
    // The loop kind 3 passed here must not reach the text, because an assignment is no loop cell.
    SetCell(grid, 4, 1, LinkTurnLeft, BkAssign, 3);
    EXPECT_EQ(grid(2, 1).Text, "3;");
    EXPECT_EQ(grid(3, 1).Text, "2;");
    EXPECT_EQ(grid(4, 1).Text, "");
    EXPECT_EQ(grid(4, 1).Link, LinkTurnLeft);
}

TEST(SetCell, RefusesPositionsOutsideTheGrid)
{
    BlockGrid grid;
    EXPECT_FALSE(SetCell(grid, 51, 1, LinkDown, BkAssign, 0));
    EXPECT_FALSE(SetCell(grid, 1, 11, LinkDown, BkAssign, 0));
    EXPECT_FALSE(SetCell(grid, 0, 1, LinkDown, BkAssign, 0));
    EXPECT_TRUE(SetCell(grid, 50, 10, LinkDown, BkAssign, 0));
    EXPECT_EQ(grid(50, 10).Kind, BkAssign);
}

TEST(ClearCell, BlanksEveryField)
{
    BlockGrid grid;
    grid(7, 7) = BlockElem{BkFork, "M > N", LinkJoin, 2};
    ClearCell(grid, 7, 7);
    EXPECT_EQ(grid(7, 7), BlockElem{});
}
