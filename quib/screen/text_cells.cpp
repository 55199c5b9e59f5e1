// Text cells cleared, framed in box characters and written, fields included.
#include "screen/text_cells.h"

#include <algorithm>

#include "core/program_state.h"
#include "screen/colours.h"

namespace quib {
namespace {

// Clears, frames and writes text at character cells counted from 1 over the whole screen. The
// drawing functions come here first, directly or through one another, so that a narrower text
// window set by ask is not left in force. Clearing goes through the graphics and characters
// through the console, and fields pass their own column and row to write_at.
void whole_screen_window(ProgramState& state) {
    Console& console = state.platform.console;
    console.set_window(1, 1, text_columns, console.rows());
}

}  // namespace

void clear_cells(ProgramState& state, int left, int top, int right, int bottom) {
    whole_screen_window(state);
    Graphics& graphics = state.platform.graphics;
    graphics.set_viewport(0, 0, graphics.max_x(), graphics.max_y(), true);
    graphics.set_fill_style(FillPattern::solid, 0);
    // Columns 2 to 23 and rows 2 to 4 give the corners (8, 14) and (184, 56). The full viewport
    // set above makes these screen pixels.
    graphics.bar(8 * (left - 1), 14 * top - 14, 8 * right, 14 * bottom);
}

void draw_frame(ProgramState& state, int left, int top, int right, int bottom, int colour, FrameStyle style) {
    clear_cells(state, left, top, right, bottom);
    Console& console = state.platform.console;
    console.set_text_colour(text_colour(state, colour));
    const bool doubled = style == FrameStyle::double_lines;
    const std::uint8_t vertical = doubled ? 186 : 179;
    for (int row = top; row <= bottom; ++row) {
        console.put_char(left, row, vertical);
        console.put_char(right, row, vertical);
    }
    for (int column = left; column <= right; ++column) {
        console.put_char(column, top, 205);
        console.put_char(column, bottom, 205);
    }
    // The corners come last, since the horizontal lines run through all four corner cells.
    console.put_char(left, top, doubled ? 201 : 213);
    console.put_char(right, top, doubled ? 187 : 184);
    console.put_char(left, bottom, doubled ? 200 : 212);
    console.put_char(right, bottom, doubled ? 188 : 190);
}

void write_at(ProgramState& state, int column, int row, int colour, std::string_view text) {
    whole_screen_window(state);
    Console& console = state.platform.console;
    console.set_text_colour(text_colour(state, colour));
    console.go_to(column, row);
    console.write(text);
}

void write_field(ProgramState& state, int colour, const PartEntry& field) {
    write_at(state, field.column, field.row, colour, field.text.view());
}

// A negative count writes nothing and one beyond the text writes all of it; cells after the
// written part keep what they showed.
void write_field_start(ProgramState& state, int count, int colour, const PartEntry& field) {
    const std::string_view text = field.text.view();
    write_at(state, field.column, field.row, colour, text.substr(0, static_cast<std::size_t>(std::max(count, 0))));
}

}  // namespace quib
