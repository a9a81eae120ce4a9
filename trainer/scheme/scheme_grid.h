#pragma once
// One scheme's grid with the size of its used part, as a value.

#include "trainer/scheme/block_grid.h"

struct SchemeGrid {
    BlockGrid Blocks;
    int LastBlRow = 0;
    int LastBlCol = 1;

    bool operator==(const SchemeGrid&) const = default;
};
