// Lines: both ends drawn, one pixel a step, the line styles and thick lines.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/platform/graphics/pixel_helpers.h"

namespace quib::test {
namespace {

// Draws lines through Graphics and judges them by reading the framebuffer back. Lengths, steps and
// thickness are measured against the major axis, the one along which a line advances one pixel a
// step, and x_major chooses it for the helpers and tests alike. Solid lines are checked as sets of
// lit pixels, patterned ones as a sequence of steps that are on or off. The framebuffer and line
// style carry over within a test, so loops clear the device before each line, and those that need
// a style set it first.
struct Segment {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// Horizontal and vertical lines in both directions, shallow and steep slopes, a single point and a
// full diagonal. The diagonal starts and ends on the screen's border, so its thick form reaches
// past the edge.
const Segment segments[] = {
    {10, 10, 200, 10},   {200, 30, 10, 30},    {50, 20, 50, 300},  {60, 300, 60, 20}, {10, 10, 210, 110},
    {300, 400, 100, 50}, {400, 100, 420, 460}, {500, 50, 380, 90}, {77, 77, 77, 77},  {0, 479, 639, 0},
};

std::string describe(const Segment& s) {
    return "line (" + std::to_string(s.x1) + ", " + std::to_string(s.y1) + ") to (" + std::to_string(s.x2) + ", " +
           std::to_string(s.y2) + ")";
}

// Ties go to x, so a single point counts as x-major: drawn thick, (77, 77) is expected to cover
// (77, 76) to (77, 78).
bool x_major(const Segment& s) {
    return std::abs(s.x2 - s.x1) >= std::abs(s.y2 - s.y1);
}

// The pixels of a line in order from its first end point, as (major, minor) coordinates.
std::map<int, std::vector<int>> by_major_axis(const std::set<Point>& lit, const Segment& s) {
    std::map<int, std::vector<int>> columns;
    for (const auto& [x, y] : lit) {
        if (x_major(s)) {
            columns[x].push_back(y);
        } else {
            columns[y].push_back(x);
        }
    }
    return columns;
}

TEST_F(GraphicsTest, LinesDrawBothEndsAndOnePixelPerStep) {
    for (const Segment& s : segments) {
        SCOPED_TRACE(describe(s));
        graphics.clear_device();
        graphics.line(s.x1, s.y1, s.x2, s.y2);
        // No colour is set in this test, so the line must come out in 15, the colour in force
        // after init.
        EXPECT_EQ(screen.pixel(s.x1, s.y1), 15);
        EXPECT_EQ(screen.pixel(s.x2, s.y2), 15);
        const std::set<Point> lit = lit_pixels(screen);
        // The longer of the two distances. (10, 10) to (210, 110) takes 200 steps and so lights
        // 201 pixels, as both ends count.
        const int steps = std::max(std::abs(s.x2 - s.x1), std::abs(s.y2 - s.y1));
        EXPECT_EQ(static_cast<int>(lit.size()), steps + 1);
        const auto columns = by_major_axis(lit, s);
        // With steps + 1 pixels spread over steps + 1 distinct major coordinates, each coordinate
        // holds exactly one pixel.
        EXPECT_EQ(static_cast<int>(columns.size()), steps + 1) << "a step holds two pixels or none";
        // Every pixel lies within half a pixel of the ideal line, measured across the major axis.
        for (const auto& [x, y] : lit) {
            // A single point is x-major with equal x values, so the guard avoids 0/0. The y-major
            // branch needs none: its y distance is greater than its x distance and so never zero.
            const double t =
                x_major(s) ? (s.x2 == s.x1 ? 0.0 : double(x - s.x1) / (s.x2 - s.x1)) : double(y - s.y1) / (s.y2 - s.y1);
            const double ideal = x_major(s) ? s.y1 + t * (s.y2 - s.y1) : s.x1 + t * (s.x2 - s.x1);
            // Exact ties occur: at x = 11 on the line from (10, 10) to (210, 110) the ideal y is
            // 10.5, and rows 10 and 11 are equally near. The small tolerance keeps floating-point
            // rounding from failing such a pixel.
            EXPECT_LE(std::abs((x_major(s) ? y : x) - ideal), 0.5 + 1e-9) << "(" << x << ", " << y << ")";
        }
    }
}

// Drawn along the major axis from the first end point, step i is set when bit 15 − i mod 16
// of the pattern is.
std::vector<bool> drawn_steps(const Screen& screen, const Segment& s) {
    std::vector<bool> drawn;
    const int steps = std::max(std::abs(s.x2 - s.x1), std::abs(s.y2 - s.y1));
    for (int i = 0; i <= steps; ++i) {
        // The minor coordinate stays at the first end point, so this reads only horizontal and
        // vertical lines correctly. For (300, 60) to (20, 60), step 5 is read at x = 295.
        const int x = x_major(s) ? s.x1 + (s.x2 > s.x1 ? i : -i) : s.x1;
        const int y = x_major(s) ? s.y1 : s.y1 + (s.y2 > s.y1 ? i : -i);
        drawn.push_back(screen.pixel(x, y) != 0);
    }
    return drawn;
}

struct PatternCase {
    std::uint16_t pattern = 0;
};

TEST_F(GraphicsTest, UserPatternIsFollowedPixelByPixel) {
    // Each axis is drawn in both directions, because the pattern has to begin at the first end
    // point and not at the smaller coordinate.
    const Segment straight[] = {{20, 40, 300, 40}, {300, 60, 20, 60}, {400, 10, 400, 300}, {410, 300, 410, 10}};
    // 0x8001 lights only the first and last step of a period and so shows a shift by one. 0x1234
    // reads differently backwards, which shows a reversed bit order, and 0x0000 must draw nothing.
    const PatternCase patterns[] = {{0xCCCC}, {0x8001}, {0xF0F0}, {0xAAAA}, {0x1234}, {0x0000}};
    for (const PatternCase& row : patterns) {
        for (const Segment& s : straight) {
            SCOPED_TRACE("pattern " + std::to_string(row.pattern) + ", " + describe(s));
            graphics.clear_device();
            graphics.set_line_style(LineStyle::user, row.pattern, normal_width);
            graphics.line(s.x1, s.y1, s.x2, s.y2);
            const std::vector<bool> drawn = drawn_steps(screen, s);
            for (std::size_t i = 0; i < drawn.size(); ++i) {
                // The highest bit belongs to step 0. With 0x1234, whose top bits are 0001, step 3
                // is the first one drawn.
                const bool expected = (row.pattern & (0x8000 >> (i % 16))) != 0;
                ASSERT_EQ(drawn[i], expected) << "step " << i;
            }
        }
    }
}

// Lengths of the runs of drawn pixels along one 16-pixel period.
std::vector<int> on_runs(const std::vector<bool>& drawn) {
    // Needs at least 16 steps in drawn. 0xCCCC gives {2, 2, 2, 2}; a run that carries on into the
    // next period is cut at the boundary.
    std::vector<int> runs;
    int run = 0;
    for (std::size_t i = 0; i < 16; ++i) {
        if (drawn[i]) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    // A run reaching the sixteenth step is not closed inside the loop. The single run of 16 in a
    // solid line is recorded only here.
    if (run > 0) runs.push_back(run);
    return runs;
}

TEST_F(GraphicsTest, BuiltInStylesShowTheirPattern) {
    const Segment s{10, 100, 400, 100};
    std::map<LineStyle, std::vector<bool>> seen;
    for (LineStyle style : {LineStyle::solid, LineStyle::dotted, LineStyle::centre, LineStyle::dashed}) {
        SCOPED_TRACE("style " + std::to_string(static_cast<int>(style)));
        graphics.clear_device();
        // The pattern argument is 0, so whatever appears has to come from the style itself.
        graphics.set_line_style(style, 0, normal_width);
        graphics.line(s.x1, s.y1, s.x2, s.y2);
        const std::vector<bool> drawn = drawn_steps(screen, s);
        // Once every step equals the one 16 before it, the first period examined below speaks for
        // the whole line.
        for (std::size_t i = 16; i < drawn.size(); ++i) ASSERT_EQ(drawn[i], drawn[i - 16]) << "period broken at " << i;
        const std::vector<int> runs = on_runs(drawn);
        switch (style) {
        case LineStyle::solid: EXPECT_EQ(runs, std::vector<int>{16}); break;
        case LineStyle::dotted:
            EXPECT_GE(runs.size(), 4u);
            EXPECT_LE(*std::max_element(runs.begin(), runs.end()), 2) << "dots are at most two pixels long";
            break;
        case LineStyle::dashed:
            EXPECT_GE(runs.size(), 1u);
            EXPECT_GE(*std::min_element(runs.begin(), runs.end()), 4) << "dashes are long";
            break;
        case LineStyle::centre:
            // This has to be an ASSERT, since the next line indexes both runs.
            ASSERT_EQ(runs.size(), 2u) << "a long dash and a short one";
            EXPECT_NE(runs[0], runs[1]);
            break;
        case LineStyle::user: break;
        }
        seen[style] = drawn;
    }
    EXPECT_NE(seen[LineStyle::dotted], seen[LineStyle::dashed]);
}

TEST_F(GraphicsTest, ThickLinesAreThreePixelsAcrossTheMajorAxis) {
    for (const Segment& s : segments) {
        SCOPED_TRACE(describe(s));
        // The reference is a thin line on a screen of its own, so this checks thickness only: the
        // same path, widened by one pixel to each side across the major axis.
        Screen thin_screen;
        Graphics thin(thin_screen);
        thin.init(vga_driver, vga_hi_mode);
        thin.line(s.x1, s.y1, s.x2, s.y2);
        std::set<Point> expected;
        for (const auto& [x, y] : lit_pixels(thin_screen)) {
            for (int offset = -1; offset <= 1; ++offset) {
                const Point p = x_major(s) ? Point{x, y + offset} : Point{x + offset, y};
                // Pixels beyond the screen are expected to be cut off: the diagonal's start (0,
                // 479) would otherwise add (0, 480).
                if (p.first >= 0 && p.first < 640 && p.second >= 0 && p.second < 480) expected.insert(p);
            }
        }
        graphics.clear_device();
        graphics.set_line_style(LineStyle::solid, 0, thick_width);
        graphics.line(s.x1, s.y1, s.x2, s.y2);
        EXPECT_EQ(lit_pixels(screen), expected);
    }
}

TEST_F(GraphicsTest, ThickLinesFollowThePatternToo) {
    // x from 100 to 131 is 32 steps, two full periods. 0xF0F0 is four on and four off, hence i % 8
    // below, and all three rows must switch at the same step.
    graphics.set_line_style(LineStyle::user, 0xF0F0, thick_width);
    graphics.line(100, 200, 131, 200);
    for (int i = 0; i < 32; ++i) {
        const int expected = (i % 8) < 4 ? 15 : 0;
        for (int y = 199; y <= 201; ++y) EXPECT_EQ(screen.pixel(100 + i, y), expected) << "step " << i << " row " << y;
    }
}

TEST_F(GraphicsTest, RectangleIsItsOutlineInTheLineStyle) {
    graphics.set_color(3);
    // The corners are given with the larger coordinates first, and the outline must be the same.
    // The scan reaches five pixels beyond it and covers the inside, so spilled or filled pixels
    // fail too.
    graphics.rectangle(300, 200, 100, 100);
    for (int y = 95; y <= 205; ++y) {
        for (int x = 95; x <= 305; ++x) {
            const bool edge =
                ((x == 100 || x == 300) && y >= 100 && y <= 200) || ((y == 100 || y == 200) && x >= 100 && x <= 300);
            ASSERT_EQ(screen.pixel(x, y), edge ? 3 : 0) << "at (" << x << ", " << y << ")";
        }
    }
}

TEST_F(GraphicsTest, LinesBeyondTheCoordinateRangeAreNotDrawn) {
    // The coordinates fit in an int but lie far outside the screen. Such a line is dropped whole:
    // even its visible part near (0, 0) stays dark.
    graphics.line(0, 0, 2'000'000'000, 5);
    graphics.line(-2'000'000'000, 0, 10, 10);
    EXPECT_TRUE(lit_pixels(screen).empty());
}

}  // namespace
}  // namespace quib::test
