// The fill patterns and `bar`, which fills a rectangle with one.
#include <algorithm>
#include <array>
#include <utility>

#include "platform/raster.h"

namespace quib {

namespace {

using PatternRows = std::array<std::uint8_t, 8>;

// Our own 8×8 patterns, one byte per row, leftmost pixel in the high bit; indexed by FillPattern.
constexpr std::array<PatternRows, 12> fill_patterns = {{
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // empty
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // solid
    {0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // line
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // light slash
    {0x07, 0x0E, 0x1C, 0x38, 0x70, 0xE0, 0xC1, 0x83},  // slash
    {0xE0, 0x70, 0x38, 0x1C, 0x0E, 0x07, 0x83, 0xC1},  // back slash
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // light back slash
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // hatch
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // cross hatch
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},  // interleave
    {0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00},  // wide dot
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // close dot
}};

}  // namespace

const PatternRows& fill_pattern_rows(FillPattern pattern) {
    const auto index = static_cast<std::size_t>(pattern);
    // A pattern number out of range fills solid rather than reading past the table.
    return index < fill_patterns.size() ? fill_patterns[index] : fill_patterns[1];
}

void fill_row(Canvas& canvas, int y, int x_from, int x_to, FillPattern pattern, std::uint8_t colour) {
    const long long at_y = static_cast<long long>(y) + canvas.origin_y;
    if (at_y < canvas.clip_top || at_y > canvas.clip_bottom) return;
    const auto first =
        static_cast<int>(std::max<long long>(static_cast<long long>(x_from) + canvas.origin_x, canvas.clip_left));
    const auto last =
        static_cast<int>(std::min<long long>(static_cast<long long>(x_to) + canvas.origin_x, canvas.clip_right));
    const std::uint8_t bits = fill_pattern_rows(pattern)[static_cast<std::size_t>(at_y & 7)];
    std::uint8_t* row = &canvas.screen.pixel(0, static_cast<int>(at_y));
    for (int at_x = first; at_x <= last; ++at_x) {
        row[at_x] = (bits & (0x80 >> (at_x & 7))) != 0 ? colour : std::uint8_t{0};
    }
}

void Graphics::bar(int left, int top, int right, int bottom) {
    if (!Impl::start_drawing(*this)) return;
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    Canvas canvas = Impl::canvas(*this);
    const int first_row = std::max(top, canvas.clip_top - canvas.origin_y);
    const int last_row = std::min(bottom, canvas.clip_bottom - canvas.origin_y);
    for (int y = first_row; y <= last_row; ++y) {
        fill_row(canvas, y, left, right, fill_pattern_, static_cast<std::uint8_t>(fill_colour_));
    }
    const auto box_left =
        static_cast<int>(std::max<long long>(static_cast<long long>(left) + canvas.origin_x, canvas.clip_left));
    const auto box_right =
        static_cast<int>(std::min<long long>(static_cast<long long>(right) + canvas.origin_x, canvas.clip_right));
    const PixelBox box{box_left, first_row + canvas.origin_y, box_right, last_row + canvas.origin_y};
    if (sink_ != nullptr && box.left <= box.right && box.top <= box.bottom) {
        sink_->fill_box(box, fill_pattern_, fill_colour_);
    }
}

}  // namespace quib
