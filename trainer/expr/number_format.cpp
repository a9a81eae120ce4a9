#include "trainer/expr/number_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Removes trailing zeros of a fraction, and the point when nothing is left after it.
QString withoutTrailingZeros(QString digits)
{
    if (!digits.contains('.'))
        return digits;
    while (digits.endsWith('0'))
        digits.chop(1);
    if (digits.endsWith('.'))
        digits.chop(1);
    return digits;
}

}  // namespace

QString FormatGeneral(Real value, int digits)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (value == 0)
        return QStringLiteral("0");
    if (digits < 1)
        digits = 1;
    if (digits > 18)
        digits = 18;

    // Scientific form first: it gives the decimal exponent after rounding to `digits` digits.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*Le", digits - 1, value);
    const QString scientific = QString::fromLatin1(buffer);
    const qsizetype e = scientific.indexOf('e');
    const int exponent = scientific.mid(e + 1).toInt();

    if (exponent < digits && exponent >= -4) {
        const int decimals = std::max(0, digits - 1 - exponent);
        std::snprintf(buffer, sizeof buffer, "%.*Lf", decimals, value);
        return withoutTrailingZeros(QString::fromLatin1(buffer));
    }
    return withoutTrailingZeros(scientific.left(e)) + 'E' + QString::number(exponent);
}
