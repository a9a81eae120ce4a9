/*
 * Traces the lines of a scheme cell by cell and names the first place where one breaks. Fault is
 * the entry point: it settles the size, the unused cells and the two ends of column 1, then walks
 * the used cells row by row. For each cell it calls LevelFault, and at a fork or loop head also
 * BranchFault or LoopFault, which follow the lines leaving that cell. The functions share nothing
 * but the scheme they read, and an empty QString lets the walk go on. Counts gathered on the way
 * are compared last.
 */
#pragma once
// The layout rules of a well-formed scheme, checked cell by cell: begin and end in column 1, each
// branch with its corner, its two paths and its way back, each loop head with its loop end and its
// exit line, the loop depth of every cell on a flow line, and nothing outside the used rows and
// columns. Returns the first fault found, or an
// empty text.

#include "trainer/scheme/scheme_state.h"

#include <QString>

namespace layout {

// Answers with a blank cell outside the grid, so callers may step past an edge (end + 1, row - 1)
// without a bounds test of their own. The blank is static because a reference to it is returned.
inline const BlockElem& At(const SchemeState& s, int row, int column)
{
    static const BlockElem blank;
    return BlockGrid::Contains(row, column) ? s.Blocks(row, column) : blank;
}

inline QString Where(int row, int column) { return QString("[%1,%2]").arg(row).arg(column); }

// Cells a flow line runs through: blocks, empty places, branches and loop cells.
inline bool IsFlow(int kind)
{
    // The first test relies on the numeric order of the kinds: whatever lies between BkInput and
    // BkCall counts as flow. Begin, end and fork corners do not, so LevelFault adds them itself.
    return (kind >= BkInput && kind <= BkCall) || kind == BkPlace || kind == BkFork || kind == BkLoopHead ||
           kind == BkLoopEnd;
}

// Follows the branch right to its corner, down to the first cell that turns left, back left to
// column c, then checks column c beside it. A fork at [2,1] with its corner at [2,2] and a left
// turn at [4,2] must join at [4,1], and [5,1] must not be empty.
inline QString BranchFault(const SchemeState& s, int r, int c)
{
    int corner = 0;
    for (int x = c + 1; x <= s.LastBlCol && corner == 0; ++x) {
        const int kind = At(s, r, x).Kind;
        if (kind == BkForkCorner)
            corner = x;
        else if (kind != BkPassTop)
            return "branch " + Where(r, c) + ": no corner, " + Where(r, x) + " is in the way";
    }
    if (corner == 0)
        return "branch " + Where(r, c) + " has no corner";
    int end = 0;
    for (int row = r + 1; row <= s.LastBlRow && end == 0; ++row) {
        // Tested before the turn, so the turning cell has to be a flow cell as well.
        if (!IsFlow(At(s, row, corner).Kind))
            return "the \"нет\" path of " + Where(r, c) + " breaks at " + Where(row, corner);
        if (At(s, row, corner).Link == LinkTurnLeft)
            end = row;
    }
    if (end == 0)
        return "the \"нет\" path of " + Where(r, c) + " never turns back";
    // A cell on the way back is either a plain bottom pass or a cell whose link lets the line
    // through to the left. With the corner at c + 1 there is nothing between and the loop does not
    // run.
    for (int x = corner - 1; x > c; --x)
        if (At(s, end, x).Kind != BkPassBottom && At(s, end, x).Link != LinkPassLeft)
            return "the way back of " + Where(r, c) + " breaks at " + Where(end, x);
    if (At(s, end, c).Link != LinkJoin)
        return "the way back of " + Where(r, c) + " does not join at " + Where(end, c);
    // Runs up to and including the join row, so the join must sit on a flow cell.
    for (int row = r + 1; row <= end; ++row)
        if (!IsFlow(At(s, row, c).Kind))
            return "the \"да\" path of " + Where(r, c) + " breaks at " + Where(row, c);
    if (At(s, end + 1, c).Kind == BkNone)
        return "nothing follows the branch " + Where(r, c);
    return {};
}

inline QString LoopFault(const SchemeState& s, int r, int c)
{
    const BlockElem& head = At(s, r, c);
    int end = 0;
    for (int row = r + 1; row <= s.LastBlRow && end == 0; ++row) {
        const BlockElem& cell = At(s, row, c);
        // The level tells the loop's own end from those nested in it: for a head of level 1, an
        // end of level 2 is passed as part of the body and the first end of level 1 closes it.
        if (cell.Kind == BkLoopEnd && cell.Level == head.Level)
            end = row;
        else if (!IsFlow(cell.Kind))
            return "the body of the loop " + Where(r, c) + " breaks at " + Where(row, c);
    }
    if (end == 0)
        return "the loop " + Where(r, c) + " has no end";
    // Heads whose text starts with "2;" need only their end; the exit line is required of the
    // others.
    if (head.Text.left(2) == "2;")
        return {};
    int exit = 0;
    for (int x = c + 1; x <= s.LastBlCol && exit == 0; ++x) {
        const int kind = At(s, r, x).Kind;
        if (kind == BkExitTop)
            exit = x;
        else if (kind != BkPassTop)
            return "the exit line of " + Where(r, c) + " meets " + Where(r, x);
    }
    if (exit == 0)
        return "the loop " + Where(r, c) + " has no exit line";
    // Only the rows strictly between head and end; the corner cells in rows r and end have kinds
    // of their own.
    for (int row = r + 1; row < end; ++row)
        if (At(s, row, exit).Kind != BkExitLine)
            return "the exit line of " + Where(r, c) + " breaks at " + Where(row, exit);
    if (At(s, end, exit).Kind != BkExitBottom)
        return "the exit line of " + Where(r, c) + " does not end at " + Where(end, exit);
    for (int x = exit - 1; x > c; --x)
        if (At(s, end, x).Kind != BkPassBottom)
            return "the exit line of " + Where(r, c) + " does not pass " + Where(end, x);
    return {};
}

// The loop depth of a flow cell follows from the cell above it: a loop head opens one more level
// (none after a loop end), a cell after a loop end drops one.
inline QString LevelFault(const SchemeState& s, int row, int column)
{
    const BlockElem& cell = At(s, row, column);
    const BlockElem& above = At(s, row - 1, column);
    const bool aboveOnFlow = IsFlow(above.Kind) || above.Kind == BkBegin || above.Kind == BkProcBegin ||
                             above.Kind == BkForkCorner;
    if (row == 1 || !aboveOnFlow || !(IsFlow(cell.Kind) || cell.Kind == BkEnd || cell.Kind == BkProcEnd))
        return {};
    // Below a loop end of level 2, a plain cell must have level 1, but another loop head keeps 2,
    // as closing one loop and opening the next cancel out. A head below a plain cell of level 1
    // must have 2.
    int expected = above.Level;
    if (cell.Kind == BkLoopHead && above.Kind != BkLoopEnd)
        expected += 1;
    else if (cell.Kind != BkLoopHead && above.Kind == BkLoopEnd)
        expected -= 1;
    if (cell.Level == expected)
        return {};
    return QString("level %1 at %2, %3 expected").arg(cell.Level).arg(Where(row, column)).arg(expected);
}

inline QString Fault(const SchemeState& s)
{
    if (s.LastBlRow < 0 || s.LastBlRow > MaxBlRows || s.LastBlCol < 1 || s.LastBlCol > MaxBlCols)
        return "size out of range";
    // Scans the whole grid and compares whole cells, so a leftover text, link or level counts as
    // use even where the kind is empty.
    for (int row = 1; row <= MaxBlRows; ++row)
        for (int column = 1; column <= MaxBlCols; ++column)
            if ((row > s.LastBlRow || column > s.LastBlCol) && !(At(s, row, column) == BlockElem{}))
                return "a cell outside the scheme is used: " + Where(row, column);
    // The scan above has already shown every cell to be blank; an empty scheme is stored as 0 rows
    // and 1 column.
    if (s.LastBlRow == 0)
        return s.LastBlCol == 1 ? QString() : "an empty scheme with columns";
    const int begin = At(s, 1, 1).Kind;
    const int finish = At(s, s.LastBlRow, 1).Kind;
    if (!((begin == BkBegin && finish == BkEnd) || (begin == BkProcBegin && finish == BkProcEnd)))
        return "begin and end are not at [1,1] and [last,1]";
    int joins = 0, turns = 0, forks = 0, heads = 0, ends = 0;
    for (int row = 1; row <= s.LastBlRow; ++row) {
        if (At(s, row, 1).Kind == BkNone)
            return "the main flow breaks at " + Where(row, 1);
        for (int column = 1; column <= s.LastBlCol; ++column) {
            const BlockElem& cell = At(s, row, column);
            joins += cell.Link == LinkJoin;
            turns += cell.Link == LinkTurnLeft;
            const bool endOfScheme = row == s.LastBlRow && column == 1;
            if ((cell.Kind == BkEnd || cell.Kind == BkProcEnd) && !endOfScheme)
                return "a second end at " + Where(row, column);
            // Row and column add up to 2 only at [1,1].
            if ((cell.Kind == BkBegin || cell.Kind == BkProcBegin) && row + column != 2)
                return "a second begin at " + Where(row, column);
            QString fault = LevelFault(s, row, column);
            if (!fault.isEmpty())
                return fault;
            if (cell.Kind == BkFork) {
                ++forks;
                fault = BranchFault(s, row, column);
            } else if (cell.Kind == BkLoopHead) {
                ++heads;
                fault = LoopFault(s, row, column);
            }
            ends += cell.Kind == BkLoopEnd;
            if (!fault.isEmpty())
                return fault;
        }
    }
    // The traces start from forks, so a stray join or turn shows up only in these totals. Two
    // forks sharing one join are caught too: 2 branches, 1 join.
    if (joins != forks || turns != forks)
        return QString("%1 branches, %2 joins, %3 turns back").arg(forks).arg(joins).arg(turns);
    // Catches a loop end that no head has claimed.
    if (heads != ends)
        return QString("%1 loop heads, %2 loop ends").arg(heads).arg(ends);
    return {};
}

}  // namespace layout
