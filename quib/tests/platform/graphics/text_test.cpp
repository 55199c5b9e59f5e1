// Text in the 8×8 font and its justification, and the console's cells on graphics.
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/font.h"
#include "tests/platform/graphics/pixel_helpers.h"

namespace quib::test {
namespace {

// True when the 8×8 glyph of `ch` is drawn with its top left at (left, top) in `colour` and
// the cell's other pixels hold `unset`.
::testing::AssertionResult glyph8_at(const Screen& screen, int left, int top, std::uint8_t ch, int colour, int unset) {
    // The unsigned type of `ch` matters here: a code above 127, such as 0xEC, indexes the font
    // directly instead of turning into a negative index.
    const Glyph8& glyph = font_8x8()[ch];
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Bit 0x80 of a glyph row is its leftmost pixel, so x = 0 tests 0x80 and x = 7 tests
            // 0x01. Both set and clear bits are compared, which makes a stray pixel inside the
            // cell fail as surely as a missing one.
            const int expected = (glyph[y] & (0x80 >> x)) != 0 ? colour : unset;
            if (screen.pixel(left + x, top + y) != expected) {
                return ::testing::AssertionFailure()
                       << "pixel (" << left + x << ", " << top + y << ") is " << int(screen.pixel(left + x, top + y))
                       << ", expected " << expected;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

TEST_F(GraphicsTest, OutTextDrawsTheEightByEightGlyphsSideBySide) {
    graphics.set_color(14);
    // The hex escape ends at `|` because that is not a hex digit; a digit or a letter from a to f
    // there would be read as part of the escape.
    graphics.out_text_xy(100, 60, "Q\xEC|");
    EXPECT_TRUE(glyph8_at(screen, 100, 60, 'Q', 14, 0));
    EXPECT_TRUE(glyph8_at(screen, 108, 60, 0xEC, 14, 0));
    EXPECT_TRUE(glyph8_at(screen, 116, 60, '|', 14, 0));
    // The glyph checks look at three 8-pixel cells, x from 100 to 123 and y from 60 to 67. This
    // pass over the lit pixels catches anything drawn beyond them.
    for (const auto& [x, y] : lit_pixels(screen)) {
        EXPECT_TRUE(x >= 100 && x < 124 && y >= 60 && y < 68) << "(" << x << ", " << y << ")";
    }
}

TEST_F(GraphicsTest, OutTextLeavesTheBackgroundAlone) {
    graphics.set_fill_style(FillPattern::solid, 1);
    // The bar covers the whole text cell, so the unset pixels of the glyph must still hold 1
    // afterwards. Text that painted its own background would leave 0 there and fail.
    graphics.bar(0, 0, 200, 100);
    graphics.out_text_xy(100, 60, "W");
    EXPECT_TRUE(glyph8_at(screen, 100, 60, 'W', 15, 1));
}

// One pair of justifications, with the offset it should give the text's top left corner.
struct JustifyCase {
    HorizontalJustify horizontal = HorizontalJustify::left;
    VerticalJustify vertical = VerticalJustify::top;
    int dx = 0;  // where the text's top left lands, from the reference point
    int dy = 0;
};

TEST_F(GraphicsTest, JustificationMovesTheTextAroundThePoint) {
    const std::string_view text = "Abc";  // 24 pixels wide
    // Three characters of 8 pixels make 24, so centring moves the text left by 12 and right
    // justification by 24. The height is 8, which gives -4 for the vertical centre and -8 for
    // bottom.
    const JustifyCase rows[] = {
        {HorizontalJustify::left, VerticalJustify::top, 0, 0},
        {HorizontalJustify::centre, VerticalJustify::top, -12, 0},
        {HorizontalJustify::right, VerticalJustify::top, -24, 0},
        {HorizontalJustify::left, VerticalJustify::centre, 0, -4},
        {HorizontalJustify::left, VerticalJustify::bottom, 0, -8},
        {HorizontalJustify::centre, VerticalJustify::centre, -12, -4},
        {HorizontalJustify::right, VerticalJustify::bottom, -24, -8},
    };
    for (const JustifyCase& row : rows) {
        SCOPED_TRACE("justify " + std::to_string(static_cast<int>(row.horizontal)) + "/" +
                     std::to_string(static_cast<int>(row.vertical)));
        // The positions overlap from row to row, and `glyph8_at` wants 0 in the unset pixels, so
        // text left from the row before would make the next one fail.
        graphics.clear_device();
        graphics.set_text_justify(row.horizontal, row.vertical);
        graphics.out_text_xy(300, 200, text);
        for (std::size_t at = 0; at < text.size(); ++at) {
            // With right justification, 'c' starts at 300 - 24 + 16 = 292 and ends at 299, so the
            // text stops one pixel short of the reference point.
            EXPECT_TRUE(glyph8_at(screen, 300 + row.dx + 8 * static_cast<int>(at), 200 + row.dy,
                                  static_cast<std::uint8_t>(text[at]), 15, 0));
        }
    }
}

// Puts a console on the screen that the base fixture's graphics draws on, so both write the same
// pixels. The base is constructed first, which means `screen` exists by the time `console` is
// bound to it.
class ConsoleOnGraphicsTest : public GraphicsTest {
protected:
    Console console{screen};
};

// True when cell (column, row) of the graphics screen shows `ch` in `colour` on colour 0.
::testing::AssertionResult cell_shows(const Screen& screen, int column, int row, std::uint8_t ch, int colour) {
    const Glyph14& glyph = font_8x14()[ch];
    // Cells count from 1, so cell (41, 17) has its top left pixel at (320, 224).
    const int left = 8 * (column - 1);
    const int top = 14 * (row - 1);
    for (int y = 0; y < 14; ++y) {
        for (int x = 0; x < 8; ++x) {
            const int expected = (glyph[y] & (0x80 >> x)) != 0 ? colour : 0;
            if (screen.pixel(left + x, top + y) != expected) {
                return ::testing::AssertionFailure()
                       << "cell (" << column << ", " << row << ") pixel (" << left + x << ", " << top + y << ") is "
                       << int(screen.pixel(left + x, top + y));
            }
        }
    }
    return ::testing::AssertionSuccess();
}

struct CellCase {
    int column = 1;
    int row = 1;
    std::uint8_t ch = 'A';
    int colour = 15;
};

TEST_F(ConsoleOnGraphicsTest, CharactersPaintWholeEightByFourteenCells) {
    const CellCase rows[] = {{1, 1, 'A', 15},   {2, 1, 'g', 14},  {80, 1, 0xDB, 9},
                             {1, 34, 0xEC, 12}, {79, 34, '#', 2}, {41, 17, 0xBA, 3}};
    graphics.set_fill_style(FillPattern::solid, 5);
    // Filling the screen with 5 first shows whether a character paints its background: a cell that
    // left its unset pixels alone would show 5 where `cell_shows` wants 0.
    graphics.bar(0, 0, 639, 479);
    for (const CellCase& row : rows) {
        SCOPED_TRACE("cell (" + std::to_string(row.column) + ", " + std::to_string(row.row) + ")");
        console.set_text_colour(row.colour);
        console.go_to(row.column, row.row);
        console.write_char(row.ch);
        EXPECT_TRUE(cell_shows(screen, row.column, row.row, row.ch, row.colour));
    }
    // Cells (1, 1) and (2, 1) cover x from 0 to 15, so pixel 16 belongs to a cell that no row
    // writes.
    EXPECT_EQ(screen.pixel(16, 0), 5) << "the cell beside is untouched";
    EXPECT_EQ(screen.pixel(0, 14), 5) << "the cell below is untouched";
    // 34 lines of 14 pixels end at 475, which leaves the last four of the 480 pixel rows outside
    // the cells.
    EXPECT_EQ(screen.pixel(0, 476), 5) << "the rows below the last cell row are untouched";
}

}  // namespace
}  // namespace quib::test
