// Parse steps the line kinds share: failures, missing numbers, units, sweeps, corrections.
#include "models/line_parse.h"

#include <cmath>

#include "core/messages.h"
#include "core/program_state.h"
#include "core/sweep_registry.h"
#include "models/description.h"

namespace quib {

// Helpers that report trouble through state.error_flag: a reader or the registry sets it, and
// row_failed turns it into a result and points current_field at the row. The unit character of a
// scanned value selects its conversion, to ohms in impedance_ohm and to an addition to
// model.length in apply_length_correction.
bool row_failed(ProgramState& state, PartEntry& row) {
    if (state.error_flag) {
        state.current_field = &row;
        return true;
    }
    return false;
}

// Clears whatever error is pending, so call it only when the failure is known to be an omitted
// optional number.
void drop_missing_number(ProgramState& state) {
    state.error_flag = false;
    clear_message(state);
}

std::string resolution_text(const BoardState& state, std::string_view before, std::string_view after) {
    std::string text(before);
    text.append(state.derived.resolution_label.view());
    text.append(after);
    return text;
}

bool register_if_swept(ProgramState& state, PartEntry& row, const ScannedValue& value, char quantity, char unit) {
    // Without a sweep the answer is true even if error_flag was already set; earlier errors need
    // their own row_failed call.
    if (value.swept) {
        register_sweep(state, row, quantity, value.prefix, unit);
        return !row_failed(state, row);
    }
    return true;
}

// With zd at 50, 0.02 S gives 50 ohm, 2 z gives 100 and 2 y gives 25. An empty result sets no
// error, so the caller has to report it.
std::optional<double> impedance_ohm(const Board& board, const ScannedValue& value) {
    const double zd = board.value(BoardParam::zd);
    if (value.unit == ohm_sign) {
        return value.value;
    }
    if (one_of(value.unit, "sS")) {
        return 1.0 / value.value;
    }
    if (one_of(value.unit, "zZ")) {
        return zd * value.value;
    }
    if (one_of(value.unit, "yY")) {
        return zd / value.value;
    }
    return std::nullopt;
}

void clear_losses(PartEntry& row) {
    row.model.alpha_c = 0.0;
    row.model.alpha_d = 0.0;
    row.model.alpha_c_odd = 0.0;
    row.model.alpha_d_odd = 0.0;
    row.electrical = false;
}

bool apply_length_correction(ProgramState& state, PartEntry& row, int n, double eeff) {
    const ScannedValue correction = read_value(state, row, n);
    if (row_failed(state, row)) {
        return false;
    }
    PartModel& model = row.model;
    if (correction.unit == degree_sign) {
        // A full 360 degrees is one wavelength on the line, lambda_fd_mm over the root of eeff.
        // With 300 mm and eeff 4, 90 degrees add 0.25 · 300 / 2 = 37.5 mm; a negative correction
        // shortens the line.
        model.length += (correction.value / 360.0) * state.derived.lambda_fd_mm / std::sqrt(eeff);
    } else if (one_of(correction.unit, "hH")) {
        model.length += correction.value * state.board.value(BoardParam::h);
    } else if (correction.unit == 'm') {
        model.length += correction.value;
    } else {
        fail_row(state, row, {"Improper units", "used in length", " correction   "});
        return false;
    }
    return true;
}

}  // namespace quib
