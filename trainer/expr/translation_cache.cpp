/*
 * Looks a text up in the map of its kind and translates it only when no kept entry still resolves
 * alike; the reference handed back holds until a later call replaces or clears what it points to.
 */
#include "trainer/expr/translation_cache.h"

const Translation& TranslationCache::Arith(QStringView text, const ExprTables& tables, MessageSink& sink)
{
    return Get(arith_, &TranslateArith, text, tables, sink);
}

const Translation& TranslationCache::Logic(QStringView text, const ExprTables& tables, MessageSink& sink)
{
    return Get(logic_, &TranslateLogic, text, tables, sink);
}

void TranslationCache::Clear()
{
    arith_.clear();
    logic_.clear();
    failed_ = {};
}

const Translation& TranslationCache::Get(Entries& entries, Translate translate, QStringView text,
                                         const ExprTables& tables, MessageSink& sink)
{
    const auto kept = entries.find(text);
    if (kept != entries.end() && ResolvesAlike(kept->second, tables))
        return kept->second;
    const QString source = text.toString();
    Translation translation = translate(source, tables, sink);
    if (!translation.Ok()) {
        failed_ = std::move(translation);
        return failed_;
    }
    // The stale entry is overwritten in place, so the number of entries stays the same.
    if (kept != entries.end()) {
        kept->second = std::move(translation);
        return kept->second;
    }
    // The bound counts both maps together. Clearing comes before the insertion, so the new entry
    // survives it.
    if (arith_.size() + logic_.size() >= MaxEntries) {
        arith_.clear();
        logic_.clear();
    }
    return entries.emplace(source, std::move(translation)).first->second;
}
