#include "trainer/base/number_format.h"

#include "trainer/base/decimal_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>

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

QString written(Real value, std::chars_format format, int precision)
{
    char buffer[64];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

// 10 to the power `n`, 0 <= n <= 18, exactly.
Real PowerOfTen(int n)
{
    long long power = 1;
    while (n-- > 0)
        power *= 10;
    return Real(power);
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

    // A whole number of fewer than `digits` digits is written as it is; the general rule below
    // gives the same text, at many times the cost, and a run writes such values at every step.
    if (std::fabs(value) < PowerOfTen(digits) && value == std::trunc(value))
        return QString::number(static_cast<long long>(value));

    // Scientific form first: it gives the decimal exponent after rounding to `digits` digits.
    // The conversions ignore the C locale, so the point stays "." whatever the system's settings.
    const QString scientific = written(value, std::chars_format::scientific, digits - 1);
    const qsizetype e = scientific.indexOf('e');
    const int exponent = scientific.mid(e + 1).toInt();

    if (exponent < digits && exponent >= -4) {
        const int decimals = std::max(0, digits - 1 - exponent);
        return withoutTrailingZeros(written(value, std::chars_format::fixed, decimals));
    }
    return withoutTrailingZeros(scientific.left(e)) + 'E' + QString::number(exponent);
}

QString WholeText(Real value, int fallbackDigits)
{
    if (const std::optional<std::int64_t> whole = NearestInt64(value))
        return QString::number(*whole);
    return FormatGeneral(std::nearbyint(value), fallbackDigits);
}
