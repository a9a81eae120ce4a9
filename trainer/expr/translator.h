#pragma once
// Translates the pupil's arithmetic and logical expressions into trees, by recursive descent over
// the text, resolving names against the tables it is given. The first error ends the translation:
// one error box quotes the text with a "?" put in where the error was found.

#include "trainer/expr/expr_tree.h"
#include "trainer/base/message_sink.h"
#include "trainer/expr/value_store.h"

#include <QString>
#include <vector>

// Scanning looks at positions 1..MaxFormulaPos only; an operand due after them is refused.
constexpr int MaxFormulaPos = 255;

// What a name stands for in the tables: a variable, a vector or a matrix (the node kind that refers
// to it, with the entry's number) or nothing (NodeConst, 0). Variables are searched first, then
// vectors, then matrices.
struct NameMeaning {
    std::uint8_t Kind = NodeConst;
    int Number = 0;
    bool operator==(const NameMeaning&) const = default;
};

NameMeaning MeaningOf(QStringView name, const ExprTables& tables);

// A name the translator looked up, where it stands in the translated text, and what it found.
struct NameLookup {
    int Start = 0;  // 0-based
    int Length = 0;
    NameMeaning Found;
};

// What a translation gives: the tree, or the error's message with the text marked where it was
// found (the error box has then been shown).
struct Translation {
    ExprTree Tree;    // empty after an error, and for an empty condition
    QString Text;     // the text as translated: an empty arithmetic text as "0", a faulty one with the "?" marker
    QString Message;  // empty on success
    // Every name looked up in Text, in order. The tables enter a translation only through these
    // lookups: the same text against tables where every one of them finds the same gives the same tree.
    std::vector<NameLookup> Lookups;
    bool Ok() const { return Message.isEmpty(); }
};

// Whether each name the translation looked up finds in `tables` what it found then.
bool ResolvesAlike(const Translation& translation, const ExprTables& tables);

Translation TranslateArith(const QString& text, const ExprTables& tables, MessageSink& sink);
// An empty condition gives no tree and no message; its callers refuse it themselves.
Translation TranslateLogic(const QString& text, const ExprTables& tables, MessageSink& sink);

// Checks an arithmetic text by translating a copy of it; only the error box, if any, remains.
bool ArithTranslates(const QString& text, const ExprTables& tables, MessageSink& sink);
