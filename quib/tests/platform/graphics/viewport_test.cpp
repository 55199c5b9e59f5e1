// Viewports: clipping, relative coordinates, the screen edge, reading and clearing.
#include <functional>
#include <string>

#include "tests/platform/graphics/pixel_helpers.h"

namespace quib::test {
namespace {

// Both corners are inclusive, so the viewport is 100 pixels wide and 80 high, with relative
// coordinates from (0, 0) to (99, 79).
constexpr int view_left = 100, view_top = 50, view_right = 199, view_bottom = 129;

bool in_viewport(const Point& p) {
    return p.first >= view_left && p.first <= view_right && p.second >= view_top && p.second <= view_bottom;
}

// A named drawing call, run against the fixture's graphics after the viewport is set; its
// coordinates are therefore relative to the viewport.
struct DrawCase {
    const char* name = "";
    std::function<void(Graphics&)> draw;
};

// Each of these reaches well beyond the viewport on at least two sides.
const DrawCase crossing_shapes[] = {
    {"diagonal line", [](Graphics& g) { g.line(-50, -50, 300, 300); }},
    {"steep line", [](Graphics& g) { g.line(20, -100, 60, 400); }},
    {"thick line",
     [](Graphics& g) {
         // The line runs along the viewport's top row, so part of its thickness lies above row 0
         // and has to be clipped, as do both of its ends.
         g.set_line_style(LineStyle::solid, 0, thick_width);
         g.line(-10, 0, 120, 0);
     }},
    {"rectangle", [](Graphics& g) { g.rectangle(10, 10, 150, 150); }},
    {"bar", [](Graphics& g) { g.bar(-20, -20, 500, 500); }},
    {"circle", [](Graphics& g) { g.circle(0, 0, 60); }},
    {"arc", [](Graphics& g) { g.arc(50, 40, 0, 270, 45); }},
    {"filled ellipse", [](Graphics& g) { g.fill_ellipse(50, 40, 120, 60); }},
    {"text", [](Graphics& g) { g.out_text_xy(-4, -3, "clipped text that runs on"); }},
    {"pixels",
     [](Graphics& g) {
         // Integer division rounds towards zero, so i = -1 gives (-1, 0), just left of the
         // viewport. The points are inside for i from 0 to 99 and leave on the right from i = 100.
         for (int i = -5; i < 200; ++i) g.put_pixel(i, i / 2, 9);
     }},
};

TEST_F(GraphicsTest, ClippedViewportKeepsEveryShapeInside) {
    for (const DrawCase& row : crossing_shapes) {
        SCOPED_TRACE(row.name);
        // The screen is started afresh for each shape, and the viewport is set after that. Pixels
        // left from an earlier shape would let the check for an empty screen pass when the current
        // shape drew nothing.
        graphics.init(vga_driver, vga_hi_mode);
        graphics.set_viewport(view_left, view_top, view_right, view_bottom, true);
        row.draw(graphics);
        const std::set<Point> lit = lit_pixels(screen);
        // Without this check, a shape that was clipped away altogether would pass, because the
        // loop below would have nothing to look at.
        EXPECT_FALSE(lit.empty()) << "nothing was drawn at all";
        for (const Point& p : lit) {
            EXPECT_TRUE(in_viewport(p)) << "(" << p.first << ", " << p.second << ") is outside";
        }
    }
}

TEST_F(GraphicsTest, DrawingCoordinatesAreRelativeToTheViewport) {
    graphics.set_viewport(view_left, view_top, view_right, view_bottom, true);
    graphics.put_pixel(0, 0, 5);
    graphics.line(10, 20, 30, 20);
    // Reading through `screen` gives absolute positions and reading through `graphics` gives
    // relative ones. Using both shows that the offset is applied once for writing and once for
    // reading.
    EXPECT_EQ(screen.pixel(view_left, view_top), 5);
    EXPECT_EQ(graphics.get_pixel(0, 0), 5);
    EXPECT_EQ(screen.pixel(view_left + 10, view_top + 20), 15);
    EXPECT_EQ(screen.pixel(view_left + 30, view_top + 20), 15);
    // This is where the line would have started had the viewport's offset been ignored.
    EXPECT_EQ(screen.pixel(10, 20), 0);
    EXPECT_EQ(graphics.get_pixel(20, 20), 15);
}

TEST_F(GraphicsTest, UnclippedViewportStillOffsetsAndStopsAtTheScreenEdge) {
    graphics.set_viewport(view_left, view_top, view_right, view_bottom, false);
    // Relative (-10, -10) is (90, 40) on the screen and (200, 100) is (300, 150). Both are outside
    // the viewport, yet they must appear because clipping is off.
    graphics.put_pixel(-10, -10, 6);
    graphics.put_pixel(200, 100, 6);
    EXPECT_EQ(screen.pixel(view_left - 10, view_top - 10), 6);
    EXPECT_EQ(screen.pixel(view_left + 200, view_top + 100), 6);
    graphics.line(0, 0, 2000, 0);
    // The line would run from x = 100 to 2100, and it must be cut at the last screen column.
    EXPECT_EQ(screen.pixel(639, view_top), 15);
    graphics.put_pixel(-1000, 0, 6);
    // Adding the viewport's corner gives at most 2,000,000,100, which still fits a 32-bit int, so
    // the point is simply off the screen.
    graphics.put_pixel(2'000'000'000, 2'000'000'000, 6);
    // The two visible single pixels and the 540 line pixels from x = 100 to 639 make 542. A larger
    // count would mean that one of the far points was wrapped or clamped onto the screen.
    EXPECT_EQ(lit_pixels(screen).size(), 2u + (640 - view_left));
}

TEST_F(GraphicsTest, GetPixelReadsTheScreenAndZeroOffIt) {
    // The pixel is written straight into the screen, so the test depends on `get_pixel` and not on
    // a drawing call.
    screen.pixel(639, 479) = 12;
    EXPECT_EQ(graphics.get_pixel(639, 479), 12);
    EXPECT_EQ(graphics.get_pixel(640, 0), 0);
    EXPECT_EQ(graphics.get_pixel(-1, 0), 0);
    graphics.set_viewport(600, 400, 639, 479, true);
    // With the corner at (600, 400), the screen's last pixel is relative (39, 79).
    EXPECT_EQ(graphics.get_pixel(39, 79), 12);
}

TEST_F(GraphicsTest, ClearViewportClearsOnlyTheViewport) {
    graphics.bar(0, 0, 639, 479);
    // Clipping is off here, and the clearing must still stop at the viewport's edges.
    graphics.set_viewport(view_left, view_top, view_right, view_bottom, false);
    graphics.clear_viewport();
    for (int y = 0; y < screen.height_px; ++y) {
        for (int x = 0; x < screen_width_px; ++x) {
            // An ASSERT ends the test at the first wrong pixel; an EXPECT could report up to
            // 307,200 of them.
            ASSERT_EQ(screen.pixel(x, y), in_viewport({x, y}) ? 0 : 15) << "at (" << x << ", " << y << ")";
        }
    }
}

TEST_F(GraphicsTest, ClearDeviceClearsAllAndResetsTheViewport) {
    graphics.bar(0, 0, 639, 479);
    graphics.set_viewport(view_left, view_top, view_right, view_bottom, true);
    graphics.clear_device();
    EXPECT_TRUE(lit_pixels(screen).empty());
    // Had the viewport survived the clearing, this pixel would land at (100, 50).
    graphics.put_pixel(0, 0, 3);
    EXPECT_EQ(screen.pixel(0, 0), 3);
}

struct BadViewport {
    int left = 0, top = 0, right = 0, bottom = 0;
};

TEST_F(GraphicsTest, ViewportOffTheScreenIsRefusedAndTheOldOneKept) {
    // The first four rows each put one edge a single pixel off the screen, as 640 and 480 are one
    // past the last column and row. The last two have left beyond right and top beyond bottom.
    const BadViewport rows[] = {
        {-1, 0, 10, 10}, {0, -1, 10, 10}, {0, 0, 640, 10}, {0, 0, 10, 480}, {20, 0, 10, 10}, {0, 20, 10, 10},
    };
    graphics.set_viewport(view_left, view_top, view_right, view_bottom, true);
    for (const BadViewport& row : rows) {
        SCOPED_TRACE("viewport " + std::to_string(row.left) + "," + std::to_string(row.top) + " to " +
                     std::to_string(row.right) + "," + std::to_string(row.bottom));
        graphics.set_viewport(row.left, row.top, row.right, row.bottom, true);
        EXPECT_EQ(graphics.result(), graphics_invalid_viewport);
        // Relative (0, 0) still lands on the old viewport's corner, which shows that the refused
        // call changed nothing.
        graphics.put_pixel(0, 0, 1);
        EXPECT_EQ(screen.pixel(view_left, view_top), 1);
        // The pixel is wiped so that the next row cannot pass on a mark left by this one.
        screen.pixel(view_left, view_top) = 0;
    }
}

}  // namespace
}  // namespace quib::test
