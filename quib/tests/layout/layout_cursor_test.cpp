// The layout cursor: the cross shown, the pixels under it restored, nothing left behind.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "layout/layout_drawing.h"
#include "tests/layout/layout_drawing_fixture.h"

namespace quib::test {
namespace {

using PixelSet = std::set<std::pair<int, int>>;

// The cross at pixel (x, y): the centre and four diagonal arms of eight pixels each.
PixelSet cross_at(int x, int y) {
    const int arm[8][2] = {{1, 1}, {2, 1}, {2, 2}, {3, 2}, {3, 3}, {4, 3}, {4, 4}, {5, 4}};
    PixelSet pixels{{x, y}};
    for (int sx : {-1, 1}) {
        for (int sy : {-1, 1}) {
            for (const auto& step : arm) {
                pixels.insert({x + sx * step[0], y + sy * step[1]});
            }
        }
    }
    return pixels;
}

class LayoutCursorTest : public LayoutDrawingTest {
protected:
    void put_cursor(double x_mm, double y_mm) {
        state->cursor.x_mm = x_mm;
        state->cursor.y_mm = y_mm;
    }
    // The pixels that differ from the picture, which must be exactly the expected ones in 15.
    void expect_only_cross(const Screen& before, const PixelSet& expected) const {
        PixelSet changed;
        for (int y = 0; y < screen().height_px; ++y) {
            for (int x = 0; x < screen_width_px; ++x) {
                if (pixel(x, y) != before.pixel(x, y)) {
                    changed.insert({x, y});
                    EXPECT_EQ(pixel(x, y), 15) << "pixel (" << x << ", " << y << ")";
                }
            }
        }
        for (const auto& at : expected) {
            if (before.pixel(at.first, at.second) == 15) {
                changed.insert(at);
            }
        }
        EXPECT_EQ(changed, expected);
    }
};

// Over a drawn part, so that the saved pixels are not all black.
TEST_F(LayoutCursorTest, CrossIsShownAndThePixelsUnderItComeBack) {
    draw_part(*state, place(model_row(0, 't', 2, 10.0, 2.0), 20.0, 25.0, direction_right));
    const Screen before = screen();
    put_cursor(25.0, 25.0);
    show_layout_cursor(*state);
    EXPECT_TRUE(state->cursor.shown);
    expect_only_cross(before, cross_at(303, 112));
    hide_layout_cursor(*state);
    EXPECT_FALSE(state->cursor.shown);
    EXPECT_EQ(differing_pixels(before, screen()), 0);
}

TEST_F(LayoutCursorTest, CursorThatMovedLeavesNothingBehind) {
    draw_part(*state, place(model_row(0, 't', 2, 10.0, 2.0), 20.0, 25.0, direction_right));
    const Screen before = screen();
    put_cursor(25.0, 25.0);
    show_layout_cursor(*state);
    hide_layout_cursor(*state);
    put_cursor(30.0, 26.0);
    show_layout_cursor(*state);
    expect_only_cross(before, cross_at(323, 116));
    // Shown again without being hidden: the old place is restored first.
    put_cursor(10.0, 10.0);
    show_layout_cursor(*state);
    expect_only_cross(before, cross_at(243, 52));
    hide_layout_cursor(*state);
    hide_layout_cursor(*state);
    EXPECT_EQ(differing_pixels(before, screen()), 0);
}

// Off the board's edge the cross is cut at the screen's edge and restored all the same.
TEST_F(LayoutCursorTest, CrossIsClippedToTheScreen) {
    struct Case {
        const char* name;
        double x_mm, y_mm;
        int x, y;
    };
    const Case cases[] = {
        {"top left corner", -50.75, -3.0, 0, 0},
        {"bottom right corner", 109.0, 116.75, 639, 479},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Screen before = screen();
        put_cursor(c.x_mm, c.y_mm);
        show_layout_cursor(*state);
        PixelSet on_screen;
        for (const auto& at : cross_at(c.x, c.y)) {
            if (at.first >= 0 && at.first < screen_width_px && at.second >= 0 && at.second < screen().height_px) {
                on_screen.insert(at);
            }
        }
        EXPECT_EQ(on_screen.size(), 9u);
        expect_only_cross(before, on_screen);
        hide_layout_cursor(*state);
        EXPECT_EQ(differing_pixels(before, screen()), 0);
    }
}

}  // namespace
}  // namespace quib::test
