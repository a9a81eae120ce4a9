#pragma once
// Translations kept from one evaluation of a text to the next, so that a block executed again and
// again in a loop is not translated again. A kept translation is used only while every name it
// looked up still means the same in the tables at hand: a declaration in between, or a procedure's
// own tables, give a fresh translation, so nothing differs from translating each time. A failed
// translation is never kept: its error box is shown again each time the text is evaluated.

#include "trainer/expr/translator.h"

#include <QString>
#include <QStringView>
#include <unordered_map>

class TranslationCache {
public:
    // The translation of the arithmetic text or the condition, against `tables`. A text is looked up
    // as a view: a caller with a part of a block's text makes no string of it unless it is new.
    const Translation& Arith(QStringView text, const ExprTables& tables, MessageSink& sink);
    const Translation& Logic(QStringView text, const ExprTables& tables, MessageSink& sink);

    void Clear();

    // A scheme holds a bounded number of texts; past this many the cache starts again empty.
    static constexpr std::size_t MaxEntries = 1024;

private:
    using Translate = Translation (*)(const QString&, const ExprTables&, MessageSink&);
    // A lookup comes with every evaluation, so a text is hashed and compared in place, as the few
    // characters it holds: for texts this short a plain polynomial hash, which the map's prime number
    // of buckets spreads well, costs a quarter less than the library's hash of bytes. Both take a
    // view, so that a lookup needs no string (is_transparent lets the map search by a view).
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(QStringView text) const noexcept
        {
            std::size_t hash = 0;
            for (const QChar c : text)
                hash = hash * 31 + c.unicode();
            return hash;
        }
    };
    struct SameText {
        using is_transparent = void;
        bool operator()(QStringView a, QStringView b) const noexcept { return SameChars(a, b); }
    };
    using Entries = std::unordered_map<QString, Translation, TextHash, SameText>;
    const Translation& Get(Entries& entries, Translate translate, QStringView text, const ExprTables& tables,
                           MessageSink& sink);

    Entries arith_;
    Entries logic_;
    Translation failed_;  // the last failed translation, handed back once
};
