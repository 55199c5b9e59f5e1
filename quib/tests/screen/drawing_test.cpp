// The screen's drawing: black-and-white colours, cleared cells, markers, coinciding dots.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "screen/colours.h"
#include "screen/text_cells.h"
#include "tests/core/core_fixture.h"

namespace quib::test {
namespace {

class DrawingTest : public CoreTest {
protected:
    // The pixel checks need graphics mode, so it is entered before each test body runs.
    DrawingTest() { state->platform.graphics.init(vga_driver, vga_hi_mode); }
    const Screen& screen() const { return test_platform->platform.screen; }
    // Both corners belong to the searched rectangle. Returning a set lets one test look up single
    // pixels and another demand an exact shape.
    std::set<std::pair<int, int>> pixels_of_colour(int colour, int x0, int y0, int x1, int y1) const {
        std::set<std::pair<int, int>> found;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                if (screen().pixel(x, y) == colour) {
                    found.insert({x, y});
                }
            }
        }
        return found;
    }
};

TEST_F(DrawingTest, BlackAndWhiteMapsColours) {
    struct Case {
        int colour;
        int draw;
        int text;
        int fill;
    };
    // Colour 8 is what tells the three mappings apart: lines in it turn black while text and fills
    // turn white. Colour 0 stays black for lines and text, but a fill with it becomes white.
    const Case cases[] = {{0, 0, 0, 15}, {8, 0, 15, 15}, {12, 15, 15, 15}, {1, 15, 15, 15}, {15, 15, 15, 15}};
    state->black_and_white = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour);
        EXPECT_EQ(draw_colour(*state, c.colour), c.draw);
        EXPECT_EQ(text_colour(*state, c.colour), c.text);
        EXPECT_EQ(fill_colour(*state, c.colour), c.fill);
    }
    state->black_and_white = false;
    // With the mode off a colour must come back unchanged, even 8, which the mode maps to 0 for
    // lines.
    EXPECT_EQ(draw_colour(*state, 8), 8);
    EXPECT_EQ(text_colour(*state, 12), 12);
    EXPECT_EQ(fill_colour(*state, 6), 6);
}

TEST_F(DrawingTest, ClearCellsBlanksTheCellRectangle) {
    // The whole screen gets a colour other than the cleared 0, so a pixel left alone can be told
    // from a blanked one.
    state->platform.graphics.set_fill_style(FillPattern::solid, 5);
    state->platform.graphics.bar(0, 0, 639, 479);
    // With cells of 8 by 14 pixels the area starts at x = 8·(2 - 1) = 8 and y = 14·(11 - 1) = 140.
    // It ends at x = 8·23 = 184 and y = 14·13 = 182, both inclusive, which is one pixel beyond the
    // last cell on each axis. The checks stand on either side of these edges.
    clear_cells(*state, 2, 11, 23, 13);
    EXPECT_EQ(screen().pixel(8, 140), 0);
    EXPECT_EQ(screen().pixel(184, 182), 0);
    EXPECT_EQ(screen().pixel(7, 140), 5);
    EXPECT_EQ(screen().pixel(8, 139), 5);
    EXPECT_EQ(screen().pixel(185, 182), 5);
    EXPECT_EQ(screen().pixel(184, 183), 5);
}

TEST_F(DrawingTest, MarkersHaveTheirCurveShapes) {
    struct Case {
        int curve;
        std::set<std::pair<int, int>> must_have;
        std::set<std::pair<int, int>> must_not_have;
    };
    const int x = 100;
    const int y = 100;
    // The points that must stay empty tell similar shapes apart: curves 1 and 3 are hollow at the
    // centre, while 2 and 4 run through it, along the diagonals and along the axes.
    const Case cases[] = {
        {1, {{x - 3, y - 3}, {x + 3, y + 3}, {x - 3, y + 1}}, {{x, y}}},
        {2, {{x, y}, {x - 3, y - 3}, {x + 3, y - 3}, {x - 3, y + 3}}, {{x, y - 1}}},
        {3, {{x - 4, y}, {x, y + 4}, {x, y - 4}, {x + 4, y}, {x + 1, y + 3}}, {{x, y}}},
        {4, {{x - 4, y}, {x + 4, y}, {x, y - 4}, {x, y + 4}, {x, y}}, {{x + 1, y + 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "curve " << c.curve);
        // The markers share one position, so the one before has to be wiped first.
        state->platform.graphics.clear_device();
        draw_marker(*state, x, y, c.curve);
        // Five pixels each way take in the markers' reach of four.
        const auto drawn = pixels_of_colour(state->accent_colours[c.curve], x - 5, y - 5, x + 5, y + 5);
        for (const auto& p : c.must_have) {
            EXPECT_TRUE(drawn.count(p)) << p.first - x << "," << p.second - y;
        }
        for (const auto& p : c.must_not_have) {
            EXPECT_FALSE(drawn.count(p)) << p.first - x << "," << p.second - y;
        }
    }
}

TEST_F(DrawingTest, DotsOfCoincidingCurvesDoNotCoverEachOther) {
    // Curves count from 1, so entry 0 is only a filler. The four 2 by 2 blocks share the pixel
    // (50, 50), but each has a corner of its own: (51, 51), (49, 49), (49, 51) and (51, 49) for
    // curves 1 to 4. That corner stays visible whichever curve is drawn last.
    const std::pair<int, int> corner[5] = {{0, 0}, {50, 50}, {49, 49}, {49, 50}, {50, 49}};
    for (int curve = 1; curve <= 4; ++curve) {
        SCOPED_TRACE(curve);
        state->platform.graphics.clear_device();
        draw_dot(*state, 50, 50, curve);
        const auto drawn = pixels_of_colour(state->accent_colours[curve], 45, 45, 55, 55);
        const auto [a, b] = corner[curve];
        // Comparing whole sets also fails on a stray pixel beside the block.
        EXPECT_EQ(drawn, (std::set<std::pair<int, int>>{{a, b}, {a + 1, b}, {a, b + 1}, {a + 1, b + 1}}));
    }
}

TEST(FrameOnTextScreen, CornersAndSidesFollowTheStyle) {
    TestPlatform test_platform;
    ProgramState state(test_platform.platform);
    struct Case {
        FrameStyle style;
        std::uint8_t vertical;
        // In the order top left, top right, bottom left, bottom right.
        std::uint8_t corners[4];
    };
    const Case cases[] = {
        {FrameStyle::double_lines, 186, {201, 187, 200, 188}},
        {FrameStyle::single_sides, 179, {213, 184, 212, 190}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.style));
        draw_frame(state, 2, 11, 23, 13, 12, c.style);
        const Screen& screen = test_platform.platform.screen;
        EXPECT_EQ(screen.cell(2, 11).ch, c.corners[0]);
        EXPECT_EQ(screen.cell(23, 11).ch, c.corners[1]);
        EXPECT_EQ(screen.cell(2, 13).ch, c.corners[2]);
        EXPECT_EQ(screen.cell(23, 13).ch, c.corners[3]);
        EXPECT_EQ(screen.cell(2, 12).ch, c.vertical);
        EXPECT_EQ(screen.cell(23, 12).ch, c.vertical);
        // Both styles have the same top and bottom character; only sides and corners differ.
        EXPECT_EQ(screen.cell(10, 11).ch, 205);
        EXPECT_EQ(screen.cell(10, 13).ch, 205);
        // The low four bits of the attribute are the text colour.
        EXPECT_EQ(screen.cell(10, 11).attr & 0x0F, 12);
    }
}

TEST(FrameOnTextScreen, FrameInTheLastCellDoesNotScroll) {
    TestPlatform test_platform;
    ProgramState state(test_platform.platform);
    // Column 80 of row 25 is the last cell of the text screen, where ordinary console output moves
    // on and scrolls everything up. The top left corner would then be found in row 17 instead of
    // 18.
    draw_frame(state, 25, 18, 80, 25, 10, FrameStyle::single_sides);
    EXPECT_EQ(test_platform.platform.screen.cell(80, 25).ch, 190);
    EXPECT_EQ(test_platform.platform.screen.cell(25, 18).ch, 213);
}

}  // namespace
}  // namespace quib::test
