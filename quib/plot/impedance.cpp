// The = key's read-out: a reflection's series or parallel R and X and its L or C.
#include "plot/impedance.h"

#include <cmath>
#include <limits>
#include <string_view>

#include "core/cp437_signs.h"
#include "core/model_constants.h"
#include "core/number_format.h"
#include "core/program_state.h"
#include "plot/markers.h"
#include "screen/message_area.h"
#include "screen/text_cells.h"
#include "screen/text_field.h"

namespace quib {
namespace {

using model_constant::pi;
// Converts the reflection under the marker into resistance, reactance and an equivalent L or C,
// and writes them as three lines in the message area. The key's handler, show_impedance, first
// makes sure the current field is a plotted reflection with a valid point, then hands its value,
// zd and the frequency in hertz to impedance_lines. That picks the series or parallel formulas and
// formats through ohms_line and element_line. The finished lines are also kept in plot_view with a
// flag.
constexpr double largest_shown = 1e9;
constexpr std::string_view infinity = "\xec";
constexpr int readout_colour = 14;

// "Rs:" and the value in ohms.
std::string ohms_line(std::string_view label, double value) {
    const std::string line(label);
    // The magnitude is tested, so large negative values and true infinities both end here, shown
    // without a sign. Nine blanks and the symbol fill ten columns, the width given to
    // format_fixed.
    if (std::fabs(value) > largest_shown) {
        return line + "         " + std::string(infinity);
    }
    return line + format_fixed(value, 10, 3) + " " + ohm_sign;
}

// Scaled so that the number is at least 1: plain, milli, micro, nano, or pico below that.
std::string element_line(double reactance, double f_hz) {
    // Zero reactance has neither L nor C, and returning here also keeps the capacitive formula
    // from dividing by zero.
    if (reactance == 0.0 || std::isnan(reactance)) {
        return {};
    }
    const bool inductive = reactance > 0.0;
    const double omega = 2.0 * pi * f_hz;
    // L = X/ω for positive X and C = -1/(ωX) for negative X, so the value is positive either way.
    // At 1 GHz, X = 50 gives 7.958 nH and X = -50 gives 3.183 pF.
    const double value = inductive ? reactance / omega : -1.0 / (omega * reactance);
    const std::string label = inductive ? "L :" : "C :";
    const std::string unit = inductive ? "H" : "F";
    // A frequency of zero or an infinite reactance gives an infinite quotient, which is caught
    // here before scaling.
    if (!std::isfinite(value) || value > largest_shown) {
        return label + "         " + std::string(infinity);
    }
    struct Scale {
        double factor;
        std::string_view prefix;
    };
    static constexpr Scale scales[] = {{1.0, "  "}, {1e-3, " m"}, {1e-6, " " QUIB_MICRO_SIGN}, {1e-9, " n"}};
    // The factors must stay in descending order, because the first one not above the value wins.
    for (const Scale& scale : scales) {
        if (value >= scale.factor) {
            return label + format_fixed(value / scale.factor, 10, 3) + std::string(scale.prefix) + unit;
        }
    }
    return label + format_fixed(value / 1e-12, 10, 3) + " p" + unit;
}

// The field names a reflection, and the values plotted for it are that reflection: a text
// edited since the plot no longer describes them.
bool plotted_reflection(const PlotState& state, int q, std::string_view text) {
    const int i = state.plot.first_subscript[static_cast<std::size_t>(q)];
    const int j = state.plot.second_subscript[static_cast<std::size_t>(q)];
    const bool reflection = text == "S11" || text == "S22" || text == "S33" || text == "S44";
    // The digit is read only after the text has matched one of the four names, so a shorter text
    // is never indexed. "S22" passes only if both stored subscripts are 2.
    return reflection && i == j && text[1] - '0' == i;
}

double marker_frequency_hz(const ProgramState& state) {
    const double f = state.sweep_mode ? state.board.value(BoardParam::fd) : marker_x(state);
    // The prefix factor brings either frequency to hertz, which element_line needs for ω.
    return f * si_prefix_factor(state.board.fd_prefix);
}

}  // namespace

std::array<std::string, 3> impedance_lines(const Complex& gamma, double zd, double f_hz, bool admittance) {
    const double re = gamma.re;
    const double im = gamma.im;
    // Series parts come from zd·(1 + Γ)/(1 - Γ), split using |1 - Γ|² as the denominator. For Γ =
    // 0.5 and zd = 50, d is 0.25 and Rs = 50·0.75/0.25 = 150, with Xs = 0 and therefore an empty
    // third line.
    const double power = re * re + im * im;
    if (!admittance) {
        const double d = (1.0 - re) * (1.0 - re) + im * im;
        // A reflection of exactly 1 is an open circuit: both parts are infinite.
        const double rs = d == 0.0 ? std::numeric_limits<double>::infinity() : zd * (1.0 - power) / d;
        const double xs = d == 0.0 ? std::numeric_limits<double>::infinity() : zd * 2.0 * im / d;
        return {ohms_line("Rs:", rs), ohms_line("Xs:", xs), element_line(xs, f_hz)};
    }
    // A zero denominator leaves only the label.
    const double numerator = zd * ((re + 1.0) * (re + 1.0) + im * im);
    std::array<std::string, 3> lines{"Rp:", "Xp:", ""};
    // The same Γ = 0.5 gives a numerator of 50·2.25 = 112.5 and Rp = 112.5/0.75 = 150. A magnitude
    // above 1 makes Rp negative.
    if (1.0 - power != 0.0) {
        lines[0] = ohms_line("Rp:", numerator / (1.0 - power));
    }
    if (im != 0.0) {
        const double xp = numerator / (2.0 * im);
        lines[1] = ohms_line("Xp:", xp);
        lines[2] = element_line(xp, f_hz);
    }
    return lines;
}

void show_impedance(ProgramState& state) {
    const PartEntry* field = state.current_field;
    const int q = field != nullptr ? s_field_index(state, *field) : -1;
    const SweepPoint* point = q >= 0 ? marker_point(state, q) : nullptr;
    // The order matters: a null point also covers q = -1, so neither the point nor the subscript
    // arrays are touched without a usable field.
    if (!state.plot_shown || point == nullptr || !point->valid || !plotted_reflection(state, q, field->text.view())) {
        beep(state);
        return;
    }
    const std::array<std::string, 3> lines =
        impedance_lines(Complex{point->re, point->im}, state.board.value(BoardParam::zd), marker_frequency_hz(state),
                        state.plot_view.admittance_chart);
    clear_message(state);
    const MessageArea& area = state.message_area;
    for (int k = 0; k < 3; ++k) {
        write_at(state, area.left, area.top + k, readout_colour, lines[static_cast<std::size_t>(k)]);
    }
    // Stored only on success; the beep path leaves the previously kept lines and flag unchanged
    // here.
    state.plot_view.impedance_readout = lines;
    state.plot_view.impedance_shown = true;
}

}  // namespace quib
