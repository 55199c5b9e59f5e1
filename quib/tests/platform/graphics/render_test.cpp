// The screen rendered through the palette, in graphics and in text mode.
#include <string>

#include "platform/console.h"
#include "platform/font.h"
#include "tests/platform/graphics/pixel_helpers.h"

namespace quib::test {
namespace {

// Renders a Screen into an Image and compares pixels with the default palette, whose entries are
// packed here as 0xRRGGBB, the form the image holds. The palette test pins those entries to
// literal values, so the other tests can name colours by index. Graphics tests write framebuffer
// pixels through the fixture, while text tests start from a plain Screen, which renders as 80 by
// 25 cells of 8×14 pixels.
std::uint32_t rgb_of(int index) {
    const Rgb& colour = default_palette()[static_cast<std::size_t>(index)];
    return (std::uint32_t{colour.r} << 16) | (std::uint32_t{colour.g} << 8) | colour.b;
}

TEST(Palette, HoldsTheSixteenEgaColours) {
    const std::uint32_t expected[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                        0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    for (int index = 0; index < 16; ++index) EXPECT_EQ(rgb_of(index), expected[index]) << "entry " << index;
}

TEST_F(GraphicsTest, RenderShowsTheFramebufferThroughThePalette) {
    screen.pixel(10, 20) = 4;
    screen.pixel(639, 479) = 15;
    Image image = render_screen(screen);
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 480);
    EXPECT_EQ(image.at(10, 20), rgb_of(4));
    EXPECT_EQ(image.at(639, 479), rgb_of(15));
    EXPECT_EQ(image.at(0, 0), rgb_of(0));
}

TEST_F(GraphicsTest, BackgroundColourShowsInPixelsOfIndexZero) {
    screen.pixel(10, 20) = 4;
    // The framebuffer still holds 0 at (0, 0); only the lookup of index 0 changes when rendering.
    // Index 4 must keep its own colour.
    graphics.set_background(1);
    EXPECT_EQ(graphics.background(), 1);
    EXPECT_EQ(screen.background, 1);
    const Image image = render_screen(screen);
    EXPECT_EQ(image.at(0, 0), rgb_of(1));
    EXPECT_EQ(image.at(10, 20), rgb_of(4));
    graphics.init(vga_driver, vga_hi_mode);
    EXPECT_EQ(render_screen(screen).at(0, 0), rgb_of(0)) << "init restores the black background";
}

TEST_F(GraphicsTest, EgaRenderIs350RowsHigh) {
    graphics.init(ega_driver, ega_hi_mode);
    // Row 349 is the last one in this mode.
    screen.pixel(5, 349) = 2;
    const Image image = render_screen(screen);
    EXPECT_EQ(image.height, 350);
    EXPECT_EQ(image.at(5, 349), rgb_of(2));
}

// Columns and rows count from 1. The low four bits of attr are the foreground and the next three
// the background, so 0x4A is colour 10 on 4, and 0xF4 is 4 on 7 rather than on 15.
struct TextCellCase {
    int column = 1;
    int row = 1;
    std::uint8_t ch = 'A';
    std::uint8_t attr = 7;
    int foreground = 7;
    int background = 0;
};

TEST(TextModeRender, ShowsEachCellsGlyphInItsColours) {
    const TextCellCase rows[] = {
        {1, 1, 'A', 0x0E, 14, 0},
        {80, 25, 0xC9, 0x1F, 15, 1},
        {40, 12, 0xEC, 0x4A, 10, 4},
        {7, 3, 'g', 0xF4, 4, 7},  // the blink bit is ignored
    };
    Screen screen;
    // A visible cursor would paint over the last two rows of its cell and disturb the glyph
    // comparison.
    screen.cursor_visible = false;
    for (const TextCellCase& row : rows) screen.cell(row.column, row.row) = TextCell{row.ch, row.attr};
    const Image image = render_screen(screen);
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 350);
    for (const TextCellCase& row : rows) {
        SCOPED_TRACE("cell (" + std::to_string(row.column) + ", " + std::to_string(row.row) + ")");
        const Glyph14& glyph = font_8x14()[row.ch];
        for (int y = 0; y < 14; ++y) {
            for (int x = 0; x < 8; ++x) {
                const int index = (glyph[y] & (0x80 >> x)) != 0 ? row.foreground : row.background;
                // Cell (80, 25) starts at pixel (632, 336) and ends at (639, 349), the image's
                // last pixel.
                ASSERT_EQ(image.at(8 * (row.column - 1) + x, 14 * (row.row - 1) + y), rgb_of(index)) << x << ", " << y;
            }
        }
    }
}

TEST(TextModeRender, ShowsWhatTheConsoleWrote) {
    Screen screen;
    Console console(screen);
    console.set_text_colour(11);
    console.go_to(30, 10);
    // 0xDB is the full block, so a pixel inside the cell shows the text colour whichever one is
    // sampled.
    console.write("\xDB");
    const Image image = render_screen(screen);
    // Column 30, row 10 starts at (232, 126), so this samples (235, 131). The next line samples
    // the cell to its left, which must stay untouched.
    EXPECT_EQ(image.at(8 * 29 + 3, 14 * 9 + 5), rgb_of(11));
    EXPECT_EQ(image.at(8 * 28 + 3, 14 * 9 + 5), rgb_of(0));
}

TEST(TextModeRender, CursorIsAnUnderlineInTheLastTwoRowsOfItsCell) {
    Screen screen;
    screen.cursor_column = 3;
    screen.cursor_row = 2;
    // The cursor takes the foreground of the cell beneath it, here 12. No character is written, so
    // the other rows show the background 0.
    screen.cell(3, 2).attr = 0x0C;
    const Image shown = render_screen(screen);
    screen.cursor_visible = false;
    const Image hidden = render_screen(screen);
    for (int y = 0; y < 14; ++y) {
        for (int x = 0; x < 8; ++x) {
            const int px = 16 + x, py = 14 + y;
            EXPECT_EQ(shown.at(px, py), y >= 12 ? rgb_of(12) : rgb_of(0)) << x << ", " << y;
            EXPECT_EQ(hidden.at(px, py), rgb_of(0)) << x << ", " << y;
        }
    }
}

}  // namespace
}  // namespace quib::test
