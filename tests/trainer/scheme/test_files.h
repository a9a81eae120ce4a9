#pragma once
// Helpers of the scheme tests: fixtures from the data folder and files written into a temporary one.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringEncoder>
#include <QStringList>

inline QString Fixture(const QString& name) { return QStringLiteral(TEST_DATA_DIR "/") + name; }

inline void WriteBytes(const QString& fileName, const QByteArray& bytes)
{
    QFile::remove(fileName);  // a new file is written much faster than a truncated one
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write the test file %s", qPrintable(fileName));
}

// Lines in Windows-1251, each followed by `end` (CR LF unless a test wants LF alone).
inline void WriteLines(const QString& fileName, const QStringList& lines, const char* end = "\r\n")
{
    QStringEncoder encoder("windows-1251");
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += encoder.encode(line) + end;
    WriteBytes(fileName, bytes);
}

inline QByteArray ReadBytes(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// The lines of a Windows-1251 file, each trimmed of trailing blanks.
inline QStringList ReadLinesOf(const QString& fileName)
{
    QStringList lines;
    const QString text = QStringDecoder("windows-1251").decode(ReadBytes(fileName));
    for (QString line : text.split("\r\n", Qt::SkipEmptyParts)) {
        while (line.endsWith(' '))
            line.chop(1);
        lines << line;
    }
    return lines;
}
