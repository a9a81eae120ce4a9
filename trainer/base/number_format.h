#pragma once
// The one routine that writes a value for the pupil: the general format with `digits`
// significant digits. Fixed notation when the value, rounded to those digits, has at most
// `digits` digits before the point and is at least 0.0001 in magnitude; scientific otherwise
// ("1E20", "2.5E-7", "1E-5");
// trailing zeros removed; "." as the decimal separator.

#include "trainer/base/real.h"

#include <QString>
#include <limits>

// The digits that write any value so that it reads back as the same number.
constexpr int RoundTripDigits = std::numeric_limits<Real>::max_digits10;

// `digits` is kept within 1..RoundTripDigits.
QString FormatGeneral(Real value, int digits);

// A value rounded to the nearest integer (ties to even) and written in decimal, as цел values and
// index values are shown; a value beyond 64-bit integers in the general format with
// `fallbackDigits` digits (a file that must read back the same number asks for RoundTripDigits).
QString WholeText(Real value, int fallbackDigits = 8);
