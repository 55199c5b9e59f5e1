// Pixel sets and a VGA screen with a rasteriser, which every drawing test starts from.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <utility>

#include "platform/graphics.h"
#include "platform/screen.h"

namespace quib::test {

using Point = std::pair<int, int>;

// Every pixel of the framebuffer that is not colour 0.
inline std::set<Point> lit_pixels(const Screen& screen) {
    std::set<Point> lit;
    for (int y = 0; y < screen.height_px; ++y) {
        for (int x = 0; x < screen_width_px; ++x) {
            if (screen.pixel(x, y) != 0) lit.insert({x, y});
        }
    }
    return lit;
}

inline bool neighbours_8(const Point& a, const Point& b) {
    return a != b && std::abs(a.first - b.first) <= 1 && std::abs(a.second - b.second) <= 1;
}

// A screen in VGA graphics with a rasteriser over it, the state every drawing test starts from.
class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        graphics.init(vga_driver, vga_hi_mode);
        ASSERT_EQ(graphics.result(), graphics_ok);
    }

    Screen screen;
    Graphics graphics{screen};
};

}  // namespace quib::test
