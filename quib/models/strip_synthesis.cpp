// `synth_width`, `stripline_k`: the strip width of a given impedance after Wheeler and Cohn.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/program_state.h"
#include "models/line_physics.h"

namespace quib {
namespace {

using model_constant::pi;

// Above this an exponential of the synthesis would leave the range the models allow.
constexpr double largest_exponent = 87.0;

double refuse(ProgramState& state, std::string_view reason) {
    fail_lines(state, 1, {"Impedance", reason});
    return 0.0;
}

// Cohn's stripline synthesis from k' = tanh(πw/2b). Below √er·Z ≈ 7.87 Ω k' rounds to 1 and
// the width would be infinite, so such a strip is refused.
double stripline_width(ProgramState& state, double z_ohm) {
    const Board& board = state.board;
    const double d = std::sqrt(board.value(BoardParam::er)) * z_ohm / (30.0 * pi);
    if (d > 1.0 && pi * d > largest_exponent) {
        return refuse(state, "too large");
    }
    if (d <= 1.0 && !(pi / d <= largest_exponent)) {
        return refuse(state, "too small");
    }
    const double k = stripline_k(d);
    if (!(k < 1.0)) {
        return refuse(state, "too small");
    }
    return 2.0 * board.value(BoardParam::h) * model_artanh(k) / pi;
}

// Wheeler's microstrip synthesis as Hammerstad arranged it, narrow and wide strips. The
// narrow form has no positive width once its exponent A falls to ln 2/2 (er near 22 and
// above with a few ohms, or er far below 1). The wide form's B is at least 7.46 where it is
// used, so its logarithms are safe, but it overflows for Z near 1e-307. Both failures mean an
// impedance too small for the board.
double microstrip_width(ProgramState& state, double z_ohm) {
    const Board& board = state.board;
    const double er = board.value(BoardParam::er);
    const double h = board.value(BoardParam::h);
    double width = 0.0;
    if (z_ohm > 44.0 - 2.0 * er) {
        const double a = (z_ohm / 120.0) * std::sqrt(2.0 * (er + 1.0)) +
                         (er - 1.0) * (0.451583 + 0.241564 / er) / (2.0 * (er + 1.0));
        if (a > largest_exponent) {
            return refuse(state, "too large");
        }
        const double e = std::exp(a);
        width = h / (e / 8.0 - 1.0 / (4.0 * e));
    } else {
        const double b = 60.0 * pi * pi / (std::sqrt(er) * z_ohm);
        width = h * ((2.0 / pi) * (b - 1.0 - std::log(2.0 * b - 1.0)) +
                     (er - 1.0) * (std::log(b - 1.0) + 0.293 - 0.517 / er) / (pi * er));
    }
    if (!(width > 0.0) || !std::isfinite(width)) {
        return refuse(state, "too small");
    }
    return width;
}

}  // namespace

double stripline_k(double d) {
    // exp(700) is finite; from an exponent of 38 on q is 1 to the last bit anyway.
    constexpr double exponent_limit = 700.0;
    if (d > 1.0) {
        const double e = std::exp(std::min(pi * d, exponent_limit));
        const double q = (e - 2.0) / (e + 2.0);
        return std::sqrt(1.0 - q * q * q * q);
    }
    const double e = std::exp(std::min(pi / d, exponent_limit));
    const double q = (e - 2.0) / (e + 2.0);
    return q * q;
}

double synth_width(ProgramState& state, double z_ohm) {
    return state.board.homogeneous ? stripline_width(state, z_ohm) : microstrip_width(state, z_ohm);
}

}  // namespace quib
