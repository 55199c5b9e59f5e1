// The CSV and Touchstone writers of an analysis: headers, digits, the order of the values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/analyze_csv.h"
#include "app/analyze_touchstone.h"

namespace quib {
namespace {

// The points of a result: each x value with the parameters' values.
struct Points {
    // x and values run in parallel: written() takes values[k] for x[k] without a check, so both
    // need the same length.
    std::vector<double> x;
    std::vector<std::vector<Complex>> values;  // [point][parameter]
};

// What a format writes for the points: the header, then each point as the sweep hands it over.
std::string written(const ResultFormat& format, const Points& points) {
    std::string text;
    format.append_header(text);
    for (std::size_t k = 0; k < points.x.size(); ++k) {
        format.append_point(text, points.x[k], points.values[k]);
    }
    return text;
}

// n·n parameters at two points, each value telling where it belongs: S(i, j) at point k is
// i + j/8 + k/4 and −(10·i + j), all exact in binary.
Points square_points(int n, double x0, double x1) {
    // Starts with one empty list of values for each of the two points; the loops fill both, row by
    // row: S11, S12, S21, S22 for n = 2.
    Points points{{x0, x1}, {{}, {}}};
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            const double re = i + j / 8.0;
            const double im = -(10.0 * i + j);
            points.values[0].push_back(Complex{re, im});
            // Only the real part differs between the points, by 0.25, so S11 is 1.125 and then
            // 1.375.
            points.values[1].push_back(Complex{re + 0.25, im});
        }
    }
    return points;
}

TEST(AnalyzeWriters, CsvHasAHeaderThenOneLinePerPointWithSeventeenDigits) {
    // Seventeen significant digits are enough to read any double back unchanged, which is why 1.1
    // appears as 1.1000000000000001, while values exact in binary stay short.
    const Points points{{0.1, 2.0},
                        {{Complex{1.1, -0.5}, Complex{-3.0, 0.0}}, {Complex{0.25, 1e-20}, Complex{2.0 / 3.0, -1.0}}}};
    EXPECT_EQ(written(CsvFormat("f [GHz]", {"S21", "S11"}), points),
              "f [GHz],Re S21,Im S21,Re S11,Im S11\n"
              "0.10000000000000001,1.1000000000000001,-0.5,-3,0\n"
              "2,0.25,9.9999999999999995e-21,0.66666666666666663,-1\n");
}

TEST(AnalyzeWriters, TouchstoneTwoPortIsWrittenColumnByColumn) {
    // The values go in as S11, S12, S21, S22 but Touchstone puts S21 before S12 for a two-port, so
    // 2.125 -21 must come before 1.25 -12.
    const std::string text = written(TouchstoneFormat({'G', 50.0, 2, "amp.qib"}), square_points(2, 1.0, 2.5));
    EXPECT_EQ(text,
              "! S-parameters of amp.qib\n"
              "# GHZ S RI R 50\n"
              "1 1.125 -11 2.125 -21 1.25 -12 2.25 -22\n"
              "2.5 1.375 -11 2.375 -21 1.5 -12 2.5 -22\n");
}

TEST(AnalyzeWriters, TouchstoneFourPortIsWrittenRowByRowOneLineARow) {
    const std::string text = written(TouchstoneFormat({'M', 75.5, 4, "x.qib"}), square_points(4, 0.1, 2.0));
    EXPECT_EQ(text,
              "! S-parameters of x.qib\n"
              "# MHZ S RI R 75.5\n"
              "0.10000000000000001 1.125 -11 1.25 -12 1.375 -13 1.5 -14\n"
              " 2.125 -21 2.25 -22 2.375 -23 2.5 -24\n"
              " 3.125 -31 3.25 -32 3.375 -33 3.5 -34\n"
              " 4.125 -41 4.25 -42 4.375 -43 4.5 -44\n"
              "2 1.375 -11 1.5 -12 1.625 -13 1.75 -14\n"
              " 2.375 -21 2.5 -22 2.625 -23 2.75 -24\n"
              " 3.375 -31 3.5 -32 3.625 -33 3.75 -34\n"
              " 4.375 -41 4.5 -42 4.625 -43 4.75 -44\n");
}

TEST(AnalyzeWriters, TouchstoneNamesTheFrequencyUnitOrScalesToGigahertz) {
    struct Case {
        char prefix;
        const char* option_line;
        double second_frequency;  // 2.5 in the file's unit, in the unit written
    };
    // Prefixes without a Touchstone unit are scaled to gigahertz: 2.5 with 'T' becomes 2500, and
    // with 'm' 2.5e-3 Hz becomes 2.5e-12.
    const Case cases[] = {
        {'G', "# GHZ S RI R 50", 2.5},     {'M', "# MHZ S RI R 50", 2.5},        {'k', "# KHZ S RI R 50", 2.5},
        {' ', "# HZ S RI R 50", 2.5},      {'T', "# GHZ S RI R 50", 2500.0},     {'P', "# GHZ S RI R 50", 2.5e6},
        {'m', "# GHZ S RI R 50", 2.5e-12}, {'\xE6', "# GHZ S RI R 50", 2.5e-15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.prefix));
        const std::string text = written(TouchstoneFormat({c.prefix, 50.0, 2, "a"}), square_points(2, 1.0, 2.5));
        const std::size_t option = text.find('\n') + 1;
        EXPECT_EQ(text.substr(option, text.find('\n', option) - option), c.option_line);
        // The text ends with a line break, so the search starts one character before it and finds
        // the break ahead of the last line.
        const std::size_t last_line = text.rfind('\n', text.size() - 2) + 1;
        const double written = std::stod(text.substr(last_line, text.find(' ', last_line) - last_line));
        // The tolerance is relative, because the expected values run from 2.5e-15 to 2.5e6; it
        // allows scaling a rounding error of a few last bits.
        EXPECT_NEAR(written, c.second_frequency, 1e-15 * c.second_frequency);
    }
}

}  // namespace
}  // namespace quib
