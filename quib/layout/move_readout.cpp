// The cursor's move since the previous key, written in the message area.
#include "layout/move_readout.h"

#include <cmath>
#include <string>
#include <string_view>

#include "core/number_format.h"
#include "core/program_state.h"
#include "screen/text_cells.h"

namespace quib {
namespace {

// Code page 437's δ.
constexpr char delta = '\xEB';

void write_readout(ProgramState& state, int row, char axis, double value_mm) {
    const std::string text = std::string{delta, axis, ' '} + engineering_metres(value_mm);
    write_at(state, centred_column(state.message_area, static_cast<int>(text.size())), row, state.message_colour, text);
}

}  // namespace

void update_move_readout(ProgramState& state, bool typed) {
    LayoutCursor& cursor = state.cursor;
    const double r = state.board.value(BoardParam::r);
    const double dx = cursor.x_mm - cursor.previous_x_mm;
    // Board y grows downward, so the sign is turned: a move from y = 10 to y = 7 reads as +3.
    const double dy_up = -(cursor.y_mm - cursor.previous_y_mm);
    // This must follow the differences above and precede the return below, or untyped keys would
    // leave an old position behind.
    cursor.previous_x_mm = cursor.x_mm;
    cursor.previous_y_mm = cursor.y_mm;
    if (!typed) {
        return;
    }
    const int second_row = state.message_area.top + 1;
    // A move of r or less on an axis is not written.
    const bool x_shown = std::fabs(dx) > r;
    if (x_shown) {
        write_readout(state, second_row, 'x', dx);
    }
    if (std::fabs(dy_up) > r) {
        // With both moves shown, y stands on the top row above x; alone, it takes the second row
        // as x does.
        write_readout(state, x_shown ? state.message_area.top : second_row, 'y', dy_up);
    }
}

}  // namespace quib
