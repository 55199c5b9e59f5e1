// The screen rendered as a picture: graphics in the palette, or the text screen in its font.
#include "platform/screen.h"

#include "platform/font.h"
#include "platform/raster.h"

namespace quib {

namespace {

// The hardware cursor is an underline over the last two rows of its cell.
constexpr int cursor_first_row = 12;

// The result is 0xRRGGBB, so {0xAA, 0x55, 0x00} becomes 0xAA5500.
std::uint32_t packed(const Rgb& colour) {
    return (static_cast<std::uint32_t>(colour.r) << 16) | (static_cast<std::uint32_t>(colour.g) << 8) | colour.b;
}

// Translates the framebuffer index by index through a table of 16 packed colours. The pixel vector
// must hold at least width times height entries, since the loop reads it without a bounds check.
Image render_graphics(const Screen& screen) {
    const auto& palette = default_palette();
    Image image;
    image.width = screen_width_px;
    image.height = framebuffer_rows(screen);
    image.rgb.resize(static_cast<std::size_t>(image.width) * image.height);
    std::array<std::uint32_t, 16> shown{};
    for (std::size_t index = 0; index < shown.size(); ++index) shown[index] = packed(palette[index]);
    // This has to follow the loop, which would otherwise put palette entry 0 back. With background
    // 1, pixels of index 0 come out as 0x0000AA, while pixels of index 1 keep that same colour.
    shown[0] = packed(palette[screen.background & 0x0F]);
    // The mask keeps the index inside the 16-entry table whatever the byte holds.
    for (std::size_t at = 0; at < image.rgb.size(); ++at) image.rgb[at] = shown[screen.pixels[at] & 0x0F];
    return image;
}

// Paints each cell completely, background included, so no pixel depends on the image's initial
// fill. The size is fixed at 640 by 350, regardless of the screen's height_px.
Image render_text(const Screen& screen) {
    const auto& palette = default_palette();
    const auto& font = font_8x14();
    Image image;
    image.width = screen_width_px;
    image.height = text_mode_height_px;
    image.rgb.resize(static_cast<std::size_t>(image.width) * image.height);
    const bool cursor_on_screen = screen.cursor_visible && screen.cursor_column >= 1 &&
                                  screen.cursor_column <= text_columns && screen.cursor_row >= 1 &&
                                  screen.cursor_row <= text_rows;
    for (int row = 1; row <= text_rows; ++row) {
        for (int column = 1; column <= text_columns; ++column) {
            const TextCell& cell = screen.cell(column, row);
            const std::uint32_t foreground = packed(palette[cell.attr & 0x0F]);
            // Only three bits choose the background, so 0x1E and 0x9E both give foreground 14 on
            // background 1.
            const std::uint32_t background = packed(palette[(cell.attr >> 4) & 0x07]);
            const bool has_cursor = cursor_on_screen && column == screen.cursor_column && row == screen.cursor_row;
            const Glyph14& glyph = font[cell.ch];
            for (int y = 0; y < cell_height_px; ++y) {
                const bool underline = has_cursor && y >= cursor_first_row;
                // Under the cursor the glyph's own row is replaced, not merged, so rows 12 and 13
                // are solid in the cell's foreground colour.
                const int bits = underline ? 0xFF : glyph[static_cast<std::size_t>(y)];
                // Cells count from 1 and pixels from 0: row 2, column 3, y 0 starts at 14 * 640 +
                // 16 = 8976.
                std::uint32_t* out = &image.rgb[static_cast<std::size_t>((row - 1) * cell_height_px + y) * image.width +
                                                static_cast<std::size_t>((column - 1) * cell_width_px)];
                for (int x = 0; x < cell_width_px; ++x) out[x] = (bits & (0x80 >> x)) != 0 ? foreground : background;
            }
        }
    }
    return image;
}

}  // namespace

// The order is part of the contract, because framebuffer pixels and text attributes are used as
// indices into it. The array is static, so the reference stays valid.
const std::array<Rgb, 16>& default_palette() {
    static constexpr std::array<Rgb, 16> palette = {{
        {0x00, 0x00, 0x00},
        {0x00, 0x00, 0xAA},
        {0x00, 0xAA, 0x00},
        {0x00, 0xAA, 0xAA},
        {0xAA, 0x00, 0x00},
        {0xAA, 0x00, 0xAA},
        {0xAA, 0x55, 0x00},
        {0xAA, 0xAA, 0xAA},
        {0x55, 0x55, 0x55},
        {0x55, 0x55, 0xFF},
        {0x55, 0xFF, 0x55},
        {0x55, 0xFF, 0xFF},
        {0xFF, 0x55, 0x55},
        {0xFF, 0x55, 0xFF},
        {0xFF, 0xFF, 0x55},
        {0xFF, 0xFF, 0xFF},
    }};
    return palette;
}

// The two modes can give pictures of different heights, so callers must take the size from the
// image returned.
Image render_screen(const Screen& screen) {
    return screen.graphics_active ? render_graphics(screen) : render_text(screen);
}

}  // namespace quib
