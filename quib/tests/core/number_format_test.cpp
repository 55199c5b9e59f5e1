// Fixed, scientific and integer formats, and the rounding of pixels to even.
#include <gtest/gtest.h>

#include "core/number_format.h"

namespace quib {
namespace {

// Numbers are turned into text or pixels and compared with exact expected results, padding
// included. The tests share no state and each covers one function. The rounding rules differ
// between them: the text formats take a tie away from zero, while pixel rounding takes it to the
// even neighbour.
TEST(NumberFormat, FixedRoundsHalfUpAndRightAligns) {
    struct Case {
        double value;
        int width;
        int decimals;
        const char* text;
    };
    // The double nearest to 2.675 lies slightly below it, so rounding the binary value would give
    // 2.67 and not 2.68. The case -0.0004 rounds to zero and loses its minus sign.
    const Case cases[] = {
        {50.0, 7, 3, " 50.000"},   {50.0625, 7, 3, " 50.063"},  // an exact tie rounds up, not to even
        {2.675, 7, 2, "   2.68"},                               // rounds the number as written
        {0.0005, 7, 3, "  0.001"}, {-0.0625, 7, 3, " -0.063"},   {-0.0004, 7, 3, "  0.000"},
        {9.9996, 7, 3, " 10.000"}, {999.9999, 7, 3, "1000.000"},  // widened when it does not fit
        {0.0, 7, 3, "  0.000"},    {1e-10, 9, 5, "  0.00000"},   {3.14159265, 9, 5, "  3.14159"},
        {-45.0, 6, 1, " -45.0"},   {179.95, 6, 1, " 180.0"},     {1.23456, 10, 5, "   1.23456"},
        {12.0, 6, 0, "    12"},    {0.6, 8, 4, "  0.6000"},      {12.345, 7, 2, "  12.35"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " F" << c.width << "." << c.decimals);
        EXPECT_EQ(format_fixed(c.value, c.width, c.decimals), c.text);
    }
}

TEST(NumberFormat, ScientificHasFourExponentDigits) {
    struct Case {
        double value;
        int width;
        const char* text;
    };
    // One decimal already takes ten characters with the sign place, so widths 8 and 9 give the
    // same text; width 12 leaves room for three decimals. In 9.96e3 the mantissa rounds up to
    // 10.0, which becomes 1.0 with the exponent raised to 4.
    const Case cases[] = {
        {5.8e7, 8, " 5.8E+0007"},  {5.8e7, 9, " 5.8E+0007"},    {1234.0, 8, " 1.2E+0003"},
        {0.0001, 8, " 1.0E-0004"}, {-2.45e-5, 8, "-2.5E-0005"},  // a tie rounds away from zero
        {9.96e3, 8, " 1.0E+0004"}, {0.0, 8, " 0.0E+0000"},      {1.23456e10, 12, " 1.235E+0010"},
        {1e300, 8, " 1.0E+0300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " E" << c.width);
        EXPECT_EQ(format_scientific(c.value, c.width), c.text);
    }
}

TEST(NumberFormat, IntegersRightAligned) {
    EXPECT_EQ(format_integer(2, 6), "     2");
    EXPECT_EQ(format_integer(-17, 4), " -17");
    // Six digits don't fit in width 4, so the text grows and no digit is cut.
    EXPECT_EQ(format_integer(123456, 4), "123456");
}

TEST(NumberFormat, PixelRoundingTakesHalvesToEven) {
    struct Case {
        double x;
        long pixel;
    };
    // Both 1.5 and 2.5 give 2, while 2.4999 and 2.5001 go to their nearest integers: only exact
    // halves follow the even rule.
    const Case cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.5001, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x);
        EXPECT_EQ(round_half_even(c.x), c.pixel);
    }
}

}  // namespace
}  // namespace quib
