#pragma once
// Files in a folder that others may write to, such as a class's shared results folder. A file is
// read only when it is a regular file (after following a link) within a size bound: a FIFO or a
// device is never opened, so that nothing planted there can hang a reader or feed it without end.
// A file is written only when it is created new, never through a link and never over a file that
// is there.

#include <QFile>
#include <QString>

enum class FileRefusal {
    None,
    Missing,
    LinkLoop,
    NotRegular,  // a folder, a FIFO, a device, a socket
    Unreadable,
    TooLarge,
};

// What is wrong with a file, for a tool's report: "no such file", "a loop of links", ...
QString FileRefusalText(FileRefusal refusal, qint64 maxBytes);

// No bound on a regular file's size.
constexpr qint64 AnySize = -1;

// Opens `file` on `fileName` for reading when it is a regular file of at most `maxBytes` bytes
// (AnySize: of any size); checked before it is opened and again on what was opened, which is
// opened without waiting, so that a file changed in between into a FIFO is not waited for.
FileRefusal OpenRegularFile(const QString& fileName, QFile& file, qint64 maxBytes = AnySize);

// Creates `fileName` new for writing, with its descriptor in `file`; false (errno telling why:
// EEXIST when the name is taken, by a file or a link) when it cannot be made.
bool CreateNewFile(const QString& fileName, QFile& file);
