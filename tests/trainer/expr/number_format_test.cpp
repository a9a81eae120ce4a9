/*
 * Checks how FormatGeneral turns a number into text with a limited count of significant digits. A
 * table pins exact texts around the points where plain notation gives way to an exponent and where
 * rounding carries. A second test runs whole numbers through several digit limits and checks
 * properties of the text instead: sign, closeness to the value and number of digits.
 */
#include "trainer/base/number_format.h"

#include <QRegularExpression>
#include <cmath>
#include <gtest/gtest.h>

struct FormatCase {
    Real value;
    int digits;
    const char* text;
};

class FormatGeneralTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatGeneralTest, WritesTheShorterNotation)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatGeneral(c.value, c.digits).toStdString(), c.text);
}

// A whole number keeps plain notation while it fits the digits: 99999999 with 8 digits stays,
// 100000000 becomes 1E8. Small values switch between 0.0001 and 1E-5. Rounding comes before that
// choice, so 99999.5 with 5 digits becomes 1E5. Ties go to the even digit: 123455 and 123465 both
// give 1.2346E5.
INSTANTIATE_TEST_SUITE_P(Values, FormatGeneralTest, testing::Values(
    FormatCase{0, 8, "0"},
    FormatCase{3.5L, 8, "3.5"},
    FormatCase{-2, 8, "-2"},
    FormatCase{1.0L / 3, 8, "0.33333333"},
    FormatCase{2.0L / 3, 5, "0.66667"},
    FormatCase{1e20L, 9, "1E20"},
    FormatCase{2.5e-7L, 8, "2.5E-7"},
    FormatCase{0.00001L, 8, "1E-5"},
    FormatCase{0.0001L, 8, "0.0001"},
    FormatCase{12345678, 8, "12345678"},
    FormatCase{123456789, 8, "1.2345679E8"},
    FormatCase{99999.5L, 5, "1E5"},
    FormatCase{-1234.5678L, 5, "-1234.6"},
    FormatCase{16.000000001L, 8, "16"},
    FormatCase{99999999, 8, "99999999"},
    FormatCase{-99999999, 8, "-99999999"},
    FormatCase{100000000, 8, "1E8"},
    FormatCase{-100000, 5, "-1E5"},
    FormatCase{999999999999999999.0L, 18, "999999999999999999"},
    FormatCase{1e18L, 18, "1E18"},
    FormatCase{7, 1, "7"},
    FormatCase{10, 1, "1E1"},
    FormatCase{1000000, 5, "1E6"},
    FormatCase{999995, 5, "1E6"},
    FormatCase{123455, 5, "1.2346E5"},
    FormatCase{123465, 5, "1.2346E5"},
    FormatCase{-123456, 5, "-1.2346E5"},
    FormatCase{120000, 5, "1.2E5"}));

// Whole numbers are written by a short way; it must agree with the general rule everywhere.
TEST(FormatGeneral, WholeNumbersReadAsTheGeneralRuleWritesThem)
{
    for (const Real value : {1.0L, 9.0L, 10.0L, 99.0L, 100.0L, 12345.0L, 65536.0L, 1e7L, 1e7L - 1, 1e7L + 1}) {
        for (const int digits : {1, 2, 5, 8, 15}) {
            const QString written = FormatGeneral(value, digits);
            const QString negative = FormatGeneral(-value, digits);
            EXPECT_EQ(negative, "-" + written) << double(value) << " " << digits;
            // The allowed error is value * 10^(1 - digits): for 12345 with 5 digits that is about
            // 1.2, with 2 digits about 1235.
            EXPECT_NEAR(double(written.toDouble()), double(value), double(value) * std::pow(10.0, 1 - digits))
                << written.toStdString();
            // Digits of the exponent do not count: "1.2345678E8" would have nine digits, less one
            // after the E, which leaves eight.
            EXPECT_LE(written.count(QRegularExpression("[0-9]")) - (written.contains('E') ? written.section('E', 1).size() : 0),
                      digits)
                << written.toStdString();
        }
    }
}
