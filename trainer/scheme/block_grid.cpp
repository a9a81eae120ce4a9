#include "trainer/scheme/block_grid.h"

#include <QtGlobal>

void BlockGrid::outside(int row, int column) { qFatal("Blocks[%d,%d] lies outside the grid", row, column); }

void ClearCell(BlockGrid& grid, int row, int column) { grid(row, column) = BlockElem{}; }

void ClearBlocks(BlockGrid& grid)
{
    for (int row = 1; row <= MaxBlRows; ++row)
        for (int column = 1; column <= MaxBlCols; ++column)
            ClearCell(grid, row, column);
}

namespace {

// The level of a new cell of `kind` under the cell `above` (none in row 1). A cell after a loop end
// drops back one level, a loop head opens one more; the byte never wraps around.
std::uint8_t levelUnder(const BlockElem* above, std::uint8_t kind)
{
    if (above == nullptr || kind == BkForkCorner)
        return 0;
    const bool afterLoopEnd = above->Kind == BkLoopEnd;
    const std::uint8_t level = above->Level;
    if (kind == BkLoopHead)
        return afterLoopEnd || level == 255 ? level : std::uint8_t(level + 1);
    return afterLoopEnd && level > 0 ? std::uint8_t(level - 1) : level;
}

}  // namespace

bool SetCell(BlockGrid& grid, int row, int column, std::uint8_t link, std::uint8_t kind, int loopKind)
{
    if (!BlockGrid::Contains(row, column))
        return false;
    const BlockElem* above = row > 1 ? &grid(row - 1, column) : nullptr;
    BlockElem cell;
    cell.Kind = kind;
    if (kind == BkLoopHead || kind == BkLoopEnd)
        cell.Text = QString::number(loopKind) + ';';
    cell.Link = link;
    cell.Level = levelUnder(above, kind);
    grid(row, column) = cell;
    return true;
}
