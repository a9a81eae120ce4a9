#pragma once
// What the readers promise about the store and the lists they fill, checked by the seeded tests and
// by the fuzz targets alike: each check gives the first promise the value breaks, or nothing.

#include "trainer/expr/item_list.h"
#include "trainer/expr/value_store.h"

#define STORE_CONTRACT(condition) \
    if (!(condition))             \
    return #condition

// Counts within their capacities, every table within its sizes.
inline const char* StoreFault(const StoreTables& s)
{
    STORE_CONTRACT(s.VarCount >= 0 && s.VarCount <= MaxVars);
    STORE_CONTRACT(s.VectCount >= 0 && s.VectCount <= MaxVects);
    STORE_CONTRACT(s.MatrCount >= 0 && s.MatrCount <= MaxMatrs);
    for (int v = 1; v <= s.VectCount; ++v)
        STORE_CONTRACT(s.Vects[v].Len >= 1 && s.Vects[v].Len <= MaxVectLen);
    for (int m = 1; m <= s.MatrCount; ++m)
        STORE_CONTRACT(s.Matrs[m].RowCount <= MaxMatrDim && s.Matrs[m].ColCount <= MaxMatrDim);
    return nullptr;
}

inline const char* StoreFault(const ValueStore& s)
{
    if (const char* fault = StoreFault(static_cast<const StoreTables&>(s)))
        return fault;
    STORE_CONTRACT(s.TableCount >= 0 && s.TableCount <= MaxTables);
    STORE_CONTRACT(s.ParVarCount <= s.VarCount && s.ParVectCount <= s.VectCount && s.ParMatrCount <= s.MatrCount);
    return nullptr;
}

// Every item of a list points at an existing entry of the store or of the list's constants.
inline const char* ListFault(const ItemList& list, const StoreTables& store)
{
    STORE_CONTRACT(list.List.Count >= 0 && list.List.Count <= MaxListItems);
    STORE_CONTRACT(list.Consts.Count >= 0 && list.Consts.Count <= list.List.Count);
    for (int i = 1; i <= list.List.Count; ++i) {
        const InOutElem& item = list.List.Items[i];
        const int limit = item.Kind == ItemConst    ? list.Consts.Count
                          : item.Kind == ItemVar    ? store.VarCount
                          : item.Kind == ItemVector ? store.VectCount
                                                    : store.MatrCount;
        STORE_CONTRACT(item.Number >= 1 && int(item.Number) <= limit);
    }
    return nullptr;
}

#undef STORE_CONTRACT
