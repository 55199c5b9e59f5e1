// `line` and `rectangle` in the line styles and thicknesses.
#include <algorithm>
#include <cstdlib>
#include <initializer_list>

#include "platform/raster.h"

namespace quib {

// Bresenham's line, both end points drawn. The pattern steps one bit per pixel along the
// major axis; a thick line sets the two neighbours across that axis as well.
void Graphics::Impl::raster_line(Graphics& graphics, const Canvas& canvas_in, int x1, int y1, int x2, int y2) {
    Canvas canvas = canvas_in;
    const std::uint16_t pattern = line_pattern(graphics);
    const auto colour = static_cast<std::uint8_t>(graphics.colour_);
    const bool thick = graphics.thickness_ == thick_width;
    const int dx = std::abs(x2 - x1);
    const int dy = std::abs(y2 - y1);
    const int step_x = x1 < x2 ? 1 : -1;
    const int step_y = y1 < y2 ? 1 : -1;
    // A tie counts as x-major, so a thick 45-degree line gets its extra pixels above and below.
    const bool x_major = dx >= dy;
    const int across_x = x_major ? 0 : 1;
    const int across_y = x_major ? 1 : 0;
    const int steps = x_major ? dx : dy;

    int x = x1;
    int y = y1;
    // The sign and size of the error decide which axis moves. From (0,0) to (4,2) it starts at 2,
    // and the pixels are (0,0), (1,0), (2,1), (3,1), (4,2).
    int error = dx - dy;
    // The bound is inclusive, so a line whose ends coincide still runs one step.
    for (int step = 0; step <= steps; ++step) {
        // The pattern is read from its top bit and repeats after 16 steps; a clear bit skips the
        // plotting, but the position below still advances.
        if ((pattern & (0x8000u >> (step & 15))) != 0) {
            canvas.plot(x, y, colour);
            if (thick) {
                canvas.plot(x - across_x, y - across_y, colour);
                canvas.plot(x + across_x, y + across_y, colour);
            }
        }
        // Taken once, before either branch changes the error, because both tests use the same
        // value; when both pass, the step is diagonal.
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

namespace {

bool within_limits(std::initializer_list<int> coordinates) {
    for (int coordinate : coordinates) {
        if (!within_coordinate_limit(coordinate)) return false;
    }
    return true;
}

}  // namespace

void Graphics::line(int x1, int y1, int x2, int y2) {
    // The drawing start comes first, so it runs even when a coordinate is then refused; a refused
    // line reaches neither the canvas nor the sink.
    if (!Impl::start_drawing(*this) || !within_limits({x1, y1, x2, y2})) return;
    const Canvas canvas = Impl::canvas(*this);
    Impl::raster_line(*this, canvas, x1, y1, x2, y2);
    if (sink_ != nullptr) {
        sink_->line(x1 + canvas.origin_x, y1 + canvas.origin_y, x2 + canvas.origin_x, y2 + canvas.origin_y,
                    Impl::stroke(*this, canvas));
    }
}

void Graphics::rectangle(int left, int top, int right, int bottom) {
    if (!Impl::start_drawing(*this) || !within_limits({left, top, right, bottom})) return;
    const Canvas canvas = Impl::canvas(*this);
    // The sides run head to tail, and each call starts the pattern afresh at its own first corner.
    Impl::raster_line(*this, canvas, left, top, right, top);
    Impl::raster_line(*this, canvas, right, top, right, bottom);
    Impl::raster_line(*this, canvas, right, bottom, left, bottom);
    Impl::raster_line(*this, canvas, left, bottom, left, top);
    if (sink_ != nullptr) {
        // The corners may come in either order, so the box is sorted: with the origin at 0,
        // (50,40)-(10,20) becomes 10, 20, 50, 40.
        const PixelBox box{std::min(left, right) + canvas.origin_x, std::min(top, bottom) + canvas.origin_y,
                           std::max(left, right) + canvas.origin_x, std::max(top, bottom) + canvas.origin_y};
        sink_->rectangle(box, Impl::stroke(*this, canvas));
    }
}

}  // namespace quib
