#pragma once
// Decimal numbers in files: digits with an optional sign, fraction and exponent ("7", "-2.5",
// "1E4"), read into a value and taken to the nearest integer only where the result fits.

#include "trainer/base/real.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

// The value of `text` when all of it is one decimal number; nothing otherwise, also for a number
// beyond the range of a value.
std::optional<Real> ParseDecimal(QStringView text);

struct LeadingNumber {
    std::optional<Real> Value;  // nothing when the run is empty or not a number
    QString Rest;               // the text after the run
};

// Skips blanks, tabs and backspaces, then converts the longest run of digits, signs, "." and
// exponent letters.
LeadingNumber TakeLeadingNumber(const QString& text);

// The nearest integer (ties to even), or nothing when it lies outside the target type.
std::optional<std::int64_t> NearestInt64(Real value);
std::optional<std::uint8_t> NearestByte(Real value);
