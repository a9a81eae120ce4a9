#pragma once
// The advance of a step over the grid, by the kind, link and level of the cells: from the block
// executed last to the next block that has an effect, passing empty places. It reads the grid and
// the truth and loop kind the last block left, and changes nothing, so that the step executor
// follows it at every step and the compiled run works out each block's exits once.

#include "trainer/scheme/scheme_state.h"

#include <cstdint>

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
