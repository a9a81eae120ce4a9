#pragma once
// The variable- and table-declaration blocks: «Цел X;  Вещ  Y, Z;» and «Цел  B[1..16], Nmb[1..16];».
// They rebuild the variables and tables of the store after the formal parameters every time the
// block is passed. The first fault is reported and ends the block; what was declared before it stays.

#include "trainer/base/message_sink.h"
#include "trainer/expr/value_store.h"

#include <QString>
#include <cstdint>

bool DeclareVariables(const QString& text, ValueStore& store, MessageSink& sink);

// The tables accepted up to a fault are allocated all the same.
bool DeclareTables(const QString& text, ValueStore& store, MessageSink& sink);

// One declaration «B[1..16]» or «M[1..5,1..5]» of element type `type`, appended to the store's
// table declarations.
bool DeclareTable(const QString& declaration, std::uint8_t type, ValueStore& store, MessageSink& sink);

// Allocates the declared tables, undefined, after the formal-parameter tables. A procedure whose
// formal and declared vectors (or matrices) would not fit the four entries is refused.
bool AllocateTables(ValueStore& store, MessageSink& sink);
