// The ideal transformer (x) and the matched attenuator (a): parsed and evaluated.
#include "models/transformer_attenuator.h"

#include <cmath>
#include <string_view>

#include "core/complex.h"
#include "core/messages.h"
#include "core/model_constants.h"
#include "core/part_kinds.h"
#include "core/program_state.h"
#include "core/sweep_registry.h"
#include "models/description.h"
#include "models/two_port_matrix.h"

namespace quib {
namespace {

constexpr double max_attenuation_db = 99.0;

// The one number of a row without a prefix; false when the row failed.
bool read_unprefixed_value(ProgramState& state, PartEntry& row, std::string_view part, ScannedValue& value) {
    row.ports = 2;
    row.model.pitch = 0.0;
    row.electrical = false;
    value = read_value(state, row, 1);
    if (state.error_flag) {
        state.current_field = &row;
        return false;
    }
    if (value.prefix != ' ') {
        fail_row(state, row, {"No prefixes", "allowed for", part});
        return false;
    }
    return true;
}

bool register_if_swept(ProgramState& state, PartEntry& row, const ScannedValue& value, char quantity) {
    if (!value.swept) {
        return true;
    }
    register_sweep(state, row, quantity, value.prefix, value.unit);
    if (state.error_flag) {
        state.current_field = &row;
        return false;
    }
    return true;
}

// A capital D after a number comes back from a circuit file as the degree sign, so "3dB"
// saved as "3DB" reads as 3°B and must still be decibels.
bool decibel_unit(char unit) {
    return unit == '?' || unit == 'd' || unit == 'D' || unit == degree_sign;
}

}  // namespace

void parse_transformer(ProgramState& state, PartEntry& row) {
    ScannedValue ratio;
    if (!read_unprefixed_value(state, row, "transformer", ratio) || !register_if_swept(state, row, ratio, 't')) {
        return;
    }
    row.model.width = state.derived.manhattan_length_mm;
    row.model.length = state.derived.manhattan_length_mm;
    row.model.z_even = ratio.value;
}

// A ratio swept so far that n² overflows has reached the limit of an open port 1 and a
// shorted port 2.
void eval_transformer(ProgramState& state, PartEntry& row) {
    const double n = row.model.z_even;
    const double d = n * n + 1.0;
    Complex s11{1.0, 0.0};
    Complex s21{0.0, 0.0};
    if (std::isfinite(d)) {
        s11.re = (d - 2.0) / d;
        s21.re = 2.0 * n / d;
    }
    const Complex s22{-s11.re, 0.0};
    set_two_port_matrix(state, row, s11, s21, s21, s22);
}

void parse_attenuator(ProgramState& state, PartEntry& row) {
    ScannedValue attenuation;
    if (!read_unprefixed_value(state, row, "attenuator", attenuation)) {
        return;
    }
    if (!decibel_unit(attenuation.unit)) {
        fail_row(state, row, {"Enter", "attenuation", "in dB"});
        return;
    }
    if (std::fabs(attenuation.value) > max_attenuation_db) {
        fail_row(state, row, {"Attenuation", "out of range"});
        return;
    }
    if (!register_if_swept(state, row, attenuation, 'a')) {
        return;
    }
    row.model.width = 2.0 * state.derived.manhattan_width_mm;
    row.model.length = 2.0 * state.derived.manhattan_width_mm;
    row.model.z_even = attenuation.value;
}

// A swept gain too large for a number stops the sweep instead of filling it with infinities.
void eval_attenuator(ProgramState& state, PartEntry& row) {
    const Complex through{std::exp(-model_constant::ln10 * row.model.z_even / 20.0), 0.0};
    if (!std::isfinite(through.re)) {
        fail_lines(state, 1, {"Attenuation", "out of range"});
        return;
    }
    const Complex matched{0.0, 0.0};
    set_two_port_matrix(state, row, matched, through, through, matched);
}

void add_transformer_attenuator_kinds(PartKindTable& table) {
    table.add('x', PartKind{parse_transformer, eval_transformer});
    table.add('a', PartKind{parse_attenuator, eval_attenuator});
}

}  // namespace quib
