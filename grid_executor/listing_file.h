#pragma once
// The listing as a plain text file: one line per listing line, lines ended by CR LF. Written in
// Windows-1251; read as UTF-8 when the file says so (a byte-order mark, or valid UTF-8 holding
// non-ASCII characters, as a teacher's editor saves it), otherwise as Windows-1251. Any bytes read
// back give a listing: every byte has a character in Windows-1251.

#include <QByteArray>
#include <QString>
#include <QStringList>

// Files above this size are refused: a listing is a few hundred lines at most.
constexpr qint64 MaxListingFileBytes = 1024 * 1024;

// Lines of a file's bytes; CR LF, LF and CR alone each end a line.
QStringList DecodeListing(const QByteArray& bytes);
QByteArray EncodeListing(const QStringList& lines);

// What reading a listing file gave: its lines, or the message to show.
struct ListingRead {
    QStringList lines;
    QString failure;  // empty when the file was read
};

ListingRead ReadListingFile(const QString& path);
// Writes a listing file; on failure returns the message to show.
QString WriteListingFile(const QString& path, const QStringList& lines);
