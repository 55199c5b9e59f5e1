// The text console: the 80×25 text screen, or characters drawn in 8×14 cells over graphics.
#include "platform/console.h"

#include <algorithm>
#include <cstring>

#include "platform/drawing_sink.h"
#include "platform/font.h"
#include "platform/raster.h"

namespace quib {

namespace {

constexpr std::uint8_t carriage_return = '\r';
constexpr std::uint8_t line_feed_char = '\n';
constexpr std::uint8_t backspace = '\b';
constexpr std::uint8_t bell = '\a';
// Cleared text cells get colour 7, whatever text colour is set at the time.
constexpr TextCell blank_cell{' ', 7};

// In text mode the fixed height stands in for height_px, so a change of height_px alone does not
// count as a new screen there.
int screen_layout_height_px(const Screen& screen) {
    return screen.graphics_active ? screen.height_px : text_mode_height_px;
}

}  // namespace

Console::Console(Screen& screen) : screen_(screen) {
    // In text mode the default members already match and this returns at once; it changes the
    // window only when graphics are already on.
    follow_screen();
}

bool Console::on_current_screen() const {
    // The height is compared as well as the mode, so going from one graphics height to another
    // also resets the window.
    return window_on_graphics_ == screen_.graphics_active &&
           window_screen_height_px_ == screen_layout_height_px(screen_);
}

void Console::follow_screen() {
    if (on_current_screen()) return;
    // The new screen is recorded first; after that, further calls return early until the screen
    // changes again. Methods that write or move the cursor call this before they use the window.
    window_on_graphics_ = screen_.graphics_active;
    window_screen_height_px_ = screen_layout_height_px(screen_);
    left_ = 1;
    top_ = 1;
    right_ = text_columns;
    bottom_ = rows();
    column_ = 1;
    row_ = 1;
    show_cursor();
}

int Console::rows() const {
    // A partial row is dropped: 480 / 14 gives 34 rows and leaves 4 pixel lines over, while 350 /
    // 14 gives exactly 25.
    return screen_.graphics_active ? screen_.height_px / cell_height_px : text_rows;
}

int Console::window_width() const {
    return right_ - left_ + 1;
}

int Console::window_height() const {
    return bottom_ - top_ + 1;
}

void Console::set_text_mode(int mode) {
    follow_screen();
    mode_ = mode;
    // The program picks the text mode before it starts graphics; it takes effect when they end.
    if (screen_.graphics_active) return;
    // Clears the whole text screen, not just the window, and then makes the window that whole
    // screen.
    screen_.text.fill(blank_cell);
    left_ = 1;
    top_ = 1;
    right_ = text_columns;
    bottom_ = text_rows;
    column_ = 1;
    row_ = 1;
    show_cursor();
}

int Console::text_mode() const {
    return mode_;
}

void Console::clear_screen() {
    follow_screen();
    // Rows are absolute here, and blank_row keeps to the window's columns, so text outside the
    // window stays.
    for (int row = top_; row <= bottom_; ++row) blank_row(row);
    column_ = 1;
    row_ = 1;
    show_cursor();
}

void Console::set_window(int left, int top, int right, int bottom) {
    follow_screen();
    // A window off the screen or inside out is ignored, as the BIOS console did.
    if (left < 1 || top < 1 || right > text_columns || bottom > rows() || left > right || top > bottom) return;
    left_ = left;
    top_ = top;
    right_ = right;
    bottom_ = bottom;
    column_ = 1;
    row_ = 1;
    show_cursor();
}

void Console::go_to(int column, int row) {
    follow_screen();
    // A position outside the window leaves the cursor where it was. In a window from column 10 to
    // 20, which is 11 wide, column 12 is ignored.
    if (column < 1 || row < 1 || column > window_width() || row > window_height()) return;
    column_ = column;
    row_ = row;
    show_cursor();
}

int Console::column() const {
    // A const method cannot call follow_screen, so after a screen change it answers with the 1
    // that follow_screen would set.
    return on_current_screen() ? column_ : 1;
}

int Console::row() const {
    return on_current_screen() ? row_ : 1;
}

void Console::set_text_colour(int colour) {
    // Keeps the low four bits, so 23 becomes 7.
    colour_ = colour & 0x0F;
}

int Console::text_colour() const {
    return colour_;
}

void Console::write(std::string_view text) {
    // The cast keeps characters above 127 from turning negative, as they serve as an index into
    // the font.
    for (char ch : text) write_char(static_cast<std::uint8_t>(ch));
}

void Console::write_char(std::uint8_t ch) {
    follow_screen();
    switch (ch) {
    case carriage_return: column_ = 1; break;
    case line_feed_char: line_feed(); break;
    case backspace:
        if (column_ > 1) --column_;
        break;
    case bell: break;
    default:
        draw_cell(left_ + column_ - 1, top_ + row_ - 1, ch);
        // The wrap happens as soon as the last column is filled, so a character in the window's
        // bottom right cell scrolls the window at once.
        if (++column_ > window_width()) {
            column_ = 1;
            line_feed();
        }
        break;
    }
    show_cursor();
}

void Console::put_char(int column, int row, std::uint8_t ch) {
    follow_screen();
    // Checked against the whole screen and not the window, so frames can be drawn around a window.
    if (column < 1 || row < 1 || column > text_columns || row > rows()) return;
    draw_cell(column, row, ch);
}

void Console::line_feed() {
    if (row_ < window_height()) {
        ++row_;
    } else {
        scroll_window();
    }
}

void Console::scroll_window() {
    if (screen_.graphics_active) {
        const int last_y = std::min(bottom_ * cell_height_px, framebuffer_rows(screen_)) - 1;
        const int x = (left_ - 1) * cell_width_px;
        const auto width_px = static_cast<std::size_t>(window_width() * cell_width_px);
        // Lines move up by one cell from top to bottom, so each is read before it is overwritten.
        // For rows 1 to 25, last_y is 349: y runs from 0 to 335, and blank_row then clears 336 to
        // 349.
        for (int y = (top_ - 1) * cell_height_px; y + cell_height_px <= last_y; ++y) {
            std::memcpy(&screen_.pixel(x, y), &screen_.pixel(x, y + cell_height_px), width_px);
        }
        if (sink_ != nullptr) {
            // The sink gets the moved picture before the bottom row is blanked; blank_row reports
            // that fill itself, so the order matches the screen.
            sink_->pixels(screen_,
                          PixelBox{x, (top_ - 1) * cell_height_px, x + static_cast<int>(width_px) - 1, last_y});
        }
    } else {
        for (int row = top_; row < bottom_; ++row) {
            std::copy_n(&screen_.cell(left_, row + 1), window_width(), &screen_.cell(left_, row));
        }
    }
    blank_row(bottom_);
}

void Console::blank_row(int row) {
    if (!screen_.graphics_active) {
        std::fill_n(&screen_.cell(left_, row), window_width(), blank_cell);
        return;
    }
    const int first_y = (row - 1) * cell_height_px;
    const int last_y = std::min(first_y + cell_height_px, framebuffer_rows(screen_));
    const auto width_px = static_cast<std::size_t>(window_width() * cell_width_px);
    for (int y = first_y; y < last_y; ++y) std::memset(&screen_.pixel((left_ - 1) * cell_width_px, y), 0, width_px);
    if (sink_ != nullptr && first_y < last_y) {
        const int x = (left_ - 1) * cell_width_px;
        sink_->fill_box(PixelBox{x, first_y, x + static_cast<int>(width_px) - 1, last_y - 1}, FillPattern::solid, 0);
    }
}

// Text mode stores the character; on the graphics screen the whole cell is painted, glyph
// in the text colour on colour 0, as the BIOS teletype did.
void Console::draw_cell(int column, int row, std::uint8_t ch) {
    if (!screen_.graphics_active) {
        screen_.cell(column, row) = TextCell{ch, static_cast<std::uint8_t>(colour_)};
        return;
    }
    const Glyph14& glyph = font_8x14()[ch];
    const int first_y = (row - 1) * cell_height_px;
    const int last_y = std::min(first_y + cell_height_px, framebuffer_rows(screen_));
    const auto colour = static_cast<std::uint8_t>(colour_);
    for (int y = first_y; y < last_y; ++y) {
        const std::uint8_t bits = glyph[static_cast<std::size_t>(y - first_y)];
        std::uint8_t* out = &screen_.pixel((column - 1) * cell_width_px, y);
        // The highest bit is the leftmost pixel: bits 0x18 light x = 3 and 4. Clear bits write 0,
        // so an old character in the cell is fully replaced.
        for (int x = 0; x < cell_width_px; ++x) out[x] = (bits & (0x80 >> x)) != 0 ? colour : std::uint8_t{0};
    }
    if (sink_ != nullptr && first_y < last_y) {
        const int x = (column - 1) * cell_width_px;
        const char text = static_cast<char>(ch);
        // The view points at a local variable, so the sink may use the text only during this call.
        sink_->text(x, first_y, std::string_view(&text, 1), colour_, TextFont::cells_8x14,
                    PixelBox{x, first_y, x + cell_width_px - 1, last_y - 1});
    }
}

void Console::set_sink(DrawingSink* sink) {
    // The console does not own the sink, which must stay alive until it is replaced or set to
    // null.
    sink_ = sink;
}

void Console::show_cursor() {
    if (screen_.graphics_active) return;
    // Converts from window to screen positions, both counted from 1: column 3 in a window starting
    // at column 10 is screen column 12.
    screen_.cursor_column = left_ + column_ - 1;
    screen_.cursor_row = top_ + row_ - 1;
}

}  // namespace quib
