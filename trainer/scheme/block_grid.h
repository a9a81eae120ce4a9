#pragma once
// The block grid of a flowchart: 50 rows by 10 columns of cells, indexed from 1 by row and then
// column. A cell holds a block or a piece of connecting line, so the grid alone describes the
// whole drawing, side paths and loop exit lines included.

#include <QString>
#include <array>
#include <cstdint>

constexpr int MaxBlRows = 50;
constexpr int MaxBlCols = 10;

// Block kind codes (`BlockElem::Kind`); 9 is not used.
enum BlockKind : std::uint8_t {
    BkNone = 0,
    BkBegin = 1,
    BkEnd = 2,
    BkInput = 3,
    BkOutput = 4,
    BkAssign = 5,
    BkTableDecl = 6,
    BkVarDecl = 7,
    BkCall = 8,
    BkPlace = 10,
    BkFork = 11,
    BkForkCorner = 12,
    BkPassTop = 13,
    BkPassBottom = 14,
    BkLoopHead = 15,
    BkLoopEnd = 16,
    BkProcBegin = 17,
    BkProcEnd = 18,
    BkExitTop = 19,
    BkExitBottom = 20,
    BkExitLine = 21,
};

// Bottom connector codes (`BlockElem::Link`).
enum BlockLink : std::uint8_t {
    LinkDown = 0,
    LinkJoin = 1,
    LinkTurnLeft = 2,
    LinkPassLeft = 3,
};

struct BlockElem {
    std::uint8_t Kind = BkNone;
    QString Text;
    std::uint8_t Link = LinkDown;
    std::uint8_t Level = 0;  // loop nesting depth

    bool operator==(const BlockElem&) const = default;
};

class BlockGrid {
public:
    static bool Contains(int row, int column)
    {
        return row >= 1 && row <= MaxBlRows && column >= 1 && column <= MaxBlCols;
    }

    // Blocks[row,column]; a position outside the grid is a programming error and stops the program
    // rather than touching memory outside it.
    BlockElem& operator()(int row, int column) { return cells_[index(row, column)]; }
    const BlockElem& operator()(int row, int column) const { return cells_[index(row, column)]; }

    bool operator==(const BlockGrid&) const = default;

private:
    // Inline, for the executor reads a few cells at every step; the check stays.
    static std::size_t index(int row, int column)
    {
        if (!Contains(row, column)) [[unlikely]]
            outside(row, column);
        return std::size_t(row - 1) * MaxBlCols + std::size_t(column - 1);
    }
    [[noreturn]] static void outside(int row, int column);

    std::array<BlockElem, MaxBlRows * MaxBlCols> cells_{};  // row-major
};

void ClearCell(BlockGrid& grid, int row, int column);
void ClearBlocks(BlockGrid& grid);

// Places a new cell of `kind` with `link` at Blocks[row,column] and gives it the level of the cell
// above by the level rule. A loop head or end gets the text `loopKind` + ";" (the loop rules fill in
// the rest), any other kind an empty text. Returns false, changing nothing, outside the grid.
bool SetCell(BlockGrid& grid, int row, int column, std::uint8_t link, std::uint8_t kind, int loopKind);
