/*
 * Sets up font substitutes and builds fonts whose size is fixed in pixels.
 */
#include "trainer/display/trainer_fonts.h"

void UseTrainerFonts()
{
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}

QFont TrainerFont(const QString& family, int points, bool bold, bool underline)
{
    QFont font(family);
    // Adding 36, half of 72, rounds to nearest: 10 points give 996 / 72 = 13 pixels.
    font.setPixelSize((points * 96 + 36) / 72);
    font.setBold(bold);
    font.setUnderline(underline);
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}
