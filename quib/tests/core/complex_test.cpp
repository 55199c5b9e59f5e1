// Complex arithmetic, reciprocals of zero, SI prefixes, range helpers, engineering scaling.
#include <gtest/gtest.h>

#include <cmath>

#include "core/complex.h"

namespace quib {
namespace {

// Pins the small numeric helpers with values worked out by hand. The complex operations write
// their result through the first argument, and the accumulating ones also read it, so the tests
// set it beforehand. The remaining tests cover the edges: reciprocals that would divide by zero,
// prefix letters in the wrong case, inclusive bounds, and the limits at which engineering scaling
// starts.
TEST(Complex, ArithmeticFollowsTheComponentFormulas) {
    const Complex a{1.5, -2.0};
    const Complex b{-0.5, 3.0};
    Complex out;
    c_add(out, a, b);
    EXPECT_DOUBLE_EQ(out.re, 1.0);
    EXPECT_DOUBLE_EQ(out.im, 1.0);
    c_subtract(out, a, b);
    EXPECT_DOUBLE_EQ(out.re, 2.0);
    EXPECT_DOUBLE_EQ(out.im, -5.0);
    // Worked out, the product is (−0.75 + 6) + j(4.5 + 1) = 5.25 + j5.5, the figures used again in
    // the accumulating checks below.
    c_multiply(out, a, b);
    EXPECT_DOUBLE_EQ(out.re, 1.5 * -0.5 - (-2.0 * 3.0));
    EXPECT_DOUBLE_EQ(out.im, 1.5 * 3.0 + -2.0 * -0.5);
    c_set(out, 1.0, 1.0);
    c_multiply_add(out, a, b);
    EXPECT_DOUBLE_EQ(out.re, 1.0 + 5.25);
    EXPECT_DOUBLE_EQ(out.im, 1.0 + 5.5);
    // Set again because `c_multiply_add` left its sum in `out`, and the subtraction starts from
    // whatever is there.
    c_set(out, 1.0, 1.0);
    c_multiply_subtract(out, a, b);
    EXPECT_DOUBLE_EQ(out.re, 1.0 - 5.25);
    EXPECT_DOUBLE_EQ(out.im, 1.0 - 5.5);
    c_scale(out, 2.0, a);
    EXPECT_DOUBLE_EQ(out.re, 3.0);
    EXPECT_DOUBLE_EQ(out.im, -4.0);
    EXPECT_DOUBLE_EQ(c_magnitude(Complex{3.0, -4.0}), 5.0);
}

TEST(Complex, ReciprocalOfZeroAndOfUnderflowIsZero) {
    struct Case {
        Complex a;
        Complex expected;
    };
    // For 1e-200 each square would be 1e-400, far below the smallest double, so the divisor
    // becomes 0 although the number is not. Dividing anyway would give infinities or NaN.
    const Case cases[] = {
        {{0.0, 0.0}, {0.0, 0.0}}, {{1e-200, 1e-200}, {0.0, 0.0}},  // squared magnitude underflows to 0
        {{2.0, 0.0}, {0.5, 0.0}}, {{0.0, 2.0}, {0.0, -0.5}},      {{3.0, 4.0}, {3.0 / 25.0, -4.0 / 25.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a.re << " + j" << c.a.im);
        // Starts at a value that no case expects, so a reciprocal that returns early without
        // writing zero is caught.
        Complex out{9.0, 9.0};
        c_reciprocal(out, c.a);
        EXPECT_DOUBLE_EQ(out.re, c.expected.re);
        EXPECT_DOUBLE_EQ(out.im, c.expected.im);
        EXPECT_TRUE(std::isfinite(out.re) && std::isfinite(out.im));
    }
}

TEST(Complex, SiPrefixFactorsAreCaseSensitive) {
    struct Case {
        char prefix;
        double factor;
    };
    // Characters that are not prefixes, such as 'u', 'K', 'g' and the blank, give a factor of 1
    // and so leave a value unchanged.
    const Case cases[] = {
        {'E', 1e18}, {'P', 1e15},  {'T', 1e12},  {'G', 1e9},   {'M', 1e6}, {'k', 1e3}, {'m', 1e-3}, {micro_sign, 1e-6},
        {'n', 1e-9}, {'p', 1e-12}, {'f', 1e-15}, {'a', 1e-18}, {'u', 1.0}, {'K', 1.0}, {'g', 1.0},  {' ', 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "prefix '" << c.prefix << "'");
        EXPECT_EQ(si_prefix_factor(c.prefix), c.factor);
    }
}

TEST(Complex, RangeHelpersIncludeTheirBounds) {
    EXPECT_TRUE(in_range(1, 1, 4));
    EXPECT_TRUE(in_range(1, 4, 4));
    EXPECT_FALSE(in_range(1, 0, 4));
    EXPECT_FALSE(in_range(1, 5, 4));
    // The two limits may come in either order, and the tolerance widens both ends: 1 to 5 with 0.1
    // accepts 0.9 to 5.1.
    EXPECT_TRUE(between_with_tolerance(5.0, 1.0, 0.9, 0.1));
    EXPECT_TRUE(between_with_tolerance(1.0, 5.0, 5.1, 0.1));
    EXPECT_FALSE(between_with_tolerance(1.0, 5.0, 5.2, 0.1));
    EXPECT_FALSE(between_with_tolerance(5.0, 1.0, 0.8, 0.1));
}

TEST(Complex, EngineeringScaling) {
    struct Case {
        double value;
        double scaled;
        int index_change;
    };
    // Each step changes the value by 1000 and the index by one: −2.5e7 goes to −25000 and then
    // −25, two steps down, while 2e-9 needs three steps up. Zero must be left alone, since no
    // multiplication would ever lift it over the lower limit.
    const Case cases[] = {
        {0.0, 0.0, 0},   {1000.0, 1000.0, 0},  // the test is strictly greater
        {0.01, 0.01, 0}, {1000.5, 1.0005, -1}, {-2.5e7, -25.0, -2}, {0.005, 5.0, 1}, {2e-9, 2.0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value);
        double value = c.value;
        // Starts in the middle so that the index can move both ways.
        int index = 4;
        engineering_scale(value, index);
        // The tolerance is relative, so for the zero case it is 0 and the value must stay exactly
        // zero.
        EXPECT_NEAR(value, c.scaled, 1e-9 * std::fabs(c.scaled));
        EXPECT_EQ(index, 4 + c.index_change);
    }
}

}  // namespace
}  // namespace quib
