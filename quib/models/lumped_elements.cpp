// The lumped element (l): scanned, swept, sized, and its series matrix evaluated.
#include "models/lumped_elements.h"

#include <cmath>
#include <string>

#include "core/complex.h"
#include "core/lumped_terms.h"
#include "core/part_kinds.h"
#include "core/program_state.h"
#include "core/sweep_registry.h"
#include "models/description.h"
#include "models/lumped_scan.h"
#include "models/two_port_matrix.h"

namespace quib {
namespace {

// Which one sum a swept row holds (1 plain, 2 growing, 3 falling), 0 when it holds none or
// more than one.
int swept_index(const LumpedScan& scan) {
    const int count = (scan.plain != 0.0) + (scan.growing != 0.0) + (scan.falling != 0.0);
    if (count != 1) {
        return 0;
    }
    return scan.plain != 0.0 ? 1 : scan.growing != 0.0 ? 2 : 3;
}

bool register_swept(ProgramState& state, PartEntry& row, const LumpedScan& scan) {
    const int index = swept_index(scan);
    if (index == 0) {
        fail_row(state, row, {"One parameter", "only for", "swept lumped"});
        return false;
    }
    if (scan.parallel) {
        fail_row(state, row, {"Parallel circuit", "not allowed for", "swept lumped"});
        return false;
    }
    register_sweep(state, row, scan.swept_type, scan.swept_prefix, scan.unit);
    if (state.error_flag) {
        state.current_field = &row;
        return false;
    }
    set_sweep_index(state, index);
    // The sign typed before the "?" belongs to the swept value, as it does to a typed one.
    set_sweep_factors(state, scan.swept_sign, 0.0);
    return true;
}

void set_drawn_size(BoardState& state, PartEntry& row, double length_mm) {
    PartModel& model = row.model;
    if (drawn_manhattan(state.board, row) || length_mm == 0.0) {
        model.width = state.derived.manhattan_width_mm;
        model.length = 2.0 * state.derived.manhattan_width_mm;
    } else {
        model.length = length_mm;
        model.width = 0.0;
    }
}

// 1/(a + jb), or 0 when the denominator overflowed: an element that large passes nothing
// (impedance form) or everything (admittance form), and the reciprocal would be NaN.
Complex reciprocal_or_zero(double a, double b) {
    Complex out;
    if (std::isfinite(a) && std::isfinite(b)) {
        c_reciprocal(out, Complex{a, b});
    }
    return out;
}

}  // namespace

void parse_lumped(ProgramState& state, PartEntry& row) {
    row.ports = 2;
    row.model.pitch = 0.0;
    row.electrical = false;
    const LumpedScan scan = scan_lumped(state, row);
    if (state.error_flag) {
        return;
    }
    if (scan.swept && !register_swept(state, row, scan)) {
        return;
    }
    set_drawn_size(state, row, scan.length_mm);
    PartModel& model = row.model;
    const double zd = state.board.value(BoardParam::zd);
    model.z_even = guarded_resistance(normalised_lumped_value(scan.unit, scan.plain, zd));
    model.z_odd = normalised_lumped_value(scan.unit, scan.growing, zd);
    model.wavelengths = normalised_lumped_value(scan.unit, scan.falling, zd);
    model.lumped_form = lumped_form_of(scan.unit);
    if (!std::isfinite(model.z_even) || !std::isfinite(model.z_odd) || !std::isfinite(model.wavelengths)) {
        fail_row(state, row, {"Error in", "lumped element", "description"});
        return;
    }
    if (model.length <= state.board.value(BoardParam::r)) {
        std::string limit(">");
        limit.append(state.derived.resolution_label.view());
        fail_row(state, row, {"lumped length", "must be in m", limit});
    }
}

// A series element: t = 1/(1 + z/2) passes and 1 − t reflects when it is held as an
// impedance z; t = 1/(1 + 2y) reflects and 1 − t passes when held as an admittance y. At
// f = 0 the 1/f part blocks a series capacitance and shorts a parallel inductance.
void eval_lumped(ProgramState& state, PartEntry& row) {
    const PartModel& model = row.model;
    const double f = state.sweep.frequency;
    const double ratio = f / state.board.value(BoardParam::fd);
    const bool impedance_form = model.lumped_form > 0.0;
    const double real_part = impedance_form ? 1.0 + model.z_even / 2.0 : 1.0 + 2.0 * model.z_even;
    Complex t;
    if (f == 0.0) {
        if (model.wavelengths == 0.0) {
            t = reciprocal_or_zero(real_part, 0.0);
        }
    } else {
        const double reactive = model.z_odd * ratio + model.wavelengths / ratio;
        t = reciprocal_or_zero(real_part, impedance_form ? reactive / 2.0 : 2.0 * reactive);
    }
    Complex rest;
    c_subtract(rest, Complex{1.0, 0.0}, t);
    if (impedance_form) {
        set_two_port_matrix(state, row, rest, t, t, rest);
    } else {
        set_two_port_matrix(state, row, t, rest, rest, t);
    }
}

void add_lumped_kinds(PartKindTable& table) {
    table.add('l', PartKind{parse_lumped, eval_lumped});
}

}  // namespace quib
