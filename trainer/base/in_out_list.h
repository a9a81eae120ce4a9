#pragma once
// The items of an input list, an output list or a list of actual parameters: each names a constant,
// a variable, a vector or a matrix of the value store, or an element of a table by its index texts.

#include "trainer/base/message_sink.h"

#include <QString>
#include <array>
#include <cstdint>

constexpr int MaxListItems = 20;

enum ItemKind : std::uint8_t { ItemConst = 0, ItemVar = 1, ItemVector = 2, ItemMatrix = 3 };

struct InOutElem {
    std::uint8_t Kind = ItemConst;
    std::uint8_t Number = 0;  // 1-based, in the store table of its kind or in the list of constants
    QString Index1;           // the first or only index of an element; empty for a whole variable or table
    QString Index2;           // the second index of a matrix element

    bool operator==(const InOutElem&) const = default;
};

struct InOutList {
    std::array<InOutElem, MaxListItems + 1> Items{};  // 1..Count
    int Count = 0;
};

// Adds an item at the end; a list that is full refuses it with a message and stays as it was.
bool AppendItem(InOutList& list, const InOutElem& item, MessageSink& sink);
