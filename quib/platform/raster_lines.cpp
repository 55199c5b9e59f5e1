// `line` and `rectangle` in the line styles and thicknesses.
#include <cstdlib>
#include <initializer_list>

#include "platform/raster.h"

namespace quib {

// Bresenham's line, both end points drawn. The pattern steps one bit per pixel along the
// major axis; a thick line sets the two neighbours across that axis as well.
void Graphics::line(int x1, int y1, int x2, int y2) {
    if (!Impl::start_drawing(*this)) return;
    for (int coordinate : {x1, y1, x2, y2}) {
        if (!within_coordinate_limit(coordinate)) return;
    }
    Canvas canvas = Impl::canvas(*this);
    const std::uint16_t pattern = Impl::line_pattern(*this);
    const auto colour = static_cast<std::uint8_t>(colour_);
    const int dx = std::abs(x2 - x1);
    const int dy = std::abs(y2 - y1);
    const int step_x = x1 < x2 ? 1 : -1;
    const int step_y = y1 < y2 ? 1 : -1;
    const bool x_major = dx >= dy;
    const int across_x = x_major ? 0 : 1;
    const int across_y = x_major ? 1 : 0;
    const int steps = x_major ? dx : dy;

    int x = x1;
    int y = y1;
    int error = dx - dy;
    for (int step = 0; step <= steps; ++step) {
        if ((pattern & (0x8000u >> (step & 15))) != 0) {
            canvas.plot(x, y, colour);
            if (thickness_ == thick_width) {
                canvas.plot(x - across_x, y - across_y, colour);
                canvas.plot(x + across_x, y + across_y, colour);
            }
        }
        const int doubled = 2 * error;
        if (doubled > -dy) {
            error -= dy;
            x += step_x;
        }
        if (doubled < dx) {
            error += dx;
            y += step_y;
        }
    }
}

void Graphics::rectangle(int left, int top, int right, int bottom) {
    line(left, top, right, top);
    line(right, top, right, bottom);
    line(right, bottom, left, bottom);
    line(left, bottom, left, top);
}

}  // namespace quib
