#include "trainer/base/number_format.h"

#include "trainer/base/decimal_number.h"

#include <algorithm>
#include <array>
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

constexpr std::array<long long, 19> PowersOfTen = [] {
    std::array<long long, 19> powers{1};
    for (std::size_t n = 1; n < powers.size(); ++n)
        powers[n] = powers[n - 1] * 10;
    return powers;
}();

// 10 to the power `n`, 0 <= n <= 18.
long long PowerOfTen(int n) { return PowersOfTen[std::size_t(n)]; }

// The number of decimal digits of 0 <= magnitude < 10^18.
int DecimalLength(long long magnitude)
{
    int length = 1;
    while (length < 18 && magnitude >= PowersOfTen[std::size_t(length)])
        ++length;
    return length;
}

// A whole number written by the general rule, in integer arithmetic: as it is when it has at most
// `digits` digits, else rounded to `digits` significant digits, ties to even, in scientific form.
QString WholeGeneral(long long magnitude, bool negative, int digits)
{
    const QString sign = negative ? QStringLiteral("-") : QString();
    const int length = DecimalLength(magnitude);
    if (length <= digits)
        return sign + QString::number(magnitude);
    const long long unit = PowerOfTen(length - digits);
    long long mantissa = magnitude / unit;
    const long long rest = magnitude % unit;
    if (2 * rest > unit || (2 * rest == unit && mantissa % 2 == 1))
        ++mantissa;
    int exponent = length - 1;
    if (mantissa == PowerOfTen(digits)) {
        mantissa /= 10;
        ++exponent;
    }
    QString written = QString::number(mantissa);
    while (written.size() > 1 && written.endsWith('0'))
        written.chop(1);
    if (written.size() > 1)
        written.insert(1, '.');
    return sign + written + 'E' + QString::number(exponent);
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
    if (digits > RoundTripDigits)
        digits = RoundTripDigits;

    // Whole numbers by integer arithmetic: the rule below gives the same text at many times the
    // cost, and a run writes such values at nearly every step.
    if (std::fabs(value) < 1e18L && value == std::trunc(value))
        return WholeGeneral(static_cast<long long>(std::fabs(value)), value < 0, digits);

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
