#include "trainer/run/grid_advance.h"

#include "trainer/statements/loop_head.h"

#include <algorithm>
#include <optional>

namespace {

// The kinds an advance may end on: blocks that are executed.
bool IsExecutedKind(int kind)
{
    return (kind >= BkBegin && kind <= BkCall) || kind == BkFork || kind == BkLoopHead || kind == BkLoopEnd ||
           kind == BkProcBegin || kind == BkProcEnd;
}

struct Move {
    Advance Result = Advance::Broken;
    int Row = 0;
    int Column = 0;
};

// After the last block of a side path: left over the pass-left links and bottom passes to the
// column of the path's branch or loop; nothing when the walk leaves the grid.
std::optional<int> PathColumnLeftOf(const BlockGrid& blocks, int row, int column)
{
    do {
        --column;
    } while (column >= 1 && (blocks(row, column).Link == LinkPassLeft || blocks(row, column).Kind == BkPassBottom));
    return column >= 1 ? std::optional<int>(column) : std::nullopt;
}

// Where a step leads from `cell` at (row, column), by its kind; Reached when a move was made.
Move MoveFrom(const SchemeState& scheme, int row, int column, const BlockElem& cell, bool condition, int loopKind)
{
    const int lastRow = std::min(scheme.LastBlRow, MaxBlRows);
    const int lastColumn = std::min(scheme.LastBlCol, MaxBlCols);
    const Move broken{Advance::Broken, row, column};
    // Cells outside the scheme read as blank, so that no search leaves the grid. A search looks at
    // each cell once: a loop passes its end and climbs to its head at every pass.
    auto cellAt = [&](int r, int c) {
        return r >= 1 && r <= lastRow && c >= 1 && c <= lastColumn ? &scheme.Blocks(r, c) : nullptr;
    };
    auto kindAt = [&](int r, int c) {
        const BlockElem* at = cellAt(r, c);
        return at ? at->Kind : std::uint8_t(BkNone);
    };
    auto isLoopAt = [&](int r, int kind) {
        const BlockElem* at = cellAt(r, column);
        return at && at->Kind == kind && at->Level == cell.Level;
    };
    auto below = [&](int r, int c) { return Move{Advance::Reached, r + 1, c}; };
    // Up from a loop end to the head of the same level, which is executed next.
    auto upToHead = [&]() {
        int r = row;
        bool found = false;
        do {
            --r;
            found = isLoopAt(r, BkLoopHead);
        } while (r > 1 && !found);
        return found ? Move{Advance::Reached, r, column} : broken;
    };

    switch (cell.Kind) {
    case BkBegin:
    case BkProcBegin:
        return below(row, column);
    case BkInput:
    case BkOutput:
    case BkAssign:
    case BkTableDecl:
    case BkVarDecl:
    case BkCall:
    case BkPlace:
        if (cell.Link == LinkTurnLeft || cell.Link == LinkPassLeft) {
            const std::optional<int> path = PathColumnLeftOf(scheme.Blocks, row, column);
            return path ? below(row, *path) : broken;
        }
        return below(row, column);
    case BkFork: {
        if (condition)
            return below(row, column);
        int c = column;
        do {
            ++c;
        } while (c <= lastColumn && kindAt(row, c) != BkForkCorner);
        return c <= lastColumn ? below(row, c) : broken;
    }
    case BkLoopHead: {
        if ((loopKind != LoopWhile && loopKind != LoopFor) || condition)
            return below(row, column);
        int r = row;
        do {
            ++r;
        } while (!isLoopAt(r, BkLoopEnd) && r < lastRow - 1);
        return isLoopAt(r, BkLoopEnd) ? below(r, column) : broken;
    }
    case BkLoopEnd:
        if (loopKind == LoopWhile || loopKind == LoopFor)
            return upToHead();
        if (loopKind == LoopUntil)
            return condition ? below(row, column) : upToHead();
        return broken;  // a loop end whose text names no loop kind leads nowhere
    default:
        return broken;
    }
}

}  // namespace

AdvanceResult AdvanceFrom(const SchemeState& scheme, int row, int column, bool condition, int loopKind,
                          bool runActive, std::uint8_t prevKind)
{
    if (row == 0 || column == 0)
        return {Advance::Nothing, row, column, prevKind};
    const Advance stuckResult = runActive ? Advance::Broken : Advance::Nothing;
    const int lastRow = std::min(scheme.LastBlRow, MaxBlRows);
    const int lastColumn = std::min(scheme.LastBlCol, MaxBlCols);
    Move at{Advance::Reached, row, column};
    auto stuck = [&] { return AdvanceResult{stuckResult, row, column, prevKind}; };
    bool first = true;
    for (;;) {
        if (at.Row < 1 || at.Column < 1 || at.Row > lastRow || at.Column > lastColumn)
            return stuck();
        const BlockElem& cell = scheme.Blocks(at.Row, at.Column);
        if (!first && cell.Kind != BkPlace) {
            if (!IsExecutedKind(cell.Kind))
                return stuck();
            return {Advance::Reached, at.Row, at.Column, prevKind};
        }
        first = false;
        if (cell.Kind == BkNone)
            return stuck();
        prevKind = cell.Kind;
        at = MoveFrom(scheme, at.Row, at.Column, cell, condition, loopKind);
        if (at.Result != Advance::Reached)
            return stuck();
    }
}
