// The text console: colours, control characters, windows, scrolling, bad positions.
#include <string>

#include "platform/console.h"
#include "platform/font.h"
#include "tests/platform/graphics/pixel_helpers.h"

namespace quib::test {
namespace {

// Writes through the console and reads the outcome from the screen it shares with the graphics
// driver: character cells in text mode, pixels in graphics mode. Switching modes through the
// driver therefore also changes the rows, window and cursor that the console reports. Positions
// count from 1; the console's own column and row are relative to its window, while screen cells,
// the screen's cursor and put_char are absolute. Most cases set a window, write, and then check
// both the inside and the surroundings.
class ConsoleTest : public ::testing::Test {
protected:
    // Both ends are included and blanks are kept, so columns 11 to 20 always give ten characters
    // to compare.
    std::string text_row(int row, int from = 1, int to = text_columns) const {
        std::string text;
        for (int column = from; column <= to; ++column) text += static_cast<char>(screen.cell(column, row).ch);
        return text;
    }

    // Declared before its two users because members are built in this order and destroyed in
    // reverse.
    Screen screen;
    Graphics graphics{screen};
    Console console{screen};
};

TEST_F(ConsoleTest, TextModeWritesCharactersWithTheTextColour) {
    console.set_text_colour(14);
    console.go_to(5, 3);
    console.write("Hi");
    EXPECT_EQ(screen.cell(5, 3).ch, 'H');
    EXPECT_EQ(screen.cell(6, 3).ch, 'i');
    EXPECT_EQ(screen.cell(5, 3).attr, 14);
    // The colour goes with the characters written; the next cell keeps attribute 7.
    EXPECT_EQ(screen.cell(7, 3).attr, 7);
    EXPECT_EQ(console.column(), 7);
    EXPECT_EQ(console.row(), 3);
    EXPECT_EQ(screen.cursor_column, 7);
    EXPECT_EQ(screen.cursor_row, 3);
}

struct ControlCase {
    const char* name = "";
    const char* text = "";
    int column = 1;  // where the cursor ends, relative to the window (11, 5)–(20, 8)
    int row = 1;
    const char* first_row = "";  // the window's first and second rows afterwards
    const char* second_row = "";
};

TEST_F(ConsoleTest, ControlCharactersAndWrappingInAWindow) {
    // In "ab\ncd" the cursor stands at column 3 after b, the line feed changes only the row, and c
    // and d land in columns 3 and 4, leaving it at 5. A character in column 10 wraps at once, so
    // exactly ten characters already end at column 1 of row 2.
    const ControlCase rows[] = {
        {"plain", "abc", 4, 1, "abc       ", "          "},
        {"carriage return", "abc\rX", 2, 1, "Xbc       ", "          "},
        {"line feed keeps the column", "ab\ncd", 5, 2, "ab        ", "  cd      "},
        {"both", "ab\r\ncd", 3, 2, "ab        ", "cd        "},
        {"backspace", "abc\b\bX", 3, 1, "aXc       ", "          "},
        {"backspace stops at the edge", "\b\bX", 2, 1, "X         ", "          "},
        {"bell is ignored", "a\ab", 3, 1, "ab        ", "          "},
        {"wrap at the right edge", "0123456789AB", 3, 2, "0123456789", "AB        "},
        {"exactly full row", "0123456789", 1, 2, "0123456789", "          "},
    };
    for (const ControlCase& row : rows) {
        SCOPED_TRACE(row.name);
        // Clears the previous case's text and restores the full window. The write below has no
        // go_to before it, so it relies on set_window putting the cursor at the window's top left.
        console.set_text_mode(text_mode_colour_80x25);
        console.set_window(11, 5, 20, 8);
        console.write(row.text);
        EXPECT_EQ(console.column(), row.column);
        EXPECT_EQ(console.row(), row.row);
        EXPECT_EQ(text_row(5, 11, 20), row.first_row);
        EXPECT_EQ(text_row(6, 11, 20), row.second_row);
        EXPECT_EQ(text_row(5, 1, 10), std::string(10, ' ')) << "left of the window";
        EXPECT_EQ(text_row(5, 21, 30), std::string(10, ' ')) << "right of the window";
    }
}

TEST_F(ConsoleTest, TextWindowScrollsAtItsBottom) {
    // The stars stand in the window's columns, directly above and below it, where a scroll of one
    // row too many would move or erase them.
    screen.cell(15, 2).ch = '*';
    screen.cell(15, 6).ch = '*';
    console.set_window(11, 3, 20, 5);
    console.set_text_colour(2);
    // The window has three rows, so the third line feed, issued on its last row, pushes "one" out
    // and the cursor stays on row 3.
    console.write("one\r\ntwo\r\nthree\r\nfour");
    EXPECT_EQ(text_row(3, 11, 20), "two       ");
    EXPECT_EQ(text_row(4, 11, 20), "three     ");
    EXPECT_EQ(text_row(5, 11, 20), "four      ");
    // Column 15 is just past "four", which fills 11 to 14: the row opened by the scroll has
    // attribute 7, not the text colour 2.
    EXPECT_EQ(screen.cell(15, 5).attr, 7) << "the new row is blank";
    EXPECT_EQ(screen.cell(11, 5).attr, 2);
    EXPECT_EQ(screen.cell(15, 2).ch, '*') << "above the window";
    EXPECT_EQ(screen.cell(15, 6).ch, '*') << "below the window";
    EXPECT_EQ(console.row(), 3);
}

TEST_F(ConsoleTest, ClearScreenBlanksOnlyTheWindow) {
    for (auto& cell : screen.text) cell = TextCell{'x', 0x1E};
    console.set_window(2, 2, 3, 3);
    // Moves the cursor away from the top left, so that the check for column 1 shows clearing
    // brought it back.
    console.go_to(2, 2);
    console.clear_screen();
    EXPECT_EQ(screen.cell(2, 2).ch, ' ');
    EXPECT_EQ(screen.cell(3, 3).attr, 7);
    EXPECT_EQ(screen.cell(4, 3).ch, 'x');
    EXPECT_EQ(screen.cell(1, 1).attr, 0x1E);
    EXPECT_EQ(console.column(), 1);
    // Column 1 of a window whose left edge is 2 is screen column 2.
    EXPECT_EQ(screen.cursor_column, 2);
    EXPECT_EQ(screen.cursor_row, 2);
}

TEST_F(ConsoleTest, BadWindowsAndPositionsAreIgnored) {
    console.set_window(11, 5, 20, 8);
    console.go_to(3, 2);
    // One fault each: left edge below 1, right edge beyond 80, bottom beyond 25, left edge past
    // the right.
    for (const auto& [left, top, right, bottom] :
         {std::array{0, 1, 10, 10}, std::array{1, 1, 81, 10}, std::array{1, 1, 10, 26}, std::array{10, 1, 9, 10}}) {
        console.set_window(left, top, right, bottom);
    }
    // The window is 10 wide and 4 high, so column 11 and row 5 are one step too far.
    for (const auto& [column, row] : {std::array{0, 1}, std::array{11, 1}, std::array{1, 5}})
        console.go_to(column, row);
    EXPECT_EQ(console.column(), 3);
    EXPECT_EQ(console.row(), 2);
    console.write("Z");
    // The first window still applies: 11 + 3 − 1 = 13 and 5 + 2 − 1 = 6.
    EXPECT_EQ(screen.cell(13, 6).ch, 'Z');
}

TEST_F(ConsoleTest, PutCharFillsACellWithoutMovingOrScrolling) {
    console.set_window(11, 5, 20, 8);
    console.go_to(3, 2);
    console.set_text_colour(12);
    // The bottom right cell is where an ordinary write would wrap and scroll; then 0xBC would show
    // up in row 24.
    console.put_char(80, 25, 0xBC);
    console.put_char(1, 1, 0xC9);
    console.put_char(81, 1, 'x');
    console.put_char(1, 26, 'x');
    console.put_char(0, 0, 'x');
    EXPECT_EQ(screen.cell(80, 25).ch, 0xBC);
    EXPECT_EQ(screen.cell(80, 25).attr, 12);
    EXPECT_EQ(screen.cell(1, 1).ch, 0xC9) << "absolute, not within the window";
    EXPECT_EQ(text_row(24), std::string(80, ' ')) << "nothing scrolled";
    EXPECT_EQ(console.column(), 3);
    EXPECT_EQ(console.row(), 2);

    graphics.init(vga_driver, vga_hi_mode);
    // Cells are 8 by 14 pixels, so this one covers x 632–639 and y 462–475. After a scroll its
    // bottom would lie at y 461.
    console.put_char(80, 34, 0xDB);
    EXPECT_EQ(screen.pixel(639, 475), 12) << "the last cell of the graphics screen";
    EXPECT_EQ(screen.pixel(639, 461), 0) << "nothing scrolled";
}

struct RowsCase {
    const char* name = "";
    int driver = 0;
    int mode = 0;
    int rows = 0;
};

// Rows are the whole 14-pixel cells that fit: 480 / 14 gives 34 with 4 pixels left over, 350 / 14
// gives exactly 25.
TEST_F(ConsoleTest, RowsAndTheWindowFollowTheScreen) {
    const RowsCase rows[] = {{"VGA", vga_driver, vga_hi_mode, 34}, {"EGA", ega_driver, ega_hi_mode, 25}};
    EXPECT_EQ(console.rows(), 25);
    for (const RowsCase& row : rows) {
        SCOPED_TRACE(row.name);
        // A small window with the cursor off its corner, so that leftovers show: column 80 would
        // be refused in a window six columns wide.
        console.set_window(5, 5, 10, 10);
        console.go_to(2, 2);
        graphics.init(row.driver, row.mode);
        EXPECT_EQ(console.rows(), row.rows);
        EXPECT_EQ(console.column(), 1) << "the window covers the whole graphics screen";
        console.go_to(80, row.rows);
        EXPECT_EQ(console.column(), 80);
        console.write_char(0xDB);
        // Writing in the last cell wraps and scrolls. With 34 rows the block's bottom pixel leaves
        // y 475 and arrives at y 461 in colour 7.
        EXPECT_EQ(screen.pixel(639, 14 * row.rows - 1), 0) << "the full block scrolled up one row";
        EXPECT_EQ(screen.pixel(639, 14 * row.rows - 15), 7);
        graphics.close();
        EXPECT_EQ(console.rows(), 25);
        console.write("T");
        EXPECT_EQ(screen.cell(1, 1).ch, 'T') << "back on the whole text screen";
    }
}

TEST_F(ConsoleTest, TextModeIsRememberedWhileGraphicsAreOn) {
    graphics.init(vga_driver, vga_hi_mode);
    // While graphics are on, the mode is recorded without leaving graphics, and the row count
    // still comes from the graphics screen.
    console.set_text_mode(text_mode_font8x8);
    EXPECT_TRUE(screen.graphics_active);
    EXPECT_EQ(console.text_mode(), text_mode_font8x8);
    EXPECT_EQ(console.rows(), 34);
    graphics.close();
    console.set_text_mode(text_mode_colour_80x25);
    EXPECT_EQ(console.text_mode(), text_mode_colour_80x25);
    EXPECT_EQ(console.rows(), 25);
}

TEST_F(ConsoleTest, SettingTheTextModeClearsTheTextScreen) {
    console.write("left over");
    console.set_window(3, 3, 9, 9);
    console.set_text_mode(text_mode_colour_80x25);
    // Nine columns hold exactly the "left over" written above.
    EXPECT_EQ(text_row(1, 1, 9), "         ");
    console.write("x");
    EXPECT_EQ(screen.cell(1, 1).ch, 'x') << "the window is the whole screen again";
}

TEST_F(ConsoleTest, GraphicsWindowScrollsItsPixelsAndClearsTheLastRow) {
    graphics.init(vga_driver, vga_hi_mode);
    screen.pixel(0, 0) = 9;     // outside the window, left
    screen.pixel(100, 20) = 9;  // outside, above
    // Covers x 80–159 and y 28–55, which leaves both pixels set above outside it.
    console.set_window(11, 3, 20, 4);
    screen.pixel(85, 50) = 9;  // in the window's second row (y 42–55)
    console.go_to(1, 2);
    // A line feed on the window's last row scrolls by one cell height, taking the pixel from y 50
    // to y 36.
    console.write("\n");
    EXPECT_EQ(screen.pixel(85, 36), 9) << "moved up 14 rows";
    EXPECT_EQ(screen.pixel(85, 50), 0) << "the last row is cleared";
    EXPECT_EQ(screen.pixel(0, 0), 9);
    EXPECT_EQ(screen.pixel(100, 20), 9);
}

TEST_F(ConsoleTest, GraphicsClearScreenPaintsTheWindowInColourZero) {
    graphics.init(vga_driver, vga_hi_mode);
    // Painted white first, since clearing to colour zero would not show on a blank screen.
    graphics.bar(0, 0, 639, 479);
    console.set_window(2, 2, 3, 3);
    console.clear_screen();
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 40; ++x) {
            // Columns and rows 2 to 3 in pixels: x from 8 to 23, y from 14 to 41.
            const bool inside = x >= 8 && x < 24 && y >= 14 && y < 42;
            ASSERT_EQ(screen.pixel(x, y), inside ? 0 : 15) << "at (" << x << ", " << y << ")";
        }
    }
}

}  // namespace
}  // namespace quib::test
