#pragma once
// Reading a grid as a structured program, the way the step executor walks it: down column 1 from
// the begin to the end; a branch's "да" path down its own column to the cell that joins, its "нет"
// path down the column of its corner to the cell that turns back, in the same row; a loop's body
// down to the loop end of the head's level, with the exit line beside it. Every cell of the grid
// must take part; a grid that has no such reading is refused at the first cell that does not fit.

#include "trainer/statements/scheme_program.h"

#include <array>
#include <optional>

// What a cell of the grid stands for in the program.
enum class CellRole : std::uint8_t {
    None,      // blank, or a line piece
    Begin,     // Spot: the gap before the first block
    End,       // Spot: the gap after the last block
    Block,     // Spot: an ordinary block
    Fork,      // Spot: a branch
    Corner,    // Spot: the branch of this corner
    LoopHead,  // Spot: a loop
    LoopEnd,   // Spot: the loop of this end
    Place,     // Spot: the gap of its list the empty place stands in
};

// Whether a cell of `role` stands for a block, a branch or a loop (by any of its cells): what is
// edited and deleted as a whole.
bool HoldsNode(CellRole role);

struct CellMeaning {
    CellRole Role = CellRole::None;
    NodeSpot Spot;
};

struct ProgramReading {
    std::optional<SchemeProgram> Program;
    int FaultRow = 0;  // the first cell that does not fit, when there is no program
    int FaultColumn = 0;
    std::array<CellMeaning, MaxBlRows * MaxBlCols> Cells{};  // row-major

    const CellMeaning& At(int row, int column) const;
};

ProgramReading ReadProgram(const BlockGrid& grid, int lastBlRow, int lastBlCol);
