// The rasteriser's canvas: the screen through the viewport, clipping, coordinate bounds.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/drawing_sink.h"
#include "platform/graphics.h"
#include "platform/screen.h"

namespace quib {

// Where drawing lands: the screen seen through the viewport. Coordinates given to it are
// viewport-relative; pixels outside the clip box (the viewport when clipping is on, always
// the screen) are dropped.
struct Canvas {
    Screen& screen;
    int origin_x = 0;
    int origin_y = 0;
    int clip_left = 0;
    int clip_top = 0;
    int clip_right = -1;
    int clip_bottom = -1;

    bool clips_away(int x, int y) const {
        // Widened, so that no coordinate a caller passes can overflow on the way.
        const long long at_x = static_cast<long long>(x) + origin_x;
        const long long at_y = static_cast<long long>(y) + origin_y;
        return at_x < clip_left || at_x > clip_right || at_y < clip_top || at_y > clip_bottom;
    }
    void plot(int x, int y, std::uint8_t colour) {
        if (!clips_away(x, y)) screen.pixel(x + origin_x, y + origin_y) = colour;
    }
};

// Rows of the framebuffer that really exist: the screen height, or fewer when the pixel
// store is shorter than that.
inline int framebuffer_rows(const Screen& screen) {
    const int stored_rows = static_cast<int>(screen.pixels.size() / screen_width_px);
    return std::clamp(screen.height_px, 0, stored_rows);
}

// Shapes with coordinates or radii beyond 16 bits are not drawn: no screen comes near
// them, and the bound keeps the time of any one call short.
inline constexpr int coordinate_limit = 32767;
inline bool within_coordinate_limit(int value) {
    return value >= -coordinate_limit && value <= coordinate_limit;
}

// Fills one row of pixels (viewport-relative, inclusive) with a fill pattern: set bits of
// the pattern in `colour`, the others in colour 0. Patterns repeat every 8 pixels of the
// screen, so neighbouring fills join without a seam.
void fill_row(Canvas& canvas, int y, int x_from, int x_to, FillPattern pattern, std::uint8_t colour);

// The rows of a fill pattern, one byte per row, leftmost pixel in the high bit; a pattern
// number out of range is solid.
const std::array<std::uint8_t, 8>& fill_pattern_rows(FillPattern pattern);

struct Graphics::Impl {
    // The canvas of the current viewport and clipping.
    static Canvas canvas(Graphics& graphics);
    // False, with the result code set, when graphics are off and nothing may be drawn.
    static bool start_drawing(Graphics& graphics);
    // The bit pattern of the current line style, first pixel in the high bit.
    static std::uint16_t line_pattern(const Graphics& graphics);
    // The sink to tell of a shape drawn, or null.
    static DrawingSink* sink(const Graphics& graphics) { return graphics.sink_; }
    static PixelBox clip_box(const Canvas& canvas) {
        return PixelBox{canvas.clip_left, canvas.clip_top, canvas.clip_right, canvas.clip_bottom};
    }
    // The current line style as the sink is told it, clipped to the canvas.
    static Stroke stroke(const Graphics& graphics, const Canvas& canvas);
    // Bresenham's line in the current style, both end points drawn, told to no sink.
    static void raster_line(Graphics& graphics, const Canvas& canvas, int x1, int y1, int x2, int y2);
};

}  // namespace quib
