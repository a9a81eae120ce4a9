#pragma once
// The state of the scheme side of the trainer: the block grid with its size and view positions,
// the main algorithm's grid saved while a procedure is open, the task's procedure table and the
// loop kind of the last loop-head text split. A test makes a fresh one.

#include "trainer/expr/value_store.h"
#include "trainer/scheme/block_grid.h"

#include <QString>
#include <array>

constexpr int MaxProcs = 4;

// One procedure of the task, with its scheme in a file of its own.
struct ProcElem {
    QString Name;      // "ProcHlp" + number until the header is analysed
    QString FileName;  // the procedure's scheme file
    QString Header;    // the text of its procedure-begin cell

    bool operator==(const ProcElem&) const = default;
};

// What a procedure call keeps of the calling scheme beside its grid.
struct SavedSchemeView {
    int LastBlRow = 0;
    int LastBlCol = 1;
    int CurRow = 0;
    int CurCol = 0;
    int ScrollX = 0;
    int ScrollY = 0;
};

struct SchemeState {
    BlockGrid Blocks;
    int LastBlRow = 0;  // rows in use, 0 for an empty scheme
    int LastBlCol = 1;  // columns in use

    int SelRow = 0;  // the block selected in design mode
    int SelCol = 0;
    int CurRow = 0;  // the block being executed
    int CurCol = 0;
    int ScrollX = 0;  // scroll offsets of the scheme view in pixels
    int ScrollY = 0;

    BlockGrid SavedBlocks;  // the main algorithm while a procedure's scheme is open
    SavedSchemeView SavedView;

    std::array<ProcElem, MaxProcs + 1> ProcTable{};  // 1..ProcCount
    int ProcCount = 0;

    int LoopKind = 0;  // 1 while, 2 until, 3 for: of the last loop-head text split
};

// Empties the grid and forgets every variable and table, before a scheme is built or read anew.
void ResetScheme(SchemeState& scheme, ValueStore& store);

// Before a procedure's scheme is opened, and after it ends: the caller's store tables, grid, grid
// size, current block and scroll offsets.
void SaveCallerState(const ValueStore& store, SchemeState& scheme, StoreTables& savedStore);
void RestoreCallerState(ValueStore& store, SchemeState& scheme, const StoreTables& savedStore);
