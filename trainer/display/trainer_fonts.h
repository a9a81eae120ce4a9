#pragma once
// The trainer asks for its fonts by the names its layouts were measured with (Arial, Times New
// Roman, MS Sans Serif); this maps them once, at start-up, onto their metric twins.

#include <QFont>
#include <QString>

void UseTrainerFonts();

// A font of `points` at 96 dots per inch: its pixel height is points × 96 / 72 rounded, as the
// layouts assume, whatever the resolution of the device that draws it.
QFont TrainerFont(const QString& family, int points, bool bold = false, bool underline = false);

inline const QString ArialFamily = QStringLiteral("Arial");
inline const QString TimesFamily = QStringLiteral("Times New Roman");
