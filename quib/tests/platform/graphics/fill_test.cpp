// `bar` and the fill patterns: inclusive corners, empty patterns, hatch directions.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "tests/platform/graphics/pixel_helpers.h"

namespace quib::test {
namespace {

// Checks bars, fill patterns and filled ellipses by reading pixels back. Fill and outline use
// different colours, so a pixel's value tells which of the two painted it. Patterns are reduced to
// a tile of 8 by 8 pixels, which is checked for repetition, direction, density and difference from
// the others; a second screen serves as the reference for joined fills. Style and colour persist
// in the driver, so the loops set them again for each case.
constexpr int fill_colour = 2;
constexpr int outline_colour = 4;

TEST_F(GraphicsTest, BarFillsItsCornersInclusiveWithoutOutline) {
    graphics.set_color(outline_colour);
    graphics.set_fill_style(FillPattern::solid, fill_colour);
    // The corners come in reverse order, lower right first, and must give the same rectangle,
    // 50–250 by 20–120. The loops look ten pixels further on each side for spill.
    graphics.bar(250, 120, 50, 20);
    for (int y = 10; y <= 130; ++y) {
        for (int x = 40; x <= 260; ++x) {
            const bool inside = x >= 50 && x <= 250 && y >= 20 && y <= 120;
            ASSERT_EQ(screen.pixel(x, y), inside ? fill_colour : 0) << "at (" << x << ", " << y << ")";
        }
    }
}

TEST_F(GraphicsTest, EmptyPatternFillsWithColourZero) {
    // A white ground from the default fill, so that painting with colour zero can be told from
    // painting nothing.
    graphics.bar(0, 0, 100, 100);
    graphics.set_fill_style(FillPattern::empty, fill_colour);
    graphics.bar(10, 10, 20, 20);
    EXPECT_EQ(screen.pixel(15, 15), 0);
    EXPECT_EQ(screen.pixel(9, 15), 15);
}

using Tile = std::array<std::array<bool, 8>, 8>;

// Records which pixels of an 8 by 8 square have the fill colour. Left and top must be multiples of
// 8 for the tile's indices to agree with x % 8 and y % 8, as the caller uses them.
Tile tile_at(const Screen& screen, int left, int top) {
    Tile tile{};
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) tile[y][x] = screen.pixel(left + x, top + y) == fill_colour;
    }
    return tile;
}

int count_set(const Tile& tile) {
    int set = 0;
    for (const auto& row : tile) {
        for (bool pixel : row) set += pixel ? 1 : 0;
    }
    return set;
}

struct PatternCase {
    FillPattern pattern = FillPattern::solid;
    const char* name = "";
    int dx = 0;  // a set pixel's neighbour in this direction is set too (0, 0: no such rule)
    int dy = 0;
};

// The direction each hatch runs in: slashes rise to the right, back slashes fall.
constexpr PatternCase pattern_cases[] = {
    {FillPattern::empty, "empty"},
    {FillPattern::solid, "solid", 1, 0},
    {FillPattern::line, "line", 1, 0},
    {FillPattern::light_slash, "light slash", 1, -1},
    {FillPattern::slash, "slash", 1, -1},
    {FillPattern::back_slash, "back slash", 1, 1},
    {FillPattern::light_back_slash, "light back slash", 1, 1},
    {FillPattern::hatch, "hatch"},
    {FillPattern::cross_hatch, "cross hatch"},
    {FillPattern::interleave, "interleave"},
    {FillPattern::wide_dot, "wide dot"},
    {FillPattern::close_dot, "close dot"},
};

TEST_F(GraphicsTest, FillPatternsAreDistinctTilesAlignedToTheScreen) {
    std::vector<Tile> tiles;
    for (const PatternCase& row : pattern_cases) {
        SCOPED_TRACE(row.name);
        graphics.clear_device();
        graphics.set_fill_style(row.pattern, fill_colour);
        graphics.bar(3, 5, 60, 60);
        const Tile tile = tile_at(screen, 8, 8);
        // Six tiles each way. The range stays inside the bar, which covers x 3–60 and y 5–60, so
        // the neighbour looked up one step further is always a filled position too.
        for (int y = 8; y < 56; ++y) {
            for (int x = 8; x < 56; ++x) {
                ASSERT_EQ(screen.pixel(x, y), tile[y % 8][x % 8] ? fill_colour : 0) << "at (" << x << ", " << y << ")";
                // Follows the pattern's direction one step: for a slash, (20, 20) being set
                // demands (21, 19). An offset of 0, 0 would compare a pixel with itself, so those
                // rows skip it.
                if ((row.dx != 0 || row.dy != 0) && screen.pixel(x, y) != 0) {
                    EXPECT_NE(screen.pixel(x + row.dx, y + row.dy), 0) << "at (" << x << ", " << y << ")";
                }
            }
        }
        for (const Tile& earlier : tiles) EXPECT_NE(tile, earlier) << "same as an earlier pattern";
        tiles.push_back(tile);
    }
    // The indices follow the order of pattern_cases: 3 and 4 are the slashes, 5 and 6 the back
    // slashes, 10 and 11 the dots. Reordering that table means changing them here.
    EXPECT_EQ(count_set(tiles[0]), 0);
    EXPECT_EQ(count_set(tiles[1]), 64);
    EXPECT_LT(count_set(tiles[3]), count_set(tiles[4])) << "the light slash is lighter";
    EXPECT_LT(count_set(tiles[6]), count_set(tiles[5])) << "the light back slash is lighter";
    EXPECT_LT(count_set(tiles[10]), count_set(tiles[11])) << "wide dots are sparser";
}

// Patterns belong to the screen, not to the shape: fills drawn side by side, or through
// a viewport, join as one.
TEST_F(GraphicsTest, FillPatternsJoinAcrossBarsAndViewports) {
    Screen joined_screen;
    Graphics joined(joined_screen);
    joined.init(vga_driver, vga_hi_mode);
    joined.set_fill_style(FillPattern::slash, fill_colour);
    // The reference: one bar over x 5–84 and y 3–50.
    joined.bar(5, 3, 84, 50);
    graphics.set_fill_style(FillPattern::slash, fill_colour);
    graphics.bar(5, 3, 41, 50);
    graphics.set_viewport(42, 3, 639, 479, true);
    // Relative to the viewport at (42, 3) this covers x 42–84 and y 3–50, the rest of the
    // reference bar. Since 42 is no multiple of 8, a pattern counted from the viewport's corner
    // would be shifted and break the join.
    graphics.bar(0, 0, 42, 47);
    EXPECT_EQ(screen.pixels, joined_screen.pixels);
}

struct EllipseCase {
    int x = 0, y = 0, x_radius = 0, y_radius = 0;
};

// The rows with a zero radius collapse to a vertical or horizontal line, which must still show its
// ends in the outline colour.
constexpr EllipseCase ellipses[] = {
    {320, 240, 60, 30}, {320, 240, 30, 60}, {100, 100, 10, 10},  {200, 200, 1, 1},
    {400, 300, 0, 5},   {400, 300, 5, 0},   {320, 400, 300, 70},
};

TEST_F(GraphicsTest, FilledEllipseHasOutlineInsideAndNothingBeyond) {
    for (const EllipseCase& e : ellipses) {
        SCOPED_TRACE("ellipse " + std::to_string(e.x_radius) + "×" + std::to_string(e.y_radius) + " about (" +
                     std::to_string(e.x) + ", " + std::to_string(e.y) + ")");
        graphics.clear_device();
        graphics.set_color(outline_colour);
        graphics.set_fill_style(FillPattern::solid, fill_colour);
        graphics.fill_ellipse(e.x, e.y, e.x_radius, e.y_radius);
        for (const Point& end : {Point{e.x - e.x_radius, e.y}, Point{e.x + e.x_radius, e.y},
                                 Point{e.x, e.y - e.y_radius}, Point{e.x, e.y + e.y_radius}}) {
            EXPECT_EQ(screen.pixel(end.first, end.second), outline_colour)
                << "(" << end.first << ", " << end.second << ")";
        }
        for (const auto& [x, y] : lit_pixels(screen)) {
            const int dx = x - e.x;
            const int dy = y - e.y;
            // Two mirrors are enough: the check runs for each lit pixel, so the point opposite the
            // centre follows from applying both.
            EXPECT_NE(screen.pixel(e.x - dx, e.y + dy), 0) << "not symmetric at (" << x << ", " << y << ")";
            EXPECT_NE(screen.pixel(e.x + dx, e.y - dy), 0) << "not symmetric at (" << x << ", " << y << ")";
            // A zero radius would divide by zero below.
            if (e.x_radius > 0 && e.y_radius > 0) {
                // Within half a pixel of the true ellipse along a row or along a column.
                const auto reach = [](double radius, double across, double across_radius) {
                    // For 60×30 at dy = 18 the true half width is 60 · √(1 − 0.36) = 48, so dx may
                    // reach 48.5. The max keeps the root real past the ellipse's end, and 1e-9
                    // absorbs rounding.
                    return radius * std::sqrt(std::max(0.0, 1.0 - std::pow(across / across_radius, 2))) + 0.5 + 1e-9;
                };
                const bool near_in_row = std::abs(dx) <= reach(e.x_radius, dy, e.y_radius);
                const bool near_in_column = std::abs(dy) <= reach(e.y_radius, dx, e.x_radius);
                // Either direction suffices, because the outline runs flat near its ends. In 60×30
                // the pixel (5, −30) fails along its row, where the reach is 0.5, but passes along
                // its column, where it is about 30.4.
                EXPECT_TRUE(near_in_row || near_in_column) << "(" << x << ", " << y << ") is outside";
            }
        }
        // In very small ellipses the outline takes up the inside, so there is no fill to demand.
        if (e.x_radius > 2 && e.y_radius > 2) {
            for (int dy = -e.y_radius; dy <= e.y_radius; ++dy) {
                for (int dx = -e.x_radius; dx <= e.x_radius; ++dx) {
                    const double level = std::pow(double(dx) / e.x_radius, 2) + std::pow(double(dy) / e.y_radius, 2);
                    // Stays clear of the outline: 1 is the ellipse itself, and 0.7 lies at about
                    // 84% of the way out from the centre.
                    if (level < 0.7) {
                        ASSERT_EQ(screen.pixel(e.x + dx, e.y + dy), fill_colour)
                            << "inside at (" << dx << ", " << dy << ")";
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace quib::test
