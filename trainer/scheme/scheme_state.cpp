/*
 * Empties a scheme, and carries the caller's scheme and tables across a procedure call. There is
 * one saved grid and view, so a second save before the restore overwrites the first.
 */
#include "trainer/scheme/scheme_state.h"

void ResetScheme(SchemeState& scheme, ValueStore& store)
{
    ClearBlocks(scheme.Blocks);
    scheme.LastBlRow = 0;
    scheme.LastBlCol = 1;
    scheme.SelRow = 0;
    scheme.SelCol = 1;
    scheme.CurRow = scheme.CurCol = 0;
    ClearStore(store);
}

void SaveCallerState(const ValueStore& store, SchemeState& scheme, StoreTables& savedStore)
{
    savedStore = store;
    scheme.SavedBlocks = scheme.Blocks;
    // Filled by position: the order must match the fields of SavedSchemeView, all of them int.
    scheme.SavedView = {scheme.LastBlRow, scheme.LastBlCol, scheme.CurRow, scheme.CurCol, scheme.ScrollX, scheme.ScrollY};
}

void RestoreCallerState(ValueStore& store, SchemeState& scheme, const StoreTables& savedStore)
{
    // The cast limits the assignment to the StoreTables part; the parameter counts are zeroed
    // afterwards, whatever was saved.
    static_cast<StoreTables&>(store) = savedStore;
    store.ParVarCount = store.ParVectCount = store.ParMatrCount = 0;
    scheme.Blocks = scheme.SavedBlocks;
    const SavedSchemeView& view = scheme.SavedView;
    scheme.LastBlRow = view.LastBlRow;
    scheme.LastBlCol = view.LastBlCol;
    scheme.CurRow = view.CurRow;
    scheme.CurCol = view.CurCol;
    scheme.ScrollX = view.ScrollX;
    scheme.ScrollY = view.ScrollY;
}
