#pragma once
// What every fuzz target checks beyond "no crash": a broken contract prints what broke and aborts,
// so that libFuzzer keeps the input as a finding.

#include "tests/trainer/expr/store_contracts.h"
#include "trainer/base/message_sink.h"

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

// The promises about the store and the lists, as the seeded tests check them.
inline void Check(const char* fault)
{
    if (fault)
        Broken(fault, __FILE__, __LINE__);
}
inline void CheckStore(const StoreTables& s) { Check(StoreFault(s)); }
inline void CheckStore(const ValueStore& s) { Check(StoreFault(s)); }
inline void CheckList(const ItemList& list, const StoreTables& store) { Check(ListFault(list, store)); }

}  // namespace fuzz
