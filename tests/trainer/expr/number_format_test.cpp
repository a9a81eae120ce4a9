#include "trainer/base/number_format.h"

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
    FormatCase{16.000000001L, 8, "16"}));
