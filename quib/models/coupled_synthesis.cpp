// Width and spacing of a coupled pair: Cohn on stripline, Akhtarzad's iteration on microstrip.
#include "models/coupled_synthesis.h"

#include <cmath>

#include "core/messages.h"
#include "core/program_state.h"
#include "models/line_physics.h"

namespace quib {
namespace {

using model_constant::pi;

// e^300 is about 2e130, so a cosh up to this limit and its square both fit a double. As πw/(2h) it
// corresponds to a strip about 191 times as wide as h.
constexpr double largest_cosh_argument = 300.0;
constexpr int most_newton_steps = 100;
// The step counter's value that ends the iteration at once: x fell to 1 or below.
constexpr int newton_gave_up = most_newton_steps + 1;

void refuse(ProgramState& state) {
    fail(state, {"cline impedances", "can't be realized", "in microstrip"});
}

// 1/√(y² − 1), in the form the iteration has always used.
double inverse_root(double y) {
    // Equals 1/root, because the denominator is root·(root + y). This is the derivative of arcosh
    // y, and it needs y > 1, which the callers establish with arcosh_guarded first.
    const double root = std::sqrt(y * y - 1.0);
    return (root + y) / (y * root + y * y - 1.0);
}

CoupledSynthesis unrealisable() {
    return CoupledSynthesis{CoupledShape{}, SynthesisFailure::unrealisable};
}

}  // namespace

double cosh_limited(ProgramState& state, double x) {
    if (x > largest_cosh_argument) {
        refuse(state);
        return 0.0;
    }
    const double e = std::exp(x);
    return (e + 1.0 / e) / 2.0;
}

double arcosh_guarded(ProgramState& state, double x) {
    // Written as a negation so that NaN is refused as well.
    if (!(x > 1.0)) {
        refuse(state);
        return 0.0;
    }
    return std::log(x + std::sqrt(x * x - 1.0));
}

// Cohn: ke = tanh(πu/2)·tanh(π(u + g)/2) and ko = tanh(πu/2)·coth(π(u + g)/2) solved for u, g.
CoupledShape cohn_synth(const Board& board, double ze_ohm, double zo_ohm) {
    const double root_er = std::sqrt(board.value(BoardParam::er));
    const double ke = stripline_k(root_er * ze_ohm / (30.0 * pi));
    const double ko = stripline_k(root_er * zo_ohm / (30.0 * pi));
    return CoupledShape{(2.0 / pi) * model_artanh(std::sqrt(ke * ko)),
                        (2.0 / pi) * model_artanh(std::sqrt(ke / ko) * (1.0 - ko) / (1.0 - ke))};
}

// Akhtarzad, Rowbotham and Johns: the pair from the single strips of half its mode impedances.
Residual akhtarzad_residual(ProgramState& state, double x, double ce, double wo) {
    // d is cosh(π(u + g/2)) and x is cosh(πg/2), which makes q = a1/a2 below equal to 1 + 2u/g.
    const double d = ((x + 1.0) * ce + x - 1.0) / 2.0;
    const double d_slope = (ce + 1.0) / 2.0;
    const double a1 = arcosh_guarded(state, d);
    const double a2 = arcosh_guarded(state, x);
    // A refused a2 is 0 and would be a zero divisor in q.
    if (state.error_flag) {
        return Residual{};
    }
    const double p = ((x + 1.0) * ce - 2.0) / (x - 1.0);
    const double p_slope = ((x - 1.0) * ce - ((x + 1.0) * ce - 2.0)) / ((x - 1.0) * (x - 1.0));
    const double q = a1 / a2;
    const double q_slope = (a2 * d_slope * inverse_root(d) - a1 * inverse_root(x)) / (a2 * a2);
    const double arcosh_p = arcosh_guarded(state, p);
    const double arcosh_q = arcosh_guarded(state, q);
    if (state.error_flag) {
        return Residual{};
    }
    const double er = state.board.value(BoardParam::er);
    // Above er = 6 the gap term has weight 1; at 6 the two forms agree.
    const double gap_weight = er > 6.0 ? 1.0 : 4.0 / (er / 2.0 + 1.0);
    return Residual{(2.0 * arcosh_p + gap_weight * arcosh_q) / pi - wo,
                    (2.0 * inverse_root(p) * p_slope + gap_weight * inverse_root(q) * q_slope) / pi};
}

CoupledSynthesis akhtarzad_synth(ProgramState& state, double ze_ohm, double zo_ohm) {
    const double h = state.board.value(BoardParam::h);
    const double we = synth_width(state, ze_ohm / 2.0) / h;
    if (state.error_flag) {
        return CoupledSynthesis{CoupledShape{}, SynthesisFailure::strip_width};
    }
    const double wo = synth_width(state, zo_ohm / 2.0) / h;
    if (state.error_flag) {
        return CoupledSynthesis{CoupledShape{}, SynthesisFailure::strip_width};
    }
    const double ce = cosh_limited(state, pi * we / 2.0);
    const double co = cosh_limited(state, pi * wo / 2.0);
    if (state.error_flag) {
        return unrealisable();
    }
    // The higher even-mode impedance means a narrower strip, hence co > ce > 1 and a quotient
    // above 1: ce = 3 and co = 7 give 8/4 = 2. If ce equals co the quotient is infinite, which
    // passes here and is refused by cosh_limited next.
    const double g_start = (2.0 / pi) * arcosh_guarded(state, (ce + co - 2.0) / (co - ce));
    if (state.error_flag) {
        return unrealisable();
    }
    double x = cosh_limited(state, pi * g_start / 2.0);
    if (state.error_flag) {
        return unrealisable();
    }
    int steps = 0;
    double delta = 0.0;
    do {
        const Residual r = akhtarzad_residual(state, x, ce, wo);
        if (state.error_flag) {
            return unrealisable();
        }
        delta = r.value / r.slope;
        x -= delta;
        // A step that is not a number ends it too.
        steps = x > 1.0 ? steps + 1 : newton_gave_up;
    } while (!(std::fabs(1e-4 * x) > std::fabs(delta)) && steps <= most_newton_steps);
    if (steps > most_newton_steps) {
        refuse(state);
        return unrealisable();
    }
    const double g = (2.0 / pi) * arcosh_guarded(state, x);
    // The same d as in the residual, solved for u. With x = 2 and ce = 3, g is 0.838, d is 5 and u
    // is 0.730 − 0.419 = 0.311.
    const double u = arcosh_guarded(state, ((x + 1.0) * ce + x - 1.0) / 2.0) / pi - g / 2.0;
    if (state.error_flag) {
        return unrealisable();
    }
    // Strips that would overlap or vanish are no pair either.
    if (!(u > 0.0) || !(g > 0.0)) {
        refuse(state);
        return unrealisable();
    }
    return CoupledSynthesis{CoupledShape{u, g}, SynthesisFailure::none};
}

CoupledSynthesis coupled_synth(ProgramState& state, double ze_ohm, double zo_ohm) {
    if (state.board.homogeneous) {
        return CoupledSynthesis{cohn_synth(state.board, ze_ohm, zo_ohm), SynthesisFailure::none};
    }
    return akhtarzad_synth(state, ze_ohm, zo_ohm);
}

}  // namespace quib
