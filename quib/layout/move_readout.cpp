#include "layout/move_readout.h"

#include <cmath>
#include <string>
#include <string_view>

#include "core/number_format.h"
#include "core/program_state.h"
#include "screen/text_cells.h"

namespace quib {
namespace {

constexpr char delta = '\xEB';
// The prefix letters from exa to atto; a blank stands for none, and millimetres start at m.
constexpr std::string_view prefixes = "EPTGMk m\xE6" "npfa";
constexpr std::size_t milli = 7;

// F7.3 of the millimetres in engineering form, with the prefix letter and "m".
std::string engineering_metres(double value_mm) {
    double value = value_mm;
    std::size_t prefix = milli;
    while (std::fabs(value) > 1000.0 && prefix > 0) {
        value /= 1000.0;
        --prefix;
    }
    while (std::fabs(value) < 0.01 && value != 0.0 && prefix + 1 < prefixes.size()) {
        value *= 1000.0;
        ++prefix;
    }
    std::string text = format_fixed(value, 7, 3);
    if (prefixes[prefix] != ' ') {
        text.push_back(prefixes[prefix]);
    }
    text.push_back('m');
    return text;
}

void write_readout(ProgramState& state, int row, char axis, double value_mm) {
    const std::string text = std::string{delta, axis, ' '} + engineering_metres(value_mm);
    write_at(state, centred_column(state.message_area, static_cast<int>(text.size())), row, state.message_colour, text);
}

}  // namespace

void update_move_readout(ProgramState& state, bool typed) {
    LayoutCursor& cursor = state.cursor;
    const double r = state.board.value(BoardParam::r);
    const double dx = cursor.x_mm - cursor.previous_x_mm;
    const double dy_up = -(cursor.y_mm - cursor.previous_y_mm);
    cursor.previous_x_mm = cursor.x_mm;
    cursor.previous_y_mm = cursor.y_mm;
    if (!typed) {
        return;
    }
    const int second_row = state.message_area.top + 1;
    const bool x_shown = std::fabs(dx) > r;
    if (x_shown) {
        write_readout(state, second_row, 'x', dx);
    }
    if (std::fabs(dy_up) > r) {
        write_readout(state, x_shown ? state.message_area.top : second_row, 'y', dy_up);
    }
}

}  // namespace quib
