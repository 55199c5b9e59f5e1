// clines (c): the row's numbers read, the pair synthesised, its four-port evaluated.
#include "models/coupled_lines.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

#include "core/complex.h"
#include "core/cp437_signs.h"
#include "core/part_kinds.h"
#include "core/program_state.h"
#include "core/sweep_registry.h"
#include "models/coupled_analysis.h"
#include "models/coupled_physics.h"
#include "models/coupled_synthesis.h"
#include "models/description.h"
#include "models/line_matrix.h"
#include "models/line_parse.h"
#include "models/line_physics.h"

namespace quib {
namespace {

// What the sweep registry is told about a swept quantity of the row: the impedance read first
// or second (1, 2; 3, 4 once the other impedance was typed too), or the length in degrees,
// millimetres or board thicknesses (5, 6, 7).
enum SweptQuantity : int {
    not_swept = 0,
    first_impedance = 1,
    second_impedance = 2,
    first_of_two = 3,
    second_of_two = 4,
    length_degrees = 5,
    length_mm = 6,
    length_h = 7,
};

// Model fields that have to wait until the whole row has been read.
struct ClinesParse {
    bool drawn_manhattan = false;
    double ze = 0.0;
    double zo = 0.0;
    int swept = not_swept;
    bool length_in_degrees = false;
    int correction_number = 0;
    CoupledShape shape;
    double eps_even = 0.0;
    double eps_odd = 0.0;
    double eps_mean = 0.0;
};

double board_value(const BoardState& state, BoardParam param) {
    return state.board.value(param);
}

bool length_known(const PartModel& model) {
    return model.length != 0.0 || model.wavelengths != 0.0;
}

void exchange_sweep_roles(int& swept) {
    constexpr std::array<int, 5> exchanged{not_swept, second_impedance, first_impedance, second_of_two, first_of_two};
    if (swept >= first_impedance && swept <= second_of_two) {
        swept = exchanged[static_cast<std::size_t>(swept)];
    }
}

// One number of the row: an impedance into the first of ze, zo still empty, or the length.
bool read_number(ProgramState& state, PartEntry& row, int n, ClinesParse& parse) {
    const ScannedValue v = read_value(state, row, n);
    if (row_failed(state, row)) {
        return false;
    }
    const std::optional<double> impedance = impedance_ohm(state.board, v);
    const bool length_unit = one_of(v.unit, "Hhm") || v.unit == degree_sign;
    if (impedance && !register_if_swept(state, row, v, 'z', v.unit)) {
        return false;
    }
    if (length_unit && !register_if_swept(state, row, v, 'l', v.unit)) {
        return false;
    }
    if (v.swept && (impedance || length_unit)) {
        parse.swept = length_unit ? length_degrees : parse.ze == 0.0 ? first_impedance : second_impedance;
    }
    PartModel& model = row.model;
    if (impedance) {
        if (parse.ze == 0.0) {
            parse.ze = *impedance;
        } else if (parse.zo == 0.0) {
            parse.zo = *impedance;
        }
    } else if (v.unit == degree_sign) {
        model.wavelengths = v.value / 360.0;
        parse.length_in_degrees = true;
    } else if (v.unit == 'm') {
        model.length = v.value;
        parse.swept = parse.swept == length_degrees ? length_mm : parse.swept;
    } else if (one_of(v.unit, "hH")) {
        model.length = v.value * board_value(state, BoardParam::h);
        parse.swept = parse.swept == length_degrees ? length_h : parse.swept;
    } else {
        fail_row(state, row, {"Missing clines", "unit. Use y, z", "S, " QUIB_OHM_SIGN ", mm, h or " QUIB_DEGREE_SIGN});
        return false;
    }
    if (length_known(model)) {
        parse.correction_number = n == 2 ? 3 : 4;
    }
    return true;
}

// Numbers 1 and 2 must be there; a third is read only while the length is still missing.
bool read_numbers(ProgramState& state, PartEntry& row, ClinesParse& parse) {
    for (int n = 1; n <= 3 && !length_known(row.model); ++n) {
        if (find_number(state, row.text.view(), n) == 0) {
            if (n < 3) {
                row_failed(state, row);
                return false;
            }
            drop_missing_number(state);
            break;
        }
        if (!read_number(state, row, n, parse)) {
            return false;
        }
    }
    return true;
}

// The pair completed and ordered, even above odd, and checked.
bool settle_impedances(ProgramState& state, PartEntry& row, ClinesParse& parse) {
    if (parse.ze == 0.0 && parse.zo == 0.0) {
        fail_row(state, row, {"Both cline even", "& odd impedances", "not found or zero"});
        return false;
    }
    if (parse.zo == 0.0) {
        const double zd = board_value(state, BoardParam::zd);
        parse.zo = zd * zd / parse.ze;
    } else if (parse.swept == first_impedance || parse.swept == second_impedance) {
        parse.swept += first_of_two - first_impedance;
    }
    if (parse.ze < parse.zo) {
        std::swap(parse.ze, parse.zo);
        exchange_sweep_roles(parse.swept);
    }
    if (parse.ze <= 0.0 || parse.zo <= 0.0) {
        fail_row(state, row, {"cline", "impedances must", "be positive"});
        return false;
    }
    // An even impedance of "0S" is infinite: no strip is that narrow.
    if (!std::isfinite(parse.ze)) {
        fail_row(state, row, {"Impedance", "too large"});
        return false;
    }
    if (parse.swept >= first_impedance && parse.swept <= second_of_two) {
        set_sweep_index(state, parse.swept);
    }
    if (parse.zo > 0.97 * parse.ze) {
        fail_row(state, row, {"cline even & odd", "impedances are", "too close"});
        return false;
    }
    return true;
}

// Width and spacing, the drawn width and pitch, and the mode permittivities.
bool synthesise(ProgramState& state, PartEntry& row, ClinesParse& parse) {
    const CoupledSynthesis synthesis = coupled_synth(state, parse.ze, parse.zo);
    if (synthesis.failure == SynthesisFailure::unrealisable && parse.swept != not_swept) {
        fail_row(state, row, {"Add or alter", "best-guess", "values"});
    }
    if (row_failed(state, row)) {
        return false;
    }
    const CoupledShape shape = synthesis.shape;
    const bool d = parse.drawn_manhattan;
    // Stripline strips of a few ohms come out infinitely wide; drawn with the Manhattan sizes
    // their shape is never used.
    if (!d && !(std::isfinite(shape.u) && std::isfinite(shape.g))) {
        fail_row(state, row, {"Impedance", "too small"});
        return false;
    }
    const double h = board_value(state, BoardParam::h);
    const double r = board_value(state, BoardParam::r);
    PartModel& model = row.model;
    model.width = shape.u * h + board_value(state, BoardParam::a);
    model.pitch = (shape.u + shape.g) * h;
    // The gap is what the resolution has to keep open; the pitch includes a strip width.
    if (!d && shape.g * h < r) {
        fail_row(
            state, row,
            {"clines spacing is", resolution_text(state, "<", ""), QUIB_OHM_SIGN "e/" QUIB_OHM_SIGN "o is too big"});
        return false;
    }
    if (!d && model.width < r) {
        fail_row(state, row, {"Even impedance is", "too large. Width", resolution_text(state, "<", "")});
        return false;
    }
    parse.shape = shape;
    if (state.board.homogeneous) {
        parse.eps_even = parse.eps_odd = board_value(state, BoardParam::er);
    } else {
        const ModePermittivities eps = coupled_eeff(state, shape.u, shape.g);
        parse.eps_even = eps.even;
        parse.eps_odd = eps.odd;
        // A substrate below er = 1 can leave no positive capacitance for a mode.
        if (!(eps.even > 0.0 && eps.odd > 0.0 && std::isfinite(eps.even) && std::isfinite(eps.odd))) {
            fail_row(state, row, {"cline impedances", "can't be realized", "in microstrip"});
            return false;
        }
    }
    parse.eps_mean = coupled_mean_permittivity(parse.eps_even, parse.eps_odd);
    return true;
}

// The physical length and the two modes' electrical lengths, with the sweep's factors.
bool settle_length(ProgramState& state, PartEntry& row, const ClinesParse& parse) {
    PartModel& model = row.model;
    if (!length_known(model)) {
        fail_row(state, row, {"Missing cline", "length. Supply", "length in mm or " QUIB_DEGREE_SIGN});
        return false;
    }
    const double lambda_fd = state.derived.lambda_fd_mm;
    const double root_even = std::sqrt(parse.eps_even);
    const double root_odd = std::sqrt(parse.eps_odd);
    const double root_mean = std::sqrt(parse.eps_mean);
    if (parse.length_in_degrees) {
        model.length = lambda_fd * model.wavelengths / root_mean;
    }
    model.wavelengths = root_even * model.length / lambda_fd;
    model.wavelengths_odd = root_odd * model.length / lambda_fd;
    model.line_length = model.length;
    const double h = board_value(state, BoardParam::h);
    switch (parse.swept) {
    case length_degrees: set_sweep_factors(state, root_even / root_mean, root_odd / root_mean); break;
    case length_mm: set_sweep_factors(state, root_even / lambda_fd, root_odd / lambda_fd); break;
    case length_h: set_sweep_factors(state, root_even * h / lambda_fd, root_odd * h / lambda_fd); break;
    default: break;
    }
    return true;
}

// Both modes' half-matrices: M11 = M22 and M21 = M12, halves of the mode's two-port.
struct HalfMatrix {
    Complex reflected;
    Complex through;

    const Complex& at(std::size_t i, std::size_t j) const { return i == j ? reflected : through; }
};

HalfMatrix mode_half(const BoardState& state, double z_ohm, double wavelengths, double alpha_c, double alpha_d,
                     double line_length, double ratio, double f_hz) {
    const double theta = 2.0 * model_constant::pi * wavelengths * ratio;
    const double alpha_l = (alpha_d * ratio + rough(state, alpha_c, f_hz) * std::sqrt(ratio)) * line_length;
    const LineWaves waves = line_waves(z_ohm / board_value(state, BoardParam::zd), theta, alpha_l);
    HalfMatrix half;
    c_scale(half.reflected, 0.5, waves.reflected);
    c_scale(half.through, 0.5, waves.through);
    return half;
}

}  // namespace

void parse_clines(ProgramState& state, PartEntry& row) {
    clear_losses(row);
    if (row.text.view().find('?') != std::string_view::npos && full_model(row)) {
        fail_row(state, row, {"Combined", "? and !", "disallowed"});
        return;
    }
    row.ports = 4;
    PartModel& model = row.model;
    model.wavelengths = 0.0;
    model.length = 0.0;
    ClinesParse parse;
    parse.drawn_manhattan = drawn_manhattan(state.board, row);
    if (!read_numbers(state, row, parse) || !settle_impedances(state, row, parse)) {
        return;
    }
    model.z_even = parse.ze;
    model.z_odd = parse.zo;
    if (!synthesise(state, row, parse) || !settle_length(state, row, parse)) {
        return;
    }
    const bool correction = find_number(state, row.text.view(), parse.correction_number) != 0;
    if (!correction) {
        drop_missing_number(state);
    }
    if (full_model(row)) {
        if (state.board.homogeneous) {
            coupled_stripline_full(state, row, parse.shape.u, parse.shape.g);
        } else {
            coupled_microstrip_full(state, row, parse.shape.u, parse.shape.g);
        }
        if (row_failed(state, row)) {
            return;
        }
    }
    if (correction && !apply_length_correction(state, row, parse.correction_number, parse.eps_mean)) {
        return;
    }
    // A negative electrical length would turn the losses into gain even where it is drawn
    // with the Manhattan sizes.
    if ((!parse.drawn_manhattan && model.length < 0.0) || model.line_length < 0.0) {
        fail_row(state, row, {"Negative", "cline length"});
        return;
    }
    if (parse.drawn_manhattan) {
        model.width = state.derived.manhattan_width_mm;
        model.pitch = state.derived.manhattan_length_mm;
        model.length = state.derived.manhattan_length_mm;
    }
}

void eval_clines(ProgramState& state, PartEntry& row) {
    const double ratio = state.sweep.frequency / board_value(state, BoardParam::fd);
    const double f_hz = analysis_hz(state);
    if (row.electrical && !state.board.homogeneous) {
        disperse_coupled(state, row, f_hz);
    }
    const PartModel& m = row.model;
    const HalfMatrix even = mode_half(state, m.z_even, m.wavelengths, m.alpha_c, m.alpha_d, m.line_length, ratio, f_hz);
    const HalfMatrix odd =
        mode_half(state, m.z_odd, m.wavelengths_odd, m.alpha_c_odd, m.alpha_d_odd, m.line_length, ratio, f_hz);
    // By columns (incident port j), then rows (leaving port i): across the pair the odd mode
    // enters with the opposite sign.
    std::array<Complex, 16> values{};
    for (std::size_t j = 0; j < 4; ++j) {
        for (std::size_t i = 0; i < 4; ++i) {
            const bool across = (i >= 2) != (j >= 2);
            const Complex& e = even.at(i % 2, j % 2);
            const Complex& o = odd.at(i % 2, j % 2);
            Complex& s = values[j * 4 + i];
            if (across) {
                c_subtract(s, e, o);
            } else {
                c_add(s, e, o);
            }
        }
    }
    row.part_matrix = new_part_matrix(state, values);
}

void add_coupled_line_kinds(PartKindTable& table) {
    table.add('c', PartKind{parse_clines, eval_clines});
}

}  // namespace quib
