#pragma once
// The listing as a plain text file: one line per listing line, Windows-1251, lines ended by CR LF.
// Any bytes read back give a listing: every byte has a character in Windows-1251.

#include <QByteArray>
#include <QString>
#include <QStringList>

// Files above this size are refused: a listing is a few hundred lines at most.
constexpr qint64 MaxListingFileBytes = 1024 * 1024;

// Lines of a file's bytes; CR LF, LF and CR alone each end a line.
QStringList DecodeListing(const QByteArray& bytes);
QByteArray EncodeListing(const QStringList& lines);

// Reads a listing file into `lines`; on failure returns the message to show and leaves `lines` alone.
QString ReadListingFile(const QString& path, QStringList& lines);
// Writes a listing file; on failure returns the message to show.
QString WriteListingFile(const QString& path, const QStringList& lines);
