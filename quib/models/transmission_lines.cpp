#include "models/transmission_lines.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cmath>
#include <string>
#include <string_view>

#include "core/arena.h"
#include "core/complex.h"
#include "core/program_state.h"
#include "core/sweep_registry.h"
#include "models/description.h"
#include "models/line_physics.h"

namespace quib {
namespace {

// The words that name the part in the messages both line kinds share.
struct LineWords {
    std::string_view invalid;
    std::string_view zero;
    std::string_view narrow;
    std::string_view wide;
    bool full_model_allowed = false;
};

constexpr LineWords tline_words{"Invalid tline", "or zero tline", "tline too narrow", "tline too wide", true};
constexpr LineWords qline_words{"Invalid qline", "or zero qline", "qline too narrow", "qline too wide", false};

// |αl| is limited here before sinh and cosh grow towards overflow, which would turn the matrix
// into NaN; a line losing 80 Np already passes nothing (e^-80 is 2e-35).
constexpr double max_loss_np = 80.0;

double board_value(const ProgramState& state, BoardParam param) { return state.board.value(param); }

bool one_of(char ch, std::string_view set) { return set.find(ch) != std::string_view::npos; }

bool fails(ProgramState& state, PartEntry& row) {
    if (state.error_flag) {
        state.current_field = &row;
        return true;
    }
    return false;
}

// No third number is no error: what the missing number wrote goes.
void drop_missing_number(ProgramState& state) {
    state.error_flag = false;
    clear_message(state);
}

std::string resolution_text(const ProgramState& state, std::string_view before, std::string_view after) {
    std::string text(before);
    text.append(state.derived.resolution_label.view());
    text.append(after);
    return text;
}

bool register_if_swept(ProgramState& state, PartEntry& row, const ScannedValue& value, char quantity, char unit) {
    if (value.swept) {
        register_sweep(state, row, quantity, value.prefix, unit);
        return !fails(state, row);
    }
    return true;
}

// The first number as an impedance in ohms, into z_even.
bool read_impedance(ProgramState& state, PartEntry& row, const LineWords& words, bool d, ScannedValue& first) {
    first = read_value(state, row, 1);
    if (fails(state, row) || !register_if_swept(state, row, first, 'z', first.unit)) {
        return false;
    }
    const double zd = board_value(state, BoardParam::zd);
    double z = 0.0;
    if (first.unit == ohm_sign) {
        z = first.value;
    } else if (one_of(first.unit, "sS")) {
        z = 1.0 / first.value;
    } else if (one_of(first.unit, "zZ")) {
        z = zd * first.value;
    } else if (one_of(first.unit, "yY")) {
        z = zd / first.value;
    } else {
        fail_row(state, row, {words.invalid, "impedance unit", "Use y, z, S or \xEA"});
        return false;
    }
    row.model.z_even = z;
    // A "-0" admittance is an infinite negative impedance, which would fill the matrix with
    // NaN even where the drawing with Manhattan sizes lets other impedances pass.
    if (z <= 0.0 && (!d || std::isinf(z))) {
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
        if (fails(state, row)) {
            return false;
        }
    }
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
    if (full && model.width / board_value(state, BoardParam::h) < 0.0001) {
        fail_row(state, row, {"Impedance out of", " range for", "tline! model"});
        return false;
    }
    return true;
}

// The second number as a length: length, wavelengths and line_length.
bool read_length(ProgramState& state, PartEntry& row, const LineWords& words, double eeff) {
    const ScannedValue second = read_value(state, row, 2);
    if (fails(state, row) || !register_if_swept(state, row, second, 'l', second.unit)) {
        return false;
    }
    PartModel& model = row.model;
    const double root_eeff = std::sqrt(eeff);
    const double lambda_fd = state.derived.lambda_fd_mm;
    const double h = board_value(state, BoardParam::h);
    if (second.unit == degree_sign) {
        model.wavelengths = second.value / 360.0;
        model.length = lambda_fd * model.wavelengths / root_eeff;
    } else if (second.unit == 'm') {
        model.length = second.value;
        model.wavelengths = root_eeff * model.length / lambda_fd;
        if (second.swept) {
            set_sweep_factors(state, root_eeff / lambda_fd, 0.0);
        }
    } else if (one_of(second.unit, "hH")) {
        model.length = second.value * h;
        model.wavelengths = root_eeff * model.length / lambda_fd;
        if (second.swept) {
            set_sweep_factors(state, root_eeff * h / lambda_fd, 0.0);
        }
    } else {
        fail_row(state, row, {words.invalid, "length unit", "Use mm, h or \xF8"});
        return false;
    }
    model.line_length = model.length;
    return true;
}

// What the steps common to both kinds leave for the kind's own tail.
struct LineParse {
    bool drawn_manhattan = false;
    double eeff = 0.0;
};

// Impedance, width, length, the full model and the drawn size; false when the row failed.
bool parse_line_body(ProgramState& state, PartEntry& row, const LineWords& words, LineParse& parse) {
    const bool d = drawn_manhattan(state, row);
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
    parse.eeff = eeff_simple(state, row.model.width);
    if (!read_length(state, row, words, parse.eeff)) {
        return false;
    }
    if (full) {
        if (state.board.homogeneous) {
            stripline_full(state, row);
        } else {
            microstrip_full(state, row);
        }
        if (fails(state, row)) {
            return false;
        }
    }
    const double analysed_width = row.model.width;
    if (d) {
        row.model.width = state.derived.manhattan_width_mm;
        row.model.length = state.derived.manhattan_length_mm;
    } else if (!reference_width) {
        row.model.width += board_value(state, BoardParam::a);
    }
    row.model.dispersion_width = d ? analysed_width : row.model.width;
    return true;
}

void clear_losses(PartEntry& row) {
    row.model.alpha_c = 0.0;
    row.model.alpha_d = 0.0;
    row.model.alpha_c_odd = 0.0;
    row.model.alpha_d_odd = 0.0;
    row.electrical = false;
}

void finish_two_port(PartEntry& row) {
    row.model.pitch = 0.0;
    row.ports = 2;
}

// The drawn length only; the electrical length stays that of the uncorrected line. A swept
// value cannot reach here: a "?" in a tline row draws it with the Manhattan sizes, which take
// no correction.
bool apply_length_correction(ProgramState& state, PartEntry& row, double eeff) {
    const ScannedValue third = read_value(state, row, 3);
    if (fails(state, row)) {
        return false;
    }
    PartModel& model = row.model;
    if (third.unit == degree_sign) {
        model.length += (third.value / 360.0) * state.derived.lambda_fd_mm / std::sqrt(eeff);
    } else if (one_of(third.unit, "hH")) {
        model.length += third.value * board_value(state, BoardParam::h);
    } else if (third.unit == 'm') {
        model.length += third.value;
    } else {
        fail_row(state, row, {"Improper units", "used in length", " correction   "});
        return false;
    }
    return true;
}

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
    while (i < text.size() && text[i] != unit) {
        ++i;
    }
    ++i;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    return i < text.size() && (text[i] == 'c' || text[i] == 'C');
}

bool apply_quality_factor(ProgramState& state, PartEntry& row, int position) {
    const ScannedValue third = read_value(state, row, 3);
    if (fails(state, row) || !register_if_swept(state, row, third, 'Q', 'Q')) {
        return false;
    }
    if (one_of(third.unit, "hHm") || third.unit == degree_sign) {
        fail_row(state, row, {"Corrections", "not allowed for", "qline length"});
        return false;
    }
    if (third.value == 0.0 || !one_of(third.unit, "Qq")) {
        fail_row(state, row, {"Invalid or zero", "Q factor"});
        return false;
    }
    PartModel& model = row.model;
    if (model.line_length != 0.0) {
        const double alpha = model_constant::pi * model.wavelengths / (third.value * model.line_length);
        if (conductor_type_loss(row, position, third.unit)) {
            model.alpha_c = alpha;
        } else {
            model.alpha_d = alpha;
        }
    }
    return true;
}

// The matrix of a uniform line of normalised impedance z, electrical length θ and loss αl,
// from the arena, linked S11, S21, S12, S22.
void build_line_matrix(ProgramState& state, PartEntry& row, double theta, double alpha_l) {
    alpha_l = std::clamp(alpha_l, -max_loss_np, max_loss_np);
    const double z = row.model.z_even / board_value(state, BoardParam::zd);
    const double sinh_al = model_sinh(alpha_l);
    const double cosh_al = model_cosh(alpha_l);
    const double cos_theta = std::cos(theta);
    const double sin_theta = std::sin(theta);
    const Complex sh{sinh_al * cos_theta, cosh_al * sin_theta};
    const Complex ch{cosh_al * cos_theta, sinh_al * sin_theta};

    Complex through;
    c_scale(through, 2.0 * z, ch);
    Complex reflected;
    c_scale(reflected, z * z + 1.0, sh);
    Complex denominator;
    c_add(denominator, through, reflected);
    Complex inverse;
    c_reciprocal(inverse, denominator);
    Complex mismatch;
    c_scale(mismatch, z * z - 1.0, sh);

    std::array<SEntry*, 4> cells{};
    for (SEntry*& cell : cells) {
        cell = arena_new<SEntry>(state);
        cell->value = arena_new<Complex>(state);
    }
    c_multiply(*cells[0]->value, mismatch, inverse);
    c_scale(*cells[1]->value, 2.0 * z, inverse);
    c_copy(*cells[2]->value, *cells[1]->value);
    c_copy(*cells[3]->value, *cells[0]->value);
    for (std::size_t k = 0; k + 1 < cells.size(); ++k) {
        cells[k]->next = cells[k + 1];
    }
    row.part_matrix = cells[0];
}

double frequency_ratio(const ProgramState& state) { return state.sweep.frequency / board_value(state, BoardParam::fd); }

}  // namespace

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
    if (find_number(state, row.text.view(), 3) == 0) {
        drop_missing_number(state);
    } else if (!parse.drawn_manhattan && !apply_length_correction(state, row, parse.eeff)) {
        return;
    }
    if (!check_drawn_length(state, row)) {
        return;
    }
    finish_two_port(row);
}

void parse_qline(ProgramState& state, PartEntry& row) {
    clear_losses(row);
    if (row.text.view().find('!') != std::string_view::npos) {
        fail_row(state, row, {"qline! is", "an invalid", "part"});
        return;
    }
    LineParse parse;
    if (!parse_line_body(state, row, qline_words, parse)) {
        return;
    }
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
    if (row.electrical && !state.board.homogeneous) {
        disperse_single(state, row, row.model.dispersion_width, f_hz);
    }
    const PartModel& model = row.model;
    const double theta = 2.0 * model_constant::pi * model.wavelengths * ratio;
    const double alpha_c = rough(state, model.alpha_c, f_hz);
    const double alpha_l = (model.alpha_d * ratio + alpha_c * std::sqrt(ratio)) * model.line_length;
    build_line_matrix(state, row, theta, alpha_l);
}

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
