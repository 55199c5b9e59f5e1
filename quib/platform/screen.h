// The screen the program draws on: its sizes, palette, text cells and framebuffer.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace quib {

inline constexpr int screen_width_px = 640;
inline constexpr int vga_height_px = 480;
inline constexpr int ega_height_px = 350;
inline constexpr int text_columns = 80;
inline constexpr int text_rows = 25;
// Character cells of the 8×14 font, in the text mode and on the graphics screen alike.
inline constexpr int cell_width_px = 8;
inline constexpr int cell_height_px = 14;
// The text-mode screen is shown with the 8×14 font: 80×25 cells of 8×14 pixels.
inline constexpr int text_mode_height_px = text_rows * cell_height_px;

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The sixteen colours of the EGA/VGA default palette, indexed 0 to 15.
const std::array<Rgb, 16>& default_palette();

struct TextCell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = 7;  // low nibble foreground, high nibble background
};

// Everything the monitor could show: the graphics framebuffer of palette indices and the
// 80×25 character screen of the text mode. Which one is visible is `graphics_active`.
struct Screen {
    bool graphics_active = false;
    int height_px = vga_height_px;
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(screen_width_px * vga_height_px, 0);
    // Palette index whose colour pixels of index 0 take (the graphics background colour).
    std::uint8_t background = 0;

    std::array<TextCell, text_columns * text_rows> text{};
    int cursor_column = 1;  // text-mode hardware cursor, 1-based
    int cursor_row = 1;
    bool cursor_visible = true;

    std::uint8_t& pixel(int x, int y) { return pixels[static_cast<std::size_t>(y) * screen_width_px + x]; }
    std::uint8_t pixel(int x, int y) const { return pixels[static_cast<std::size_t>(y) * screen_width_px + x]; }
    TextCell& cell(int column, int row) {
        return text[static_cast<std::size_t>(row - 1) * text_columns + (column - 1)];
    }
    const TextCell& cell(int column, int row) const {
        return text[static_cast<std::size_t>(row - 1) * text_columns + (column - 1)];
    }
};

// An RGB picture of what the monitor shows, 0xRRGGBB per pixel, row-major.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;
    std::uint32_t at(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
};

// Renders the visible screen: the framebuffer through the palette in graphics mode, the
// character screen with the 8×14 font in text mode. Both backends show exactly this picture.
Image render_screen(const Screen& screen);

}  // namespace quib
