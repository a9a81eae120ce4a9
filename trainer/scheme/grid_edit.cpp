#include "trainer/scheme/grid_edit.h"

#include <algorithm>

QString RowLimitMessage()
{
    return "Невозможно вставить блок! \r\rЧисло рядов блоков не должно\rбыть больше " + QString::number(MaxBlRows) +
           ".";
}

QString ColumnLimitMessage()
{
    return "Невозможно вставить блок! \r\rЧисло столбцов блоков не должно\rбыть больше " +
           QString::number(MaxBlCols) + ".";
}

QString LocateMessage() { return "Ошибка!\r\rНевозможно определить положение \rвыделяемого блока."; }

namespace {

// Reads outside the grid see a blank cell, so the rules may look one row or column past any edge.
const BlockElem& cellAt(const SchemeState& scheme, int row, int column)
{
    static const BlockElem blank;
    return BlockGrid::Contains(row, column) ? scheme.Blocks(row, column) : blank;
}

int kindAt(const SchemeState& scheme, int row, int column) { return cellAt(scheme, row, column).Kind; }
int linkAt(const SchemeState& scheme, int row, int column) { return cellAt(scheme, row, column).Link; }
bool isBlank(const SchemeState& scheme, int row, int column) { return kindAt(scheme, row, column) == BkNone; }
bool isPlace(const SchemeState& scheme, int row, int column) { return kindAt(scheme, row, column) == BkPlace; }

void clear(SchemeState& scheme, int row, int column)
{
    if (BlockGrid::Contains(row, column))
        ClearCell(scheme.Blocks, row, column);
}

void setCell(SchemeState& scheme, int row, int column, int link, int kind)
{
    SetCell(scheme.Blocks, row, column, std::uint8_t(link), std::uint8_t(kind), scheme.LoopKind);
}

// Moves a cell, leaving a blank one behind.
void moveCell(SchemeState& scheme, int fromRow, int fromColumn, int toRow, int toColumn)
{
    if (!BlockGrid::Contains(toRow, toColumn))
        return;
    scheme.Blocks(toRow, toColumn) = cellAt(scheme, fromRow, fromColumn);
    clear(scheme, fromRow, fromColumn);
}

// A block takes its place in an existing cell: its kind and an empty text, the cell's connector
// and level stay.
void putBlock(SchemeState& scheme, int row, int column, int kind)
{
    BlockElem& cell = scheme.Blocks(row, column);
    cell.Kind = std::uint8_t(kind);
    cell.Text.clear();
}

bool inRange(int kind, int first, int last) { return kind >= first && kind <= last; }

// A scheme has one begin and one end, laid by its first insertion; kind 9 is no block.
bool isInsertableBlock(int kind) { return inRange(kind, BkInput, BkCall); }

// Cells after which a block can go: blocks and empty places of a flow line, not its end.
bool isInsertionPoint(int kind)
{
    return kind == BkBegin || inRange(kind, BkInput, BkCall) || kind == BkPlace || kind == BkFork ||
           kind == BkForkCorner || kind == BkLoopHead || kind == BkLoopEnd || kind == BkProcBegin;
}

// Whether a bottom line passing through [row, column] is a branch's way back (its connectors move
// down with the rows opened under them) rather than a loop's exit line (which stays beside its
// loop end): the line is followed to the right to where it comes from.
bool carriesBranchReturn(const SchemeState& scheme, int row, int column)
{
    for (int c = column; c <= MaxBlCols; ++c) {
        const BlockElem& cell = cellAt(scheme, row, c);
        if (cell.Link == LinkTurnLeft)
            return true;
        if (cell.Kind != BkPassBottom && cell.Link != LinkPassLeft)
            return false;
    }
    return false;
}

// The cell of a new row under [row, column] when rows open after `row`.
void continueCell(SchemeState& scheme, int row, int column, int newRow, RowFill fill)
{
    const BlockElem& above = cellAt(scheme, row, column);
    const int kind = above.Kind;
    if (kind == BkExitTop || kind == BkExitLine) {
        setCell(scheme, newRow, column, LinkDown, BkExitLine);
        return;
    }
    const bool continues = fill == RowFill::Flow
                               ? inRange(kind, 1, 12) || inRange(kind, 15, 18)
                               : (inRange(kind, 1, 10) || kind == BkProcBegin || kind == BkProcEnd) && above.Link < 2;
    if (continues)
        setCell(scheme, newRow, column, LinkDown, BkPlace);
}

int lastNonBlankColumn(const SchemeState& scheme, int firstRow, int lastRow, int fromColumn)
{
    int last = 0;
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = fromColumn; column <= MaxBlCols; ++column)
            if (!isBlank(scheme, row, column))
                last = std::max(last, column);
    return last;
}

struct RowSpan {
    int First = 0;
    int Last = 0;
};

RowSpan usedRowsOf(const SchemeState& scheme, int column)
{
    RowSpan span;
    for (int row = 1; row <= MaxBlRows; ++row)
        if (!isBlank(scheme, row, column)) {
            if (span.First == 0)
                span.First = row;
            span.Last = row;
        }
    return span;
}

// Whether opening a column right of `column` finds room in the grid.
bool columnOpens(const SchemeState& scheme, int column)
{
    const RowSpan span = usedRowsOf(scheme, column);
    if (span.Last <= 1)
        return true;
    return lastNonBlankColumn(scheme, span.First, span.Last, column + 1) < MaxBlCols;
}

// Rows a branch or a loop needs at the insertion point, after moving it up over the empty places
// above it, and the connector its last cell inherits.
struct StructureRoom {
    int Row = 0;
    int Rows = 0;
    int InheritedLink = 0;
};

StructureRoom roomFor(const SchemeState& scheme, int row, int column)
{
    StructureRoom room{row, 3, 0};
    if (isPlace(scheme, row, column)) {
        while (room.Row > 1 && isPlace(scheme, room.Row - 1, column) && linkAt(scheme, room.Row - 1, column) != LinkJoin)
            --room.Row;
        const int r = room.Row;
        if (!isPlace(scheme, r + 1, column) || linkAt(scheme, r, column) == LinkJoin)
            room.Rows = 2;
        else if (!isPlace(scheme, r + 2, column) || linkAt(scheme, r + 1, column) == LinkJoin)
            room.Rows = 1;
        else
            room.Rows = 0;
    }
    const int r = room.Row;
    room.InheritedLink = room.Rows == 0   ? linkAt(scheme, r + 2, column)
                         : room.Rows == 1 ? linkAt(scheme, r + 1, column)
                                          : linkAt(scheme, r, column);
    return room;
}

void placeBranch(SchemeState& scheme, int top, int column, int inheritedLink)
{
    setCell(scheme, top, column, LinkDown, BkFork);
    setCell(scheme, top, column + 1, LinkDown, BkForkCorner);
    setCell(scheme, top + 1, column, LinkJoin, BkPlace);
    setCell(scheme, top + 1, column + 1, LinkTurnLeft, BkPlace);
    setCell(scheme, top + 2, column, inheritedLink, BkPlace);
}

// A loop end never ends the "да" path of a branch itself: its exit line would turn left along the
// bottom of the same row as the way back of the branch. An empty place under it takes the join.
bool loopNeedsPlaceAfter(int inheritedLink) { return inheritedLink == LinkJoin; }

void placeLoop(SchemeState& scheme, int top, int column, int inheritedLink)
{
    setCell(scheme, top, column, LinkDown, BkLoopHead);
    setCell(scheme, top + 1, column, LinkDown, BkPlace);
    if (loopNeedsPlaceAfter(inheritedLink)) {
        setCell(scheme, top + 2, column, LinkDown, BkLoopEnd);
        setCell(scheme, top + 3, column, inheritedLink, BkPlace);
    } else {
        setCell(scheme, top + 2, column, inheritedLink, BkLoopEnd);
    }
    if (scheme.LoopKind == 2)  // an until loop has no exit line
        return;
    setCell(scheme, top, column + 1, LinkDown, BkExitTop);
    setCell(scheme, top + 1, column + 1, LinkDown, BkExitLine);
    setCell(scheme, top + 2, column + 1, LinkDown, BkExitBottom);
}

using PlaceStructure = void (*)(SchemeState&, int top, int column, int inheritedLink);

// The steps a branch and a loop share: room, rows, a column for the new side line, the structure.
void InsertStructure(SchemeState& scheme, MessageSink& sink, int row, int column, PlaceStructure place)
{
    if (scheme.LastBlCol >= MaxBlCols) {
        sink.error(ColumnLimitMessage());
        return;
    }
    StructureRoom room = roomFor(scheme, row, column);
    if (place == placeLoop && loopNeedsPlaceAfter(room.InheritedLink))
        room.Rows += 1;
    if (scheme.LastBlRow + room.Rows > MaxBlRows) {
        sink.error(RowLimitMessage());
        return;
    }
    const int r = room.Row;
    const int top = isPlace(scheme, r, column) ? r : r + 1;  // a block keeps its cell, a place is taken
    const bool opensColumn = column < scheme.LastBlCol && !isBlank(scheme, r, column + 1) &&
                             kindAt(scheme, r, column + 1) != BkPassBottom;
    if (opensColumn && !columnOpens(scheme, column)) {
        sink.error(ColumnLimitMessage());
        return;
    }
    if (opensColumn)
        OpenColumn(scheme, column);
    InsertRows(scheme, sink, r, room.Rows, RowFill::Flow);
    place(scheme, top, column, room.InheritedLink);
    if (opensColumn)
        CloseColumns(scheme, column);
    else if (scheme.LastBlCol < column + 1)
        scheme.LastBlCol += 1;
}

// The corner of the branch at [row, column]: the first fork corner right of it in its row.
int cornerOf(const SchemeState& scheme, int row, int column)
{
    for (int c = column + 1; c <= MaxBlCols; ++c)
        if (kindAt(scheme, row, c) == BkForkCorner)
            return c;
    return 0;
}

// The rightmost column a side path starting at the corner [top, column] uses down to `bottom`:
// the columns of the branches nested in it and the exit lines of its loops.
int rightmostColumnOfPath(const SchemeState& scheme, int top, int bottom, int column)
{
    bool used[MaxBlCols + 2] = {};
    used[column] = true;
    int rightmost = column;
    for (int row = top; row <= bottom; ++row)
        for (int c = column; c <= rightmost && c <= MaxBlCols; ++c) {
            if (!used[c])
                continue;
            int side = 0;
            if (kindAt(scheme, row, c) == BkFork)
                side = cornerOf(scheme, row, c);
            else if (kindAt(scheme, row, c) == BkLoopHead)
                for (int x = c + 1; x <= MaxBlCols && side == 0; ++x) {
                    const int kind = kindAt(scheme, row, x);
                    if (kind == BkExitTop)
                        side = x;
                    else if (kind != BkPassTop)
                        break;
                }
            if (side > 0) {
                used[side] = true;
                rightmost = std::max(rightmost, side);
            }
        }
    return rightmost;
}

// A stretch of column `column` from a top line down to a bottom line with only blank cells between.
RowSpan emptyStretch(const SchemeState& scheme, int column)
{
    int top = 0;
    for (int row = 1; row <= scheme.LastBlRow; ++row) {
        const int kind = kindAt(scheme, row, column);
        if (kind == BkPassTop)
            top = row;
        else if (kind == BkPassBottom && top > 0)
            return {top, row};
        else if (kind != BkNone)
            top = 0;
    }
    return {};
}

bool rowCounts(const SchemeState& scheme, int row)
{
    for (int column = 1; column <= MaxBlCols; ++column) {
        const BlockElem& cell = cellAt(scheme, row, column);
        const bool idle = cell.Kind == BkNone || cell.Kind == BkExitLine || (cell.Kind == BkPlace && cell.Link == 0);
        if (!idle)
            return true;
    }
    return false;
}

// A row of empty places each directly under a block with a straight connector: the places can
// hand their connectors up and go.
bool rowOfPlacesUnderBlocks(const SchemeState& scheme, int row)
{
    for (int column = 1; column <= MaxBlCols; ++column) {
        const int kind = kindAt(scheme, row, column);
        if (kind == BkNone)
            continue;
        if (kind != BkPlace)
            return false;
        const BlockElem& above = cellAt(scheme, row - 1, column);
        const bool blockAbove = inRange(above.Kind, 3, 10) || above.Kind == BkProcBegin || above.Kind == BkProcEnd;
        if (!blockAbove || above.Link != LinkDown)
            return false;
    }
    return true;
}

bool schemeInRange(const SchemeState& scheme)
{
    return scheme.LastBlRow >= 0 && scheme.LastBlRow <= MaxBlRows && scheme.LastBlCol >= 1 &&
           scheme.LastBlCol <= MaxBlCols;
}

}  // namespace

int InsertBlock(SchemeState& scheme, MessageSink& sink, int kind, int row, int column, bool inProcedure)
{
    if (!schemeInRange(scheme))
        return row;
    const bool emptyScheme = scheme.LastBlRow == 0;
    if (!emptyScheme) {
        const bool inside = row >= 1 && row <= scheme.LastBlRow && column >= 1 && column <= scheme.LastBlCol;
        if (!inside || !isInsertionPoint(kindAt(scheme, row, column))) {
            sink.error(LocateMessage());
            return row;
        }
    }
    int placed = row;
    if (emptyScheme || isInsertableBlock(kind))
        placed = InsertOrdinary(scheme, sink, kind, row, column, inProcedure);
    else if (kind == BkFork)
        InsertBranch(scheme, sink, row, column);
    else if (kind == BkLoopHead)
        InsertLoop(scheme, sink, row, column);
    RemoveEmptyRows(scheme);
    return placed;
}

int InsertOrdinary(SchemeState& scheme, MessageSink& sink, int kind, int row, int column, bool inProcedure)
{
    if (scheme.LastBlRow == 0) {
        scheme.LastBlRow = 2;
        setCell(scheme, 1, 1, LinkDown, inProcedure ? BkProcBegin : BkBegin);
        setCell(scheme, 2, 1, LinkDown, inProcedure ? BkProcEnd : BkEnd);
        return 1;
    }
    if (!BlockGrid::Contains(row, column))
        return row;
    if (isPlace(scheme, row, column)) {
        while (row > 1 && isPlace(scheme, row - 1, column) && linkAt(scheme, row - 1, column) == LinkDown)
            --row;
        putBlock(scheme, row, column, kind);
        return row;
    }
    if (row < scheme.LastBlRow && linkAt(scheme, row, column) == LinkDown && isPlace(scheme, row + 1, column)) {
        putBlock(scheme, row + 1, column, kind);
        return row + 1;
    }
    if (!InsertRows(scheme, sink, row, 1, RowFill::Flow))
        return row;
    putBlock(scheme, row + 1, column, kind);
    PullUp(scheme);
    return row + 1;
}

void InsertBranch(SchemeState& scheme, MessageSink& sink, int row, int column)
{
    InsertStructure(scheme, sink, row, column, placeBranch);
}

void InsertLoop(SchemeState& scheme, MessageSink& sink, int row, int column)
{
    InsertStructure(scheme, sink, row, column, placeLoop);
}

bool InsertRows(SchemeState& scheme, MessageSink& sink, int row, int count, RowFill fill)
{
    if (count <= 0)
        return true;
    if (scheme.LastBlRow + count > MaxBlRows) {
        sink.error(RowLimitMessage());
        return false;
    }
    const int oldLast = scheme.LastBlRow;
    for (int r = oldLast + 1; r <= oldLast + count; ++r)
        for (int column = 1; column <= MaxBlCols; ++column)
            clear(scheme, r, column);
    if (row >= oldLast) {
        for (int r = oldLast + 1; r <= oldLast + count; ++r)
            setCell(scheme, r, 1, LinkDown, BkPlace);
        scheme.LastBlRow += count;
        return true;
    }
    row = std::max(row, 1);
    for (int r = oldLast; r > row; --r)
        for (int column = 1; column <= MaxBlCols; ++column)
            moveCell(scheme, r, column, r + count, column);
    scheme.LastBlRow += count;
    const int lastNew = row + count;
    for (int column = 1; column <= MaxBlCols; ++column) {
        for (int r = row + 1; r <= lastNew; ++r)
            continueCell(scheme, row, column, r, fill);
        BlockElem& above = scheme.Blocks(row, column);
        if (fill == RowFill::Flow && above.Kind == BkPassBottom && carriesBranchReturn(scheme, row, column)) {
            // the way back of a branch moves down with the connectors of its two paths
            moveCell(scheme, row, column, lastNew, column);
        } else if (fill == RowFill::Flow && (inRange(above.Kind, 1, 12) || inRange(above.Kind, 15, 18))) {
            scheme.Blocks(lastNew, column).Link = above.Link;
            above.Link = LinkDown;
        }
    }
    return true;
}

void DeleteRows(SchemeState& scheme, int firstRow, int count)
{
    if (firstRow < 1 || firstRow > scheme.LastBlRow || count <= 0)
        return;
    count = std::min(count, scheme.LastBlRow - firstRow + 1);
    for (int r = firstRow + count; r <= scheme.LastBlRow; ++r)
        for (int column = 1; column <= MaxBlCols; ++column)
            moveCell(scheme, r, column, r - count, column);
    for (int r = scheme.LastBlRow - count + 1; r <= scheme.LastBlRow; ++r)
        for (int column = 1; column <= MaxBlCols; ++column)
            clear(scheme, r, column);
    scheme.LastBlRow -= count;
}

void OpenColumn(SchemeState& scheme, int column)
{
    if (column < 1 || column >= MaxBlCols)
        return;
    const RowSpan span = usedRowsOf(scheme, column);
    if (span.Last <= 1)
        return;
    const int last = std::max(lastNonBlankColumn(scheme, span.First, span.Last, column + 1), column + 1);
    if (last >= MaxBlCols)
        return;  // the caller has refused this with the column-limit message
    for (int row = span.First; row <= span.Last; ++row) {
        for (int c = last; c >= column + 1; --c)
            scheme.Blocks(row, c + 1) = scheme.Blocks(row, c);
        BlockElem& vacated = scheme.Blocks(row, column + 1);
        const int kind = vacated.Kind;
        const bool topLine = kind == BkForkCorner || kind == BkPassTop || kind == BkExitTop;
        const bool bottomLine = vacated.Link == LinkTurnLeft || kind == BkPassBottom || kind == BkExitBottom;
        vacated = BlockElem{};
        if (topLine)
            vacated.Kind = BkPassTop;
        else if (bottomLine)
            vacated.Kind = BkPassBottom;
    }
    if (last >= scheme.LastBlCol)
        scheme.LastBlCol = std::min(scheme.LastBlCol + 1, MaxBlCols);
}

void CloseColumns(SchemeState& scheme, int column)
{
    // Each pass moves cells one column left, so the passes are bounded by the cells of the grid.
    for (int pass = 0; pass < MaxBlRows * MaxBlCols; ++pass) {
        if (scheme.LastBlCol - column < 2 || column < 1)
            return;
        const RowSpan stretch = emptyStretch(scheme, column + 1);
        if (stretch.First == 0)
            return;
        int corner = 0;
        for (int c = column + 1; c <= MaxBlCols && corner == 0; ++c) {
            const int kind = kindAt(scheme, stretch.First, c);
            if (kind == BkForkCorner || kind == BkExitTop)
                corner = c;
        }
        if (corner == 0)
            return;
        const int rightmost = rightmostColumnOfPath(scheme, stretch.First, stretch.Last, corner);
        for (int row = stretch.First; row <= stretch.Last; ++row) {
            for (int c = column + 2; c <= rightmost; ++c)
                scheme.Blocks(row, c - 1) = scheme.Blocks(row, c);
            clear(scheme, row, rightmost);
        }
    }
}

void PullUp(SchemeState& scheme)
{
    for (int column = 1; column <= MaxBlCols; ++column)
        for (int row = 2; row <= scheme.LastBlRow; ++row) {
            BlockElem& cell = scheme.Blocks(row, column);
            BlockElem& upper = scheme.Blocks(row - 1, column);
            const bool movable = inRange(cell.Kind, 2, 9) || cell.Kind == BkProcBegin || cell.Kind == BkProcEnd;
            if (!movable || upper.Kind != BkPlace || upper.Link != LinkDown)
                continue;
            upper.Kind = cell.Kind;
            upper.Text = cell.Text;
            upper.Level = cell.Level;
            cell.Kind = BkPlace;
            cell.Text.clear();
        }
    RemoveEmptyRows(scheme);
}

void RemoveEmptyRows(SchemeState& scheme)
{
    for (int row = scheme.LastBlRow - 1; row >= 2; --row)
        if (!rowCounts(scheme, row))
            DeleteRows(scheme, row, 1);
    for (int row = scheme.LastBlRow; row >= 2; --row) {
        if (!rowOfPlacesUnderBlocks(scheme, row))
            continue;
        for (int column = 1; column <= MaxBlCols; ++column)
            if (isPlace(scheme, row, column))
                scheme.Blocks(row - 1, column).Link = scheme.Blocks(row, column).Link;
        DeleteRows(scheme, row, 1);
    }
    const int last = scheme.LastBlRow;
    if (last >= 2 && isPlace(scheme, last, 1) && linkAt(scheme, last, 1) == LinkDown &&
        linkAt(scheme, last - 1, 1) == LinkDown) {
        clear(scheme, last, 1);
        scheme.LastBlRow -= 1;
    }
}
