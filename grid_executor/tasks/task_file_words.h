/*
 * Gives each keyword and line prefix of a task file one named constant, so that a spelling is
 * changed in one place for whatever code reads or writes it. KindWord picks between the two wall
 * words.
 */
#pragma once
// The words of task files, which the reader and the writer share (task_file.h has the format).

#include "grid_executor/field.h"

#include <QString>

namespace task_file {

namespace word {
inline const QString TextEnd = QStringLiteral("Z");
inline const QString TaskEnd = QStringLiteral("E");
inline const QString TaskEndCyrillic = QStringLiteral("Е");  // looks the same, and a teacher may type it
// The Cyrillic letter, which is the one the writer puts out; StartLatin is its Latin lookalike.
inline const QString Start = QStringLiteral("А");
inline const QString StartLatin = QStringLiteral("A");
inline const QString End = QStringLiteral("Б");
inline const QString Goal = QStringLiteral("ЦЕЛЬ");
inline const QString Pattern = QStringLiteral("ОБРАЗЕЦ");
inline const QString And = QStringLiteral("И");
inline const QString OnPaper = QStringLiteral("ОБРАЗЕЦ НА БУМАГЕ");
inline const QString Horizontal = QStringLiteral("ГОР");
inline const QString Vertical = QStringLiteral("ВЕРТ");
inline const QString Jumping = QStringLiteral("ПРЫГ");
inline const QString Segment = QStringLiteral("ОТРЕЗОК");
inline const QString Field = QStringLiteral("ПОЛЕ");
inline const QString FieldEnd = QStringLiteral("КОНЕЦ ПОЛЯ");
inline const QString Let = QStringLiteral("ПУСТЬ");
inline const QString Seed = QStringLiteral("СЕМЯ");
inline const QString Reference = QStringLiteral("ЭТАЛОН");
inline const QString ReferenceEnd = QStringLiteral("КОНЕЦ ЭТАЛОНА");
inline const QString Comment = QStringLiteral("//");
// Prefixes, not whole lines: the digit follows with no space, so mark 5 opens with "$B5", closes
// with "$E5", and its first question is "^SB1".
inline const QString MarkBegin = QStringLiteral("$B");
inline const QString MarkEnd = QStringLiteral("$E");
inline const QString Question = QStringLiteral("^SB");
inline const QString TimeParameter = QStringLiteral("время");
}  // namespace word

// Any kind but WallH gives ВЕРТ.
inline QString KindWord(WallKind kind) { return kind == WallH ? word::Horizontal : word::Vertical; }

}  // namespace task_file
