#pragma once
// Scrambled task files: every byte of code 32 or above is replaced by a fixed substitution of the
// codes 32..255 among themselves; bytes below 32 (line ends among them) stay. The substitution is
// its own inverse, so the same rule scrambles a plain text and unscrambles a scrambled one.

#include <QByteArray>
#include <QString>

// The byte that `byte` stands for (or is written as) in a scrambled file.
unsigned char ScrambleByte(unsigned char byte);

// Applies ScrambleByte to each of `size` bytes in place.
void ScrambleBytes(char* data, qint64 size);

// Writes `target` as `source` with every byte passed through ScrambleByte: a plain task file
// becomes a scrambled one and a scrambled one plain. The target is replaced only once it is
// complete. Returns an empty string on success, otherwise what went wrong.
QString ScrambleFile(const QString& source, const QString& target);
