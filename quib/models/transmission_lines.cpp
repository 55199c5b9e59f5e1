// tline (t) and qline (q): impedance, width, length, full model and drawn size; their matrix.
#include "models/transmission_lines.h"

#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/complex.h"
#include "core/cp437_signs.h"
#include "core/program_state.h"
#include "core/sweep_registry.h"
#include "models/description.h"
#include "models/line_matrix.h"
#include "models/line_parse.h"
#include "models/line_physics.h"
#include "models/two_port_matrix.h"

namespace quib {
namespace {

// The words that name the part in the messages both line kinds share.
struct LineWords {
    // Opens the messages for a wrong impedance unit and for a wrong length unit, so it has to read
    // well before both.
    std::string_view invalid;
    std::string_view zero;
    std::string_view narrow;
    std::string_view wide;
    // When false, parse_line_body skips the stripline_full and microstrip_full step whatever the
    // row's text says.
    bool full_model_allowed = false;
};

constexpr LineWords tline_words{"Invalid tline", "or zero tline", "tline too narrow", "tline too wide", true};
constexpr LineWords qline_words{"Invalid qline", "or zero qline", "qline too narrow", "qline too wide", false};

double board_value(const BoardState& state, BoardParam param) {
    return state.board.value(param);
}

// The first number as an impedance in ohms, into z_even.
bool read_impedance(ProgramState& state, PartEntry& row, const LineWords& words, bool d, ScannedValue& first) {
    first = read_value(state, row, 1);
    // The sweep is registered before the unit is checked, so a swept value with a wrong unit still
    // fails the row below.
    if (row_failed(state, row) || !register_if_swept(state, row, first, 'z', first.unit)) {
        return false;
    }
    const std::optional<double> impedance = impedance_ohm(state.board, first);
    if (!impedance) {
        fail_row(state, row, {words.invalid, "impedance unit", "Use y, z, S or " QUIB_OHM_SIGN});
        return false;
    }
    const double z = *impedance;
    row.model.z_even = z;
    // A "-0" admittance is an infinite negative impedance, which would fill the matrix with
    // NaN even where the drawing with Manhattan sizes lets other impedances pass.
    if (z <= 0.0 && (!d || std::isinf(z))) {
        // With Manhattan sizes a zero or finite negative impedance gets past this test.
        // parse_line_body then picks the reference width, because no strip can be synthesised for
        // such a value.
        fail_row(state, row, {"Negative", words.zero, "impedance"});
        return false;
    }
    return true;
}

// The strip width as synthesised (or the reference width), checked against r and s.
bool choose_width(ProgramState& state, PartEntry& row, const LineWords& words, bool d, bool full,
                  bool reference_width) {
    PartModel& model = row.model;
    if (reference_width) {
        model.width = state.derived.ref_width_mm;
    } else {
        model.width = synth_width(state, model.z_even);
        if (row_failed(state, row)) {
            return false;
        }
    }
    // The limits r and s apply to a strip that will be drawn at this width. With Manhattan sizes
    // parse_line_body replaces the width later, so the synthesised one may lie outside them.
    if (!d) {
        if (model.width < board_value(state, BoardParam::r)) {
            fail_row(state, row, {"Impedance too big", words.narrow, resolution_text(state, "(<", ")")});
            return false;
        }
        if (model.width > board_value(state, BoardParam::s)) {
            fail_row(state, row, {"Impedance is", "too small:", words.wide});
            return false;
        }
    }
    // This must come before the full model runs, and it holds for Manhattan sizes too. With h = 1
    // mm, a width below 0.0001 mm is refused.
    if (full && model.width / board_value(state, BoardParam::h) < 0.0001) {
        fail_row(state, row, {"Impedance out of", " range for", "tline! model"});
        return false;
    }
    return true;
}

// The second number as a length: length, wavelengths and line_length.
bool read_length(ProgramState& state, PartEntry& row, const LineWords& words, double eeff) {
    const ScannedValue second = read_value(state, row, 2);
    if (row_failed(state, row) || !register_if_swept(state, row, second, 'l', second.unit)) {
        return false;
    }
    PartModel& model = row.model;
    // Lengths convert to wavelengths at the design frequency, shortened by the root of eeff. With
    // lambda_fd 60 mm and eeff 4, a line of 90° is 0.25 wavelengths and 60 · 0.25 / 2 = 7.5 mm
    // long.
    const double root_eeff = std::sqrt(eeff);
    const double lambda_fd = state.derived.lambda_fd_mm;
    const double h = board_value(state, BoardParam::h);
    if (second.unit == degree_sign) {
        model.wavelengths = second.value / 360.0;
        model.length = lambda_fd * model.wavelengths / root_eeff;
    } else if (second.unit == 'm') {
        // The number is used as millimetres without scaling. With the same 60 mm and eeff 4, 15 mm
        // gives 2 · 15 / 60 = 0.5 wavelengths.
        model.length = second.value;
        model.wavelengths = root_eeff * model.length / lambda_fd;
        if (second.swept) {
            // The factor is the slope of the wavelengths formula above, so a swept length in mm
            // can be turned into wavelengths. If that formula changes, the factor must change with
            // it.
            set_sweep_factors(state, root_eeff / lambda_fd, 0.0);
        }
    } else if (one_of(second.unit, "hH")) {
        model.length = second.value * h;
        model.wavelengths = root_eeff * model.length / lambda_fd;
        if (second.swept) {
            // Here the swept number counts board thicknesses, so the slope carries h as well.
            set_sweep_factors(state, root_eeff * h / lambda_fd, 0.0);
        }
    } else {
        fail_row(state, row, {words.invalid, "length unit", "Use mm, h or " QUIB_DEGREE_SIGN});
        return false;
    }
    // model.length may later become the Manhattan drawing size, so the length that the losses are
    // multiplied by is kept apart from it.
    model.line_length = model.length;
    return true;
}

// What the steps common to both kinds leave for the kind's own tail.
struct LineParse {
    // Lets parse_tline leave out the length correction when the drawing uses Manhattan sizes.
    bool drawn_manhattan = false;
    // Taken from the width before any artwork correction, and handed on so that parse_tline
    // corrects the length with the same value read_length used.
    double eeff = 0.0;
};

// Impedance, width, length, the full model and the drawn size; false when the row failed.
bool parse_line_body(ProgramState& state, PartEntry& row, const LineWords& words, LineParse& parse) {
    const bool d = drawn_manhattan(state.board, row);
    parse.drawn_manhattan = d;
    const bool full = words.full_model_allowed && full_model(row);
    ScannedValue first;
    if (!read_impedance(state, row, words, d, first)) {
        return false;
    }
    // The reference width already holds the artwork correction, so it is not added again.
    const bool reference_width = (first.swept && first.text == "1.0") || row.model.z_even <= 0.0;
    if (!choose_width(state, row, words, d, full, reference_width)) {
        return false;
    }
    // The order matters: eeff needs the width just chosen, and read_length needs eeff to convert
    // between millimetres and wavelengths.
    parse.eeff = eeff_simple(state.board, row.model.width);
    if (!read_length(state, row, words, parse.eeff)) {
        return false;
    }
    // The full model gets only state and row, so impedance, width and length must already be in
    // row.model, and the width must not yet be the drawn one.
    if (full) {
        if (state.board.homogeneous) {
            stripline_full(state, row);
        } else {
            microstrip_full(state, row);
        }
        if (row_failed(state, row)) {
            return false;
        }
    }
    // Saved before the drawing sizes overwrite it, since the Manhattan width says nothing about
    // the line's electrical behaviour.
    const double analysed_width = row.model.width;
    if (d) {
        row.model.width = state.derived.manhattan_width_mm;
        row.model.length = state.derived.manhattan_length_mm;
    } else if (!reference_width) {
        // Only a synthesised width gets the artwork correction: a strip of 1.20 mm with a = 0.05
        // mm is drawn 1.25 mm wide.
        row.model.width += board_value(state, BoardParam::a);
    }
    // eval_line computes dispersion from this width, so with Manhattan sizes it must be the
    // analysed one and not the drawn one.
    row.model.dispersion_width = d ? analysed_width : row.model.width;
    return true;
}

// Called last by both parsers; a row that failed earlier returns before its ports are set here.
void finish_two_port(PartEntry& row) {
    row.model.pitch = 0.0;
    row.ports = 2;
}

// Tests the length as it will be drawn, so it has to follow the length correction and the switch
// to Manhattan sizes. Only tline is held to these limits; parse_qline does not call this.
bool check_drawn_length(ProgramState& state, PartEntry& row) {
    if (row.model.length > board_value(state, BoardParam::s)) {
        fail_row(state, row, {"tline is longer", "than board size"});
        return false;
    }
    if (row.model.length < board_value(state, BoardParam::r)) {
        fail_row(state, row, {"tline too short", "Length must be", resolution_text(state, ">", "")});
        return false;
    }
    return true;
}

// The unit letter after the number at `start`, then blanks: a "c" there asks for a loss of
// conductor type.
bool conductor_type_loss(const PartEntry& row, int start, char unit) {
    const std::string_view text = row.text.view();
    auto i = static_cast<std::size_t>(start);  // 0-based index of the character after the start
    // In "100Q c" with unit Q, the start is the "1", so the scan begins at the first "0", stops at
    // Q, steps over it and the blank, and finds "c". If the unit is not found, the index ends past
    // the text and the bounds checks make the answer false.
    while (i < text.size() && text[i] != unit) {
        ++i;
    }
    ++i;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    return i < text.size() && (text[i] == 'c' || text[i] == 'C');
}

// Turns the third number of a qline into a loss per length. position is where find_number found
// that number, and must not be 0.
bool apply_quality_factor(ProgramState& state, PartEntry& row, int position) {
    const ScannedValue third = read_value(state, row, 3);
    if (row_failed(state, row) || !register_if_swept(state, row, third, 'Q', 'Q')) {
        return false;
    }
    // A length unit here looks like the length correction that a tline takes as its third number,
    // so it gets its own message.
    if (one_of(third.unit, "hHm") || third.unit == degree_sign) {
        fail_row(state, row, {"Corrections", "not allowed for", "qline length"});
        return false;
    }
    // Zero is refused because the Q factor is a divisor below.
    if (third.value == 0.0 || !one_of(third.unit, "Qq")) {
        fail_row(state, row, {"Invalid or zero", "Q factor"});
        return false;
    }
    PartModel& model = row.model;
    // A line of zero length has no loss to spread over it, and the division would fail, so the
    // losses stay as clear_losses left them.
    if (model.line_length != 0.0) {
        // From Q = β / 2α with β = 2π · wavelengths / length. At the design frequency the length
        // cancels when the loss is evaluated: 0.25 wavelengths with Q = 100 gives αl = π · 0.25 /
        // 100, about 0.00785.
        const double alpha = model_constant::pi * model.wavelengths / (third.value * model.line_length);
        if (conductor_type_loss(row, position, third.unit)) {
            model.alpha_c = alpha;
        } else {
            model.alpha_d = alpha;
        }
    }
    return true;
}

// The matrix of the line at electrical length θ and loss αl, from the arena.
void build_line_matrix(ProgramState& state, PartEntry& row, double theta, double alpha_l) {
    // The impedance is normalised to zd, so 100 ohms on a 50 ohm reference enters as 2. A uniform
    // line looks the same from both ends, hence one value for both reflections and one for both
    // directions of transmission.
    const LineWaves waves = line_waves(row.model.z_even / board_value(state, BoardParam::zd), theta, alpha_l);
    set_two_port_matrix(state, row, waves.reflected, waves.through, waves.through, waves.reflected);
}

double frequency_ratio(const ProgramState& state) {
    return state.sweep.frequency / board_value(state, BoardParam::fd);
}

}  // namespace

// Clears old losses first, then runs the shared steps, the optional length correction and the size
// check. Each step that fails has already put its message on the row, so the parser just returns.
void parse_tline(ProgramState& state, PartEntry& row) {
    clear_losses(row);
    if (row.text.view().find('?') != std::string_view::npos && full_model(row)) {
        fail_row(state, row, {"Combined", "? and !", "disallowed"});
        return;
    }
    LineParse parse;
    if (!parse_line_body(state, row, tline_words, parse)) {
        return;
    }
    // A swept correction is never applied: a "?" draws the line with the Manhattan sizes.
    if (find_number(state, row.text.view(), 3) == 0) {
        // The third number is optional, so parsing goes on when it is missing.
        drop_missing_number(state);
    } else if (!parse.drawn_manhattan && !apply_length_correction(state, row, 3, parse.eeff)) {
        return;
    }
    if (!check_drawn_length(state, row)) {
        return;
    }
    finish_two_port(row);
}

void parse_qline(ProgramState& state, PartEntry& row) {
    clear_losses(row);
    // A "!" anywhere in the text is refused, before any number is read.
    if (row.text.view().find('!') != std::string_view::npos) {
        fail_row(state, row, {"qline! is", "an invalid", "part"});
        return;
    }
    LineParse parse;
    if (!parse_line_body(state, row, qline_words, parse)) {
        return;
    }
    // Besides telling whether a Q factor was given, the position lets conductor_type_loss look at
    // the letters behind that number.
    const int position = find_number(state, row.text.view(), 3);
    if (position == 0) {
        drop_missing_number(state);
    } else if (!apply_quality_factor(state, row, position)) {
        return;
    }
    finish_two_port(row);
}

void eval_line(ProgramState& state, PartEntry& row) {
    const double ratio = frequency_ratio(state);
    const double f_hz = analysis_hz(state);
    // Dispersion applies only to an electrical row on a board that is not homogeneous. It must run
    // before the model is read below, so that its results are the ones used.
    if (row.electrical && !state.board.homogeneous) {
        disperse_single(state, row, row.model.dispersion_width, f_hz);
    }
    const PartModel& model = row.model;
    // Wavelengths hold for the design frequency and scale with the ratio: a quarter wave at twice
    // that frequency gives 2π · 0.25 · 2 = π.
    const double theta = 2.0 * model_constant::pi * model.wavelengths * ratio;
    const double alpha_c = rough(state, model.alpha_c, f_hz);
    // Dielectric loss grows with frequency and conductor loss with its square root. At four times
    // the design frequency alpha_d counts four times and alpha_c twice, after rough has adjusted
    // alpha_c.
    const double alpha_l = (model.alpha_d * ratio + alpha_c * std::sqrt(ratio)) * model.line_length;
    build_line_matrix(state, row, theta, alpha_l);
}

// Uses the same frequency laws as eval_line but without dispersion or roughness, so a qline keeps
// its impedance and the loss set by its Q factor.
void eval_qline(ProgramState& state, PartEntry& row) {
    const double ratio = frequency_ratio(state);
    const PartModel& model = row.model;
    const double theta = 2.0 * model_constant::pi * model.wavelengths * ratio;
    const double alpha_l = (model.alpha_d * ratio + std::sqrt(ratio) * model.alpha_c) * model.line_length;
    build_line_matrix(state, row, theta, alpha_l);
}

void add_line_kinds(PartKindTable& table) {
    table.add('t', PartKind{parse_tline, eval_line});
    table.add('q', PartKind{parse_qline, eval_qline});
}

}  // namespace quib
