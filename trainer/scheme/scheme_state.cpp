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
