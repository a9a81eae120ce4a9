#pragma once
// Lists of variables and table elements as the pupil writes them in input, output and call blocks
// («X, B[i], M[i,j], 5»), the indexed names inside them, and the evaluation of an element's indices.

#include "trainer/expr/eval_context.h"
#include "trainer/base/message_sink.h"
#include "trainer/expr/value_store.h"
#include "trainer/base/in_out_list.h"

#include <QString>
#include <array>

// Every constant is an item too, so the constants never outnumber the items.
constexpr int MaxItemConsts = MaxListItems;

// The numbers met in a list that allows constants, 1..Count.
struct ItemConsts {
    std::array<Real, MaxItemConsts + 1> Values{};
    int Count = 0;
};

// One parsed list: its items and the constants they refer to, kept together so that a list of
// actual parameters keeps its own constants.
struct ItemList {
    InOutList List;
    ItemConsts Consts;
};

struct IndexedName {
    bool Ok = false;
    std::uint8_t Kind = ItemVector;  // ItemVector or ItemMatrix
    int Table = 0;                   // 1-based, in Vects or Matrs
    QString Index1;
    QString Index2;  // matrices only
};

// «B[i+1]» or «M[i,j]» of a table in `tables`, its index texts checked by the translator.
IndexedName ParseIndexedName(const QString& text, const StoreTables& tables, MessageSink& sink);

// The list `text` gives against `tables`. The first fault is reported and ends the parse; the items
// read before it stay in the list, which is then not Ok.
struct ParsedList {
    ItemList Items;
    bool Ok = false;
};
ParsedList ParseItemList(const QString& text, bool constantsAllowed, const StoreTables& tables, MessageSink& sink);

struct ItemIndices {
    bool Ok = false;
    int I = 0;
    int J = 0;  // matrices only
};

// The index values of a vector or matrix element item, checked against the table's size in
// `tables`. An index out of range is reported; an evaluation fault has shown its own box.
ItemIndices EvalItemIndices(EvalContext& context, const InOutElem& item, const StoreTables& tables);

// An element written with its index values: "B[3]", "M[2,5]".
QString ElementText(const QString& name, const InOutElem& item, const ItemIndices& at);

// The value an item stands for: its variable, or its table's element at `at`; nothing when the item
// names no entry of the store or the indices lie outside the table's capacity.
Real* ItemValue(ValueStore& store, const InOutElem& item, const ItemIndices& at);
