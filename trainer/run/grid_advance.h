#pragma once
// The advance of a step over the grid, by the kind, link and level of the cells: from the block
// executed last to the next block that has an effect, passing empty places. It reads the grid and
// the truth and loop kind the last block left, and changes nothing, so that the step executor
// follows it at every step and the compiled run works out each block's exits once.
//
// Each layout rule of the grid that the advance relies on is one function below. Cells outside
// the filled part of the grid read as blank, so that no search leaves the grid; a search that
// finds nothing gives nothing.

#include "trainer/scheme/scheme_state.h"

#include <cstdint>
#include <optional>

// The main flow and every path run down their column: the cell after (row, column).
struct CellPlace {
    int Row = 0;
    int Column = 0;
    bool operator==(const CellPlace&) const = default;
};
CellPlace FlowDown(int row, int column);

// A branch at (row, column) has its corner in the same row: the first cell right of it of kind
// BkForkCorner. Its "нет" path runs down the corner's column.
std::optional<int> ForkCornerColumn(const SchemeState& scheme, int row, int column);

// The last cell of a side path (link LinkTurnLeft, or LinkPassLeft) turns back: left over the
// pass-left links and bottom passes to the column of its branch or loop.
std::optional<int> TurnBackColumn(const SchemeState& scheme, int row, int column);

// A loop head at (row, column) is matched with the first loop end below it in its column that has
// its level; the search goes no lower than the row above the scheme's last.
std::optional<int> LoopEndRow(const SchemeState& scheme, int row, int column);

// A loop end at (row, column) is matched with the nearest loop head above it that has its level.
std::optional<int> LoopHeadRow(const SchemeState& scheme, int row, int column);

// Empty places (BkPlace) stand anywhere on a flow line and are passed over: AdvanceFrom goes on
// from each one it reaches.

enum class Advance { Nothing, Reached, Broken };

struct AdvanceResult {
    Advance Result = Advance::Nothing;
    int Row = 0;  // the block reached
    int Column = 0;
    std::uint8_t PrevKind = 0;  // the kind of the last cell the advance left; unchanged when none was left
};

// From (row, column) with the last condition's truth and the last loop kind. A run never rests on a
// cell from which no step leads: while `runActive` such a cell breaks the layout rules (Broken),
// otherwise the step does nothing.
AdvanceResult AdvanceFrom(const SchemeState& scheme, int row, int column, bool condition, int loopKind,
                          bool runActive, std::uint8_t prevKind);
