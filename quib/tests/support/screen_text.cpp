// The characters of the graphics screen's cells recognised from their glyphs.
#include "tests/support/screen_text.h"

#include "platform/font.h"

namespace quib::test {
namespace {

// Packs a cell's pixels into a glyph of one byte per row, then looks for the identical glyph in
// the font to get a character code. Columns and rows count from 1, so column 3, row 2 starts at
// pixel (16, 14).
Glyph14 ink_of_cell(const Screen& screen, int column, int row) {
    Glyph14 ink{};
    for (int y = 0; y < 14; ++y) {
        for (int x = 0; x < 8; ++x) {
            if (screen.pixel(8 * (column - 1) + x, 14 * (row - 1) + y) != 0) {
                // The leftmost pixel is the high bit: x = 0 sets 0x80, x = 7 sets 0x01.
                ink[y] = static_cast<std::uint8_t>(ink[y] | (0x80 >> x));
            }
        }
    }
    return ink;
}

char recognise(const Glyph14& ink) {
    if (ink == Glyph14{}) {
        return ' ';
    }
    const auto& font = font_8x14();
    for (int code = 1; code < 256; ++code) {
        // The lowest code wins when glyphs are alike.
        if (font[code] == ink) {
            return static_cast<char>(code);
        }
    }
    return '?';
}

}  // namespace

std::string cell_text(const Screen& screen, int row, int first_column, int last_column) {
    std::string text;
    for (int column = first_column; column <= last_column; ++column) {
        text.push_back(recognise(ink_of_cell(screen, column, row)));
    }
    // For an all-blank row npos + 1 wraps to 0, so everything is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

int cell_colour(const Screen& screen, int column, int row) {
    for (int y = 0; y < 14; ++y) {
        for (int x = 0; x < 8; ++x) {
            const int colour = screen.pixel(8 * (column - 1) + x, 14 * (row - 1) + y);
            if (colour != 0) {
                return colour;
            }
        }
    }
    return 0;
}

}  // namespace quib::test
