/*
 * Converts text to reals and reals to integers, giving an empty optional for whatever does not
 * fit. Both text routines share one character filter: TakeLeadingNumber cuts out a run of such
 * characters, and ParseDecimal must then use up all of it.
 */
#include "trainer/base/decimal_number.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

bool isNumberChar(QChar c)
{
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'E' || c == 'e';
}

bool isLeadingSpace(QChar c) { return c == ' ' || c == '\t' || c == '\b'; }

}  // namespace

std::optional<Real> ParseDecimal(QStringView text)
{
    for (QChar c : text)
        if (!isNumberChar(c))
            return std::nullopt;  // also keeps out "inf", "nan" and hexadecimal forms
    std::string latin = text.toLatin1().toStdString();
    // The conversion below knows no leading plus sign.
    if (latin.size() > 1 && latin[0] == '+' && latin[1] != '+' && latin[1] != '-')
        latin.erase(0, 1);
    Real value = 0;
    const char* end = latin.data() + latin.size();
    const auto [stop, error] = std::from_chars(latin.data(), end, value, std::chars_format::general);
    // Stopping early is a failure too: "1-2" converts only up to the minus sign.
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

LeadingNumber TakeLeadingNumber(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && isLeadingSpace(text[start]))
        ++start;
    qsizetype stop = start;
    while (stop < text.size() && isNumberChar(text[stop]))
        ++stop;
    const QStringView run = QStringView(text).mid(start, stop - start);
    // A run that is no number is still consumed: "1-2 x" gives no value and the rest " x".
    return {run.isEmpty() ? std::nullopt : ParseDecimal(run), text.mid(stop)};
}

std::optional<std::int64_t> NearestInt64(Real value)
{
    const Real rounded = std::nearbyint(value);
    // 2^63 is exact in a long double, so the bounds themselves are exact.
    constexpr Real limit = 9223372036854775808.0L;
    // Negated so that NaN, which fails every comparison, is refused as well.
    if (!(rounded >= -limit && rounded < limit))
        return std::nullopt;
    return std::int64_t(rounded);
}

std::optional<std::uint8_t> NearestByte(Real value)
{
    const Real rounded = std::nearbyint(value);
    // Tested after rounding: 255.4 becomes 255 and fits, 255.5 becomes 256 and does not.
    if (!(rounded >= 0 && rounded <= 255))
        return std::nullopt;
    return std::uint8_t(rounded);
}
