#pragma once
// The resident memory of the benchmark's process, for the benchmarks that show that a long run
// leaves no memory behind.

#include <QFile>
#include <QList>

// In KiB; 0 where the system does not tell.
inline long ResidentKb()
{
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * 4 : 0;
}
