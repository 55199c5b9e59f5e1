// `show_part_values` (=): a line row's impedance and length, or its drawn sizes.
#include "shell/part_values.h"

#include <string>
#include <vector>

#include "core/cp437_signs.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/part_kinds.h"
#include "core/program_state.h"
#include "core/sweep_registry.h"
#include "models/coupled_physics.h"
#include "screen/message_area.h"
#include "screen/text_cells.h"

namespace quib {
namespace {

// Reads the current line row again and writes its values, centred, in the message area.
// show_part_values turns away rows of other kinds, has the row's own part kind parse the text, and
// only then asks value_lines for what to print. The parse reports failure through
// state.error_flag.
constexpr int value_colour = 7;

std::string fixed(double value) {
    return format_fixed(value, 7, 3);
}

std::vector<std::string> value_lines(const BoardState& state, const PartEntry& row) {
    const PartModel& model = row.model;
    const bool coupled = row.kind == 'c';
    if (row.electrical) {
        if (coupled) {
            return {"Ze: " + fixed(model.z_even) + ohm_sign, "Zo: " + fixed(model.z_odd) + ohm_sign,
                    "l : " + fixed(coupled_degrees(state, model)) + degree_sign};
        }
        // The length is held in wavelengths, so 0.25 is shown as 90 degrees.
        return {"Z : " + fixed(model.z_even) + ohm_sign, "l : " + fixed(model.wavelengths * 360.0) + degree_sign};
    }
    std::vector<std::string> lines{"l: " + engineering_metres(model.length), "w: " + engineering_metres(model.width)};
    if (coupled) {
        lines.push_back("s: " + engineering_metres(model.pitch - model.width));
    }
    return lines;
}

}  // namespace

void show_part_values(ProgramState& state) {
    clear_message(state);
    state.reparse_mode = true;
    PartEntry* row = state.current_field;
    // A null row becomes kind ' ', which ends in the beep before the row is ever dereferenced.
    const char kind = row == nullptr ? ' ' : part_kind(*row);
    const PartKind* model = state.part_kinds.find(kind);
    if ((kind != 't' && kind != 'q' && kind != 'c') || model == nullptr || model->parse == nullptr) {
        beep(state);
        return;
    }
    // The row's own sweep mark registers again as it is read.
    if (state.sweep_parameter.owner == row) {
        clear_sweep(state);
    }
    row->kind = kind;
    // Cleared first, so that the test after the parse sees only this read's failure.
    state.error_flag = false;
    model->parse(state, *row);
    if (state.error_flag) {
        return;
    }
    const MessageArea& area = state.message_area;
    int line_row = area.top;
    for (const std::string& line : value_lines(state, *row)) {
        // Code page 437 signs take one byte each, so size() is also the width in columns.
        write_at(state, centred_column(area, static_cast<int>(line.size())), line_row++, value_colour, line);
    }
}

}  // namespace quib
