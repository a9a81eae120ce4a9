#pragma once
// What every fuzz target checks beyond "no crash": a broken contract prints what broke and aborts,
// so that libFuzzer keeps the input as a finding.

#include "trainer/base/message_sink.h"
#include "trainer/expr/item_list.h"
#include "trainer/expr/value_store.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition) \
    ((condition) ? void(0) : fuzz::Broken(#condition, __FILE__, __LINE__))

namespace fuzz {

[[noreturn]] inline void Broken(const char* condition, const char* file, int line)
{
    std::fprintf(stderr, "contract broken: %s (%s:%d)\n", condition, file, line);
    std::abort();
}

// The folder of a target's work files, removed when the target ends.
inline QDir WorkFolder()
{
    static const QTemporaryDir dir;
    return QDir(dir.path());
}

// The lines of a work file; a file is read whole, as work files are small.
inline qsizetype LineCount(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll().count('\n') : 0;
}

inline QByteArray Bytes(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// A pupil's text: the input taken as UTF-8, as a text box would hand it over.
inline QString Text(const std::uint8_t* data, std::size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

inline int Errors(const RecordingSink& sink)
{
    int errors = 0;
    for (const RecordedMessage& message : sink.messages)
        errors += message.kind == MessageKind::Error;
    return errors;
}

// Counts within their capacities, every table within its sizes.
inline void CheckStore(const StoreTables& s)
{
    FUZZ_CHECK(s.VarCount >= 0 && s.VarCount <= MaxVars);
    FUZZ_CHECK(s.VectCount >= 0 && s.VectCount <= MaxVects);
    FUZZ_CHECK(s.MatrCount >= 0 && s.MatrCount <= MaxMatrs);
    for (int v = 1; v <= s.VectCount; ++v)
        FUZZ_CHECK(s.Vects[v].Len >= 1 && s.Vects[v].Len <= MaxVectLen);
    for (int m = 1; m <= s.MatrCount; ++m)
        FUZZ_CHECK(s.Matrs[m].RowCount <= MaxMatrDim && s.Matrs[m].ColCount <= MaxMatrDim);
}

inline void CheckStore(const ValueStore& s)
{
    CheckStore(static_cast<const StoreTables&>(s));
    FUZZ_CHECK(s.TableCount >= 0 && s.TableCount <= MaxTables);
    FUZZ_CHECK(s.ParVarCount <= s.VarCount && s.ParVectCount <= s.VectCount && s.ParMatrCount <= s.MatrCount);
}

// Every item of a list points at an existing entry of the store or of the list's constants.
inline void CheckList(const ItemList& list, const StoreTables& store)
{
    FUZZ_CHECK(list.List.Count >= 0 && list.List.Count <= MaxListItems);
    FUZZ_CHECK(list.Consts.Count >= 0 && list.Consts.Count <= list.List.Count);
    for (int i = 1; i <= list.List.Count; ++i) {
        const InOutElem& item = list.List.Items[i];
        const int limit = item.Kind == ItemConst    ? list.Consts.Count
                          : item.Kind == ItemVar    ? store.VarCount
                          : item.Kind == ItemVector ? store.VectCount
                                                    : store.MatrCount;
        FUZZ_CHECK(item.Number >= 1 && int(item.Number) <= limit);
    }
}

}  // namespace fuzz
