// Random valid line rows on random boards: finite everywhere, lossless ones conserve power.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "tests/models/line_model_fixture.h"

namespace quib::test {
namespace {

class RandomLines : public LineModelTest {};

bool finite(const Complex& value) {
    return std::isfinite(value.re) && std::isfinite(value.im);
}

// Random valid rows on random valid boards never give a value that is not a number, and a line
// without loss passes all the power it does not reflect.
TEST_F(RandomLines, EveryPointIsFiniteAndALosslessLineConservesPower) {
    std::mt19937 random(20261221);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Spreads the draws evenly over the logarithm: a draw of 0.5 between 10 and 200 gives 10·√20 ≈
    // 44.7, not 105.
    const auto log_between = [&](double low, double high) { return low * std::pow(high / low, unit(random)); };
    int rows_checked = 0;
    for (int trial = 0; trial < 400; ++trial) {
        LineBoard board;
        board.type = static_cast<BoardType>(trial % 3);
        board.zd = log_between(10.0, 200.0);
        board.fd = log_between(0.1, 40.0);
        board.er = log_between(1.0, 20.0);
        board.h = log_between(0.1, 3.0);
        board.mt = unit(random) < 0.5 ? 0.0 : log_between(1e-4, 0.05);
        board.lt = unit(random) < 0.5 ? 0.0 : log_between(1e-5, 1e-2);
        set_board(board);
        // The periods three (board type) and four (line kind) have no common factor, so both line
        // kinds meet all three board types within twelve trials.
        const bool quality_line = trial % 4 == 3;
        char description[64];
        const double z = log_between(20.0, 120.0);
        const double degrees = log_between(1.0, 360.0);
        if (quality_line) {
            std::snprintf(description, sizeof description, "qline %d\xEA %d\xF8 %dQ", static_cast<int>(z),
                          static_cast<int>(degrees) + 1, static_cast<int>(log_between(5.0, 999.0)));
        } else {
            std::snprintf(description, sizeof description, "tline %.4g\xEA %.4g\xF8", z, degrees);
        }
        PartEntry& line = row(0, description);
        if (!parse(line)) {
            continue;  // refused on this board, with its message: not what this test is about
        }
        ++rows_checked;
        for (const double ratio : {0.0, 0.01, 0.5, 1.0, 2.7, 10.0}) {
            SCOPED_TRACE(std::string(description) + " at " + std::to_string(ratio) + " fd, trial " +
                         std::to_string(trial));
            const std::array<Complex, 4> s = matrix_at(line, ratio * fd());
            for (const Complex& value : s) {
                ASSERT_TRUE(finite(value));
            }
            const double power = s[0].re * s[0].re + s[0].im * s[0].im + s[1].re * s[1].re + s[1].im * s[1].im;
            if (quality_line) {
                EXPECT_LE(power, 1.0 + 1e-9);
            } else {
                EXPECT_NEAR(power, 1.0, 1e-9);
            }
        }
    }
    // Only 100 of the 400 trials are qlines, so passing this count takes more than 100 parsed
    // tlines. Without it a parser that refused all the rows would pass the test.
    EXPECT_GT(rows_checked, 200);
}

}  // namespace
}  // namespace quib::test
