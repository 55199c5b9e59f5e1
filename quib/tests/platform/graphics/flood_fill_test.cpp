// `flood_fill`: stopping at borders, filling circles and the pockets only a good fill reaches.
#include <cmath>
#include <vector>

#include "tests/platform/graphics/pixel_helpers.h"

namespace quib::test {
namespace {

// Checks that flood filling covers all it can reach from its seed and stops at the border colour,
// the viewport and the screen's edges. The fixture draws outlines in one colour and fills in
// another, so border, filled and untouched pixels have three different values. Tests draw a shape,
// fill from a seed and compare the pixels with geometry, with an earlier copy or with a second
// screen. The colour passed to the fill has to be the one the outline was drawn in.
constexpr int border = 4;
constexpr int fill = 2;

class FloodFillTest : public GraphicsTest {
protected:
    void SetUp() override {
        // Comes first because starting graphics resets the drawing state; the style and colour set
        // below would otherwise be lost.
        GraphicsTest::SetUp();
        graphics.set_fill_style(FillPattern::solid, fill);
        graphics.set_color(border);
    }

    // Returns a copy, so later drawing does not alter what it is compared with.
    std::vector<std::uint8_t> before() const { return screen.pixels; }
};

TEST_F(FloodFillTest, StopsAtTheBorderOfARectangle) {
    graphics.rectangle(100, 100, 300, 200);
    graphics.flood_fill(150, 150, border);
    for (int y = 0; y < screen.height_px; ++y) {
        for (int x = 0; x < screen_width_px; ++x) {
            const bool on_outline = (x == 100 || x == 300) && y >= 100 && y <= 200;
            const bool on_top_or_bottom = (y == 100 || y == 200) && x >= 100 && x <= 300;
            const bool inside = x > 100 && x < 300 && y > 100 && y < 200;
            // The outline is tested first, so a pixel on it must keep the border colour.
            const int expected = on_outline || on_top_or_bottom ? border : inside ? fill : 0;
            ASSERT_EQ(screen.pixel(x, y), expected) << "at (" << x << ", " << y << ")";
        }
    }
}

TEST_F(FloodFillTest, FillsTheInsideOfACircleAndNothingBeyond) {
    const int cx = 320, cy = 240, radius = 90;
    graphics.circle(cx, cy, radius);
    graphics.flood_fill(cx, cy, border);
    for (int y = 0; y < screen.height_px; ++y) {
        for (int x = 0; x < screen_width_px; ++x) {
            const double distance = std::hypot(x - cx, y - cy);
            // The outline lies within a pixel of the radius, so distances from 89 to 91 are left
            // undecided.
            if (distance < radius - 1) {
                ASSERT_EQ(screen.pixel(x, y), fill) << "at (" << x << ", " << y << ")";
            }
            if (distance > radius + 1) {
                ASSERT_EQ(screen.pixel(x, y), 0) << "at (" << x << ", " << y << ")";
            }
        }
    }
}

// Teeth hanging from the top edge make pockets that only a fill which looks above and below
// every run reaches.
TEST_F(FloodFillTest, ReachesEveryPocketOfAComb) {
    graphics.rectangle(50, 50, 450, 250);
    // These teeth stop at y 230 and leave a passage below; the next loop's teeth rise from the
    // bottom edge to y 70 and leave one above. From the seed at (60, 240) the fill has to wind
    // down and up between them to the right edge.
    for (int x = 70; x < 450; x += 20) graphics.line(x, 50, x, 230);
    for (int x = 80; x < 450; x += 20) graphics.line(x, 70, x, 250);
    graphics.flood_fill(60, 240, border);
    for (int y = 51; y < 250; ++y) {
        for (int x = 51; x < 450; ++x) {
            // Teeth and frame are skipped; whatever else lies inside must have been reached.
            if (screen.pixel(x, y) != border) {
                ASSERT_EQ(screen.pixel(x, y), fill) << "at (" << x << ", " << y << ")";
            }
        }
    }
    EXPECT_EQ(screen.pixel(49, 49), 0);
}

TEST_F(FloodFillTest, FillsAWholeEmptyScreen) {
    graphics.flood_fill(320, 240, border);
    for (std::size_t at = 0; at < screen.pixels.size(); ++at) {
        ASSERT_EQ(screen.pixels[at], fill) << "pixel " << at;
    }
}

TEST_F(FloodFillTest, DoesNothingFromASeedOnTheBorderOrOutsideTheViewport) {
    graphics.rectangle(100, 100, 300, 200);
    const auto drawn = before();
    graphics.flood_fill(100, 150, border);
    EXPECT_EQ(screen.pixels, drawn) << "seed on the border";
    // The viewport starts at the screen's origin, so the seed (150, 150) is the same point inside
    // the rectangle, but beyond the viewport's edge at 99.
    graphics.set_viewport(0, 0, 99, 99, true);
    graphics.flood_fill(150, 150, border);
    EXPECT_EQ(screen.pixels, drawn) << "seed outside the viewport";
    graphics.flood_fill(-1, 0, border);
    EXPECT_EQ(screen.pixels, drawn) << "seed left of the viewport";
}

TEST_F(FloodFillTest, StaysInsideAClippedViewport) {
    graphics.set_viewport(200, 100, 299, 179, true);
    // The seed is relative to the viewport, which makes it (210, 110) on the screen.
    graphics.flood_fill(10, 10, border);
    for (int y = 0; y < screen.height_px; ++y) {
        for (int x = 0; x < screen_width_px; ++x) {
            const bool inside = x >= 200 && x <= 299 && y >= 100 && y <= 179;
            ASSERT_EQ(screen.pixel(x, y), inside ? fill : 0) << "at (" << x << ", " << y << ")";
        }
    }
}

// The pattern paints some pixels in the border colour itself; the fill must still end and
// leave the pattern's pixels in place.
TEST_F(FloodFillTest, EndsWhenThePatternPaintsTheBorderColour) {
    graphics.rectangle(10, 10, 90, 90);
    // Pixels painted by the hatch now look like border, so the colour on the screen no longer
    // tells an outline from a pixel already filled.
    graphics.set_fill_style(FillPattern::hatch, border);
    graphics.flood_fill(50, 50, border);
    Screen reference;
    Graphics expected(reference);
    expected.init(vga_driver, vga_hi_mode);
    expected.set_color(border);
    expected.set_fill_style(FillPattern::hatch, border);
    // Exactly the rectangle's inside. Patterns are aligned to the screen, so a bar lays the same
    // hatch there as a complete fill.
    expected.bar(11, 11, 89, 89);
    expected.rectangle(10, 10, 90, 90);
    EXPECT_EQ(screen.pixels, reference.pixels);
}

}  // namespace
}  // namespace quib::test
