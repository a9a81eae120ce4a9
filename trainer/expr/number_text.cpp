/*
 * Reads integers and reals with a small scanner that walks the text once and stops at the first
 * character that does not fit, which gives the error position. Conversion comes after the syntax
 * has passed, so a failure there means a range fault. The Parse functions add a message to the
 * Scan functions' results.
 */
#include "trainer/expr/number_text.h"

#include "trainer/base/decimal_number.h"

#include <limits>

namespace {

bool IsDigit(QChar c) { return c >= '0' && c <= '9'; }

// Walks a text with 0-based indices; positions reported are 1-based.
struct Scanner {
    const QString& text;
    qsizetype at = 0;

    // Past the end this gives a null character, which is no digit, sign, point or exponent letter,
    // so the skipping methods stop there without a bounds check of their own.
    QChar current() const { return at < text.size() ? text[at] : QChar(); }
    bool atEnd() const { return at >= text.size(); }
    void skipBlanks()
    {
        while (!atEnd() && current() == ' ')
            ++at;
    }
    void skipSign()
    {
        if (current() == '+' || current() == '-')
            ++at;
    }
    int skipDigits()
    {
        int count = 0;
        for (; IsDigit(current()); ++at)
            ++count;
        return count;
    }
    int position() const { return int(at) + 1; }
};

template <typename T>
NumberText<T> Shown(NumberText<T> result, MessageSink& sink)
{
    if (result.ErrorPos != 0)
        sink.error("Ошибка ввода в позиции:  " + QString::number(result.ErrorPos));
    return result;
}

}  // namespace

NumberText<std::int32_t> ScanIntText(const QString& text)
{
    Scanner scan{text};
    scan.skipBlanks();
    const qsizetype start = scan.at;
    scan.skipSign();
    const qsizetype firstDigit = scan.at;
    // «12a» fails at position 3 and an empty text at 1. Trailing blanks are not skipped, so «5 »
    // fails at 2.
    if (scan.skipDigits() == 0 || !scan.atEnd())
        return {0, scan.position()};
    bool ok = false;
    // Converting through 64 bits lets 2147483648 arrive intact and be refused by the range test; a
    // longer number fails the conversion itself.
    const qlonglong value = text.mid(start).toLongLong(&ok);
    if (!ok || value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return {0, int(firstDigit) + 1};
    return {std::int32_t(value), 0};
}

NumberText<Real> ScanRealText(const QString& text)
{
    Scanner scan{text};
    scan.skipBlanks();
    const qsizetype start = scan.at;
    scan.skipSign();
    // Digits on both sides of the point are counted together, so «.5» and «5.» pass while a lone
    // «.» fails at position 2.
    int mantissaDigits = scan.skipDigits();
    if (scan.current() == '.') {
        ++scan.at;
        mantissaDigits += scan.skipDigits();
    }
    if (mantissaDigits == 0)
        return {0, scan.position()};
    if (scan.current() == 'E' || scan.current() == 'e') {
        ++scan.at;
        scan.skipSign();
        // An exponent letter must be followed by a digit: «1E+» fails at position 4.
        if (scan.skipDigits() == 0)
            return {0, scan.position()};
    }
    if (!scan.atEnd())
        return {0, scan.position()};
    const std::optional<Real> value = ParseDecimal(QStringView(text).mid(start));
    if (!value)
        return {0, int(start) + 1};
    return {*value, 0};
}

NumberText<std::int32_t> ParseIntText(const QString& text, MessageSink& sink)
{
    return Shown(ScanIntText(text), sink);
}

NumberText<Real> ParseRealText(const QString& text, MessageSink& sink)
{
    return Shown(ScanRealText(text), sink);
}
