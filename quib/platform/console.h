// The text console over text mode and graphics: window, cursor, colours, writing, scrolling.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/screen.h"

namespace quib {

class DrawingSink;

inline constexpr int text_mode_colour_80x25 = 3;
inline constexpr int text_mode_font8x8 = 259;  // 80 columns with the 8×8 font

// The text console. In text mode it writes the 80×25 character screen; while graphics are
// on it draws characters into the framebuffer in cells of 8×14 pixels (column c, row r
// from 1 cover x 8(c−1)…8c−1, y 14(r−1)…14r−1), glyph in the text colour on colour 0.
class Console {
public:
    explicit Console(Screen& screen);

    void set_text_mode(int mode);
    int text_mode() const;

    // Clears the text window and puts the cursor at its top left.
    void clear_screen();
    // Absolute cell corners, 1-based and inclusive; positions below are relative to it.
    void set_window(int left, int top, int right, int bottom);
    void go_to(int column, int row);
    int column() const;
    int row() const;
    void set_text_colour(int colour);
    int text_colour() const;
    // Writes code page 437 characters at the cursor and advances it; CR returns to the
    // window's first column, LF moves down (scrolling the window at its bottom), BS moves
    // back one column, BEL is ignored; wraps at the window's right edge.
    void write(std::string_view text);
    void write_char(std::uint8_t ch);
    // Puts one character into the cell at an absolute column and row in the text colour;
    // the cursor does not move and nothing scrolls (for frames reaching the last cell).
    void put_char(int column, int row, std::uint8_t ch);
    // Rows of cells on the graphics screen: 34 on VGA, 25 on EGA and in text mode.
    int rows() const;
    // Where the cells drawn on the graphics screen are told as text as well; null for nowhere.
    void set_sink(DrawingSink* sink);

private:
    // The window and cursor belong to the screen they were set on: when graphics are switched
    // on or off (or change height) the window becomes that whole screen, cursor at the top left.
    void follow_screen();
    bool on_current_screen() const;
    int window_width() const;
    int window_height() const;
    void line_feed();
    void scroll_window();
    void blank_row(int row);
    void draw_cell(int column, int row, std::uint8_t ch);
    void show_cursor();

    Screen& screen_;
    bool window_on_graphics_ = false;
    int window_screen_height_px_ = text_mode_height_px;
    int mode_ = text_mode_colour_80x25;
    int left_ = 1;
    int top_ = 1;
    int right_ = text_columns;
    int bottom_ = text_rows;
    int column_ = 1;
    int row_ = 1;
    int colour_ = 7;
    DrawingSink* sink_ = nullptr;
};

}  // namespace quib
