#pragma once
// Translates the pupil's arithmetic and logical expressions into trees, by recursive descent over
// the text, resolving names against the tables it is given. The first error ends the translation:
// one error box quotes the text with a "?" put in where the error was found.

#include "trainer/expr/expr_tree.h"
#include "trainer/base/message_sink.h"
#include "trainer/expr/value_store.h"

#include <QString>

// Scanning looks at positions 1..MaxFormulaPos only; an operand due after them is refused.
constexpr int MaxFormulaPos = 255;

// Both return an empty message on success and the error's message otherwise. `tree` is released
// first and receives the new tree (empty after an error). `text` comes back as translated: an
// empty arithmetic text as "0", a faulty one with the "?" marker in it.
QString TranslateArith(QString& text, ExprTree& tree, const ExprTables& tables, MessageSink& sink);
// An empty condition gives no tree and no message; its callers refuse it themselves.
QString TranslateLogic(QString& text, ExprTree& tree, const ExprTables& tables, MessageSink& sink);

// Checks an arithmetic text by translating a copy of it; only the error box, if any, remains.
bool ArithTranslates(const QString& text, const ExprTables& tables, MessageSink& sink);
