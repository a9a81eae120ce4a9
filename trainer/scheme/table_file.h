#pragma once
// Table files (".arr"): the values of one vector or matrix between two lines "@", one line per
// vector element or matrix row, the values of a row separated by blanks and at most one comma.

#include "trainer/base/message_sink.h"
#include "trainer/expr/value_store.h"
#include "trainer/scheme/text_file.h"

#include <QString>

// Reads the elements 1..Len of `vector` (at most 20), named and typed by the record: an integer
// table takes every value to the nearest integer. Every fault is reported.
bool ReadTableFile(TextInput input, VectElem& vector, MessageSink& sink);

// The same for rows 1..RowCount and columns 1..ColCount of `matrix` (at most 10 each).
bool ReadTableFile(TextInput input, MatrElem& matrix, MessageSink& sink);

template <typename Table>
bool ReadTableFile(const QString& fileName, Table& table, MessageSink& sink)
{
    return ReadTableFile(TextInput::File(fileName), table, sink);
}

// Writes vector or matrix number `tableNumber` of the store (`kind` KindVector or KindMatrix);
// false when there is no such table or the file cannot be written.
bool WriteTableFile(const QString& fileName, const ValueStore& store, int kind, int tableNumber);
