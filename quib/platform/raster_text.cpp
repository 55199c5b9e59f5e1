// `out_text_xy`: text in the 8×8 font, placed by its justification.
#include <algorithm>
#include <string_view>

#include "platform/font.h"
#include "platform/raster.h"

namespace quib {

namespace {

constexpr int glyph_width_px = 8;
constexpr int glyph_height_px = 8;

// How far the text's top left lies from the reference point. Centred text straddles it;
// right and bottom justified text ends on the pixel just before it.
long long shift_for(HorizontalJustify justify, long long width_px) {
    switch (justify) {
    case HorizontalJustify::centre: return -width_px / 2;
    case HorizontalJustify::right: return -width_px;
    case HorizontalJustify::left: break;
    }
    return 0;
}

int shift_for(VerticalJustify justify, int height_px) {
    switch (justify) {
    case VerticalJustify::centre: return -height_px / 2;
    case VerticalJustify::bottom: return -height_px;
    case VerticalJustify::top: break;
    }
    return 0;
}

}  // namespace

void Graphics::out_text_xy(int x, int y, std::string_view text) {
    if (!Impl::start_drawing(*this) || !within_coordinate_limit(x) || !within_coordinate_limit(y)) return;
    Canvas canvas = Impl::canvas(*this);
    const long long width_px = static_cast<long long>(text.size()) * glyph_width_px;
    const long long left = x + shift_for(justify_h_, width_px);
    const int top = y + shift_for(justify_v_, glyph_height_px);
    // Only the characters that reach into the clip box are drawn, however long the text.
    const long long visible_left = canvas.clip_left - canvas.origin_x;
    const long long visible_right = canvas.clip_right - canvas.origin_x;
    const auto colour = static_cast<std::uint8_t>(colour_);
    const auto& font = font_8x8();
    std::size_t first_drawn = text.size();
    std::size_t drawn = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const long long glyph_left = left + static_cast<long long>(at) * glyph_width_px;
        if (glyph_left > visible_right) break;
        if (glyph_left + glyph_width_px <= visible_left) continue;
        first_drawn = std::min(first_drawn, at);
        drawn = at + 1 - first_drawn;
        const Glyph8& glyph = font[static_cast<std::uint8_t>(text[at])];
        for (int row = 0; row < glyph_height_px; ++row) {
            const std::uint8_t bits = glyph[static_cast<std::size_t>(row)];
            for (int column = 0; column < glyph_width_px; ++column) {
                if ((bits & (0x80 >> column)) != 0) {
                    canvas.plot(static_cast<int>(glyph_left) + column, top + row, colour);
                }
            }
        }
    }
    // The sink gets the characters that reach into the clip box, so that no coordinate it is
    // given lies far off the screen.
    if (sink_ != nullptr && drawn > 0) {
        const long long first_left = left + static_cast<long long>(first_drawn) * glyph_width_px;
        sink_->text(static_cast<int>(first_left) + canvas.origin_x, top + canvas.origin_y,
                    text.substr(first_drawn, drawn), colour_, TextFont::glyphs_8x8, Impl::clip_box(canvas));
    }
}

}  // namespace quib
