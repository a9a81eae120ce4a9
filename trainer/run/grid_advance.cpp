#include "trainer/run/grid_advance.h"

#include "trainer/statements/loop_head.h"

#include <algorithm>

namespace {

int LastRow(const SchemeState& scheme) { return std::min(scheme.LastBlRow, MaxBlRows); }
int LastColumn(const SchemeState& scheme) { return std::min(scheme.LastBlCol, MaxBlCols); }

// The cell at (row, column) of the filled part of the grid; nullptr outside it.
const BlockElem* CellAt(const SchemeState& scheme, int row, int column)
{
    const bool inside = row >= 1 && row <= LastRow(scheme) && column >= 1 && column <= LastColumn(scheme);
    return inside ? &scheme.Blocks(row, column) : nullptr;
}

// Whether (row, column) holds a cell of `kind` at `level`.
bool IsLoopCell(const SchemeState& scheme, int row, int column, int kind, int level)
{
    const BlockElem* at = CellAt(scheme, row, column);
    return at && at->Kind == kind && at->Level == level;
}

// The kinds an advance may end on: blocks that are executed.
bool IsExecutedKind(int kind)
{
    return (kind >= BkBegin && kind <= BkCall) || kind == BkFork || kind == BkLoopHead || kind == BkLoopEnd ||
           kind == BkProcBegin || kind == BkProcEnd;
}

// Where a step leads from the cell at (row, column), by its kind; nothing when no step leads on.
std::optional<CellPlace> MoveFrom(const SchemeState& scheme, int row, int column, bool condition, int loopKind)
{
    const BlockElem& cell = scheme.Blocks(row, column);
    auto down = [](std::optional<CellPlace> from) { return from ? std::optional(FlowDown(from->Row, from->Column)) : from; };
    auto inRow = [row](std::optional<int> c) { return c ? std::optional(CellPlace{row, *c}) : std::nullopt; };
    auto inColumn = [column](std::optional<int> r) { return r ? std::optional(CellPlace{*r, column}) : std::nullopt; };

    switch (cell.Kind) {
    case BkBegin:
    case BkProcBegin:
        return FlowDown(row, column);
    case BkInput:
    case BkOutput:
    case BkAssign:
    case BkTableDecl:
    case BkVarDecl:
    case BkCall:
    case BkPlace:
        if (cell.Link == LinkTurnLeft || cell.Link == LinkPassLeft)
            return down(inRow(TurnBackColumn(scheme, row, column)));
        return FlowDown(row, column);
    case BkFork:
        return condition ? FlowDown(row, column) : down(inRow(ForkCornerColumn(scheme, row, column)));
    case BkLoopHead:
        if ((loopKind != LoopWhile && loopKind != LoopFor) || condition)
            return FlowDown(row, column);
        return down(inColumn(LoopEndRow(scheme, row, column)));
    case BkLoopEnd:
        if (loopKind == LoopUntil && condition)
            return FlowDown(row, column);
        if (loopKind == LoopWhile || loopKind == LoopFor || loopKind == LoopUntil)
            return inColumn(LoopHeadRow(scheme, row, column));  // the head is executed next
        return std::nullopt;  // a loop end whose text names no loop kind leads nowhere
    default:
        return std::nullopt;
    }
}

}  // namespace

CellPlace FlowDown(int row, int column) { return {row + 1, column}; }

std::optional<int> ForkCornerColumn(const SchemeState& scheme, int row, int column)
{
    for (int c = column + 1; const BlockElem* at = CellAt(scheme, row, c); ++c)
        if (at->Kind == BkForkCorner)
            return c;
    return std::nullopt;
}

std::optional<int> TurnBackColumn(const SchemeState& scheme, int row, int column)
{
    const BlockElem* at = nullptr;
    do {
        --column;
        at = CellAt(scheme, row, column);
    } while (at && (at->Link == LinkPassLeft || at->Kind == BkPassBottom));
    return at ? std::optional<int>(column) : std::nullopt;
}

// A search looks at each cell once: a loop passes its end and climbs to its head at every pass.
std::optional<int> LoopEndRow(const SchemeState& scheme, int row, int column)
{
    const BlockElem* head = CellAt(scheme, row, column);
    if (!head)
        return std::nullopt;
    const int level = head->Level;
    int r = row;
    do {
        ++r;
    } while (!IsLoopCell(scheme, r, column, BkLoopEnd, level) && r < LastRow(scheme) - 1);
    return IsLoopCell(scheme, r, column, BkLoopEnd, level) ? std::optional<int>(r) : std::nullopt;
}

std::optional<int> LoopHeadRow(const SchemeState& scheme, int row, int column)
{
    const BlockElem* end = CellAt(scheme, row, column);
    if (!end)
        return std::nullopt;
    const int level = end->Level;
    for (int r = row - 1; r >= 1; --r)
        if (IsLoopCell(scheme, r, column, BkLoopHead, level))
            return r;
    return std::nullopt;
}

AdvanceResult AdvanceFrom(const SchemeState& scheme, int row, int column, bool condition, int loopKind,
                          bool runActive, std::uint8_t prevKind)
{
    if (row == 0 || column == 0)
        return {Advance::Nothing, row, column, prevKind};
    const Advance stuckResult = runActive ? Advance::Broken : Advance::Nothing;
    auto stuck = [&] { return AdvanceResult{stuckResult, row, column, prevKind}; };
    CellPlace at{row, column};
    for (bool first = true;; first = false) {
        const BlockElem* cell = CellAt(scheme, at.Row, at.Column);
        if (!cell)
            return stuck();
        if (!first && cell->Kind != BkPlace)  // empty places are passed over
            return IsExecutedKind(cell->Kind) ? AdvanceResult{Advance::Reached, at.Row, at.Column, prevKind} : stuck();
        if (cell->Kind == BkNone)
            return stuck();
        prevKind = cell->Kind;
        const std::optional<CellPlace> next = MoveFrom(scheme, at.Row, at.Column, condition, loopKind);
        if (!next)
            return stuck();
        at = *next;
    }
}
