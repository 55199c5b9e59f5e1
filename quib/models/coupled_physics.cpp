// Mode capacitances after Garg and Bahl, dispersion after Kirschning and Jansen.
#include "models/coupled_physics.h"

#include <cmath>

#include "core/board_state.h"
#include "models/line_physics.h"

namespace quib {
namespace {

using model_constant::pi;

// Past 30, tanh differs from ±1 by about 2e-26, too little for a double to hold, so clamping loses
// nothing. It also keeps exp(x) from overflowing, where the quotient would become infinity over
// infinity.
constexpr double tanh_saturation = 30.0;

// Even- and odd-mode capacitances per unit length in units of ε0.
struct ModeCapacitances {
    double even = 0.0;
    double odd = 0.0;
};

// Garg and Bahl: parallel-plate, fringing and gap capacitances of the pair on a substrate of
// dielectric constant eps.
ModeCapacitances garg_bahl(double u, double g, double eps) {
    // With eps = 1 this is exactly 1, so the air pass of coupled_eeff runs through the same
    // formulas as the board pass.
    const double eps_single = (eps + 1.0) / 2.0 + ((eps - 1.0) / 2.0) / std::sqrt(1.0 + 10.0 / u);
    const double root_single = std::sqrt(eps_single);
    // The narrow and wide forms nearly meet at u = 1: in air about 124.3 Ω against 123.8 Ω.
    const double z_single = u <= 1.0 ? 370.0 * std::log(8.0 / u + u / 4.0) / (2.0 * pi * root_single)
                                     : 370.0 / ((u + 1.393 + 0.667 * std::log(u + 1.44)) * root_single);
    const double a = std::exp(-0.1 * std::exp(2.33 - 2.53 * u));
    const double plate = eps * u;
    // What the single strip's total capacitance has beyond its parallel plate, shared equally
    // between its two edges.
    const double fringe = 0.5 * (root_single / (z_single / (120.0 * pi)) - plate);
    // The neighbour weakens the even mode's inner fringe. The correction fades as g grows; g must
    // be positive, since it is a divisor here and below.
    const double fringe_inner = fringe * std::sqrt(eps / eps_single) / (1.0 + a * tanh_clamped(8.0 * g) / g);
    const double gap_air = ellip_ratio(g / (g + 2.0 * u));
    const double gap_dielectric = (eps / pi) * std::log(1.0 / tanh_clamped(pi * g / 4.0)) +
                                  0.65 * fringe * (0.02 * std::sqrt(eps) / g + 1.0 - 1.0 / (eps * eps));
    // The odd mode has the two gap capacitances in place of the inner fringe.
    return ModeCapacitances{plate + fringe + fringe_inner, plate + fringe + gap_air + gap_dielectric};
}

// Kirschning and Jansen's P1 and P3, shared by both modes, at fn in GHz·mm.
double dispersion_p1(double u, double fn) {
    return 0.27488 + (0.6315 + 0.525 / model_power(1.0 + 0.0157 * fn, 20.0)) * u - 0.065683 * std::exp(-8.7513 * u);
}

double dispersion_p3(double u, double fn) {
    return 0.0363 * std::exp(-4.6 * u) * (1.0 - std::exp(-model_power(fn / 38.7, 4.97)));
}

// Each mode's weight for blend, used for both its impedance and its permittivity.
struct DispersionTerms {
    double even = 0.0;
    double odd = 0.0;
};

DispersionTerms dispersion_terms(const PartModel& m, double er, double fn) {
    const double g = m.g_ratio;
    const double p2 = 0.33622 * (1.0 - std::exp(-0.03442 * er));
    const double p4 = 1.0 + 2.751 * (1.0 - std::exp(-model_power(er / 15.916, 8.0)));

    const double ue = m.u_even;
    const double p5 = 0.334 * std::exp(-3.3 * model_power(er / 15.0, 3.0)) + 0.746;
    const double p6 = p5 * std::exp(-model_power(fn / 18.0, 0.368));
    // Wide spacing drives the exponential to zero and P7 to 1, leaving the even mode with the
    // single strip's expression.
    const double p7 = 1.0 + 4.069 * p6 * model_power(g, 0.479) *
                                std::exp(-1.347 * model_power(g, 0.595) - 0.17 * model_power(g, 2.5));
    const double even =
        dispersion_p1(ue, fn) * p2 * model_power((dispersion_p3(ue, fn) * p4 + 0.1844 * p7) * fn, 1.5763);

    const double uo = m.u_odd;
    const double p8 = 0.7168 * (1.0 + 1.076 / (1.0 + 0.0576 * (er - 1.0)));
    const double p9 = p8 - 0.7913 * (1.0 - std::exp(-model_power(fn / 20.0, 1.424))) *
                               std::atan(2.481 * model_power(er / 8.0, 0.946));
    const double p10 = 0.242 * model_power(er - 1.0, 0.55);
    // P11 stays between −1 and 0, because 0.6366 times the arctangent's limit π/2 is just under 1;
    // the factor 1 + P11 below therefore stays positive.
    const double p11 = 0.6366 * (std::exp(-0.3401 * fn) - 1.0) * std::atan(1.263 * model_power(uo / 3.0, 1.629));
    const double p12 = p9 + (1.0 - p9) / (1.0 + 1.183 * model_power(uo, 1.376));
    const double p13 = 1.695 * p10 / (0.414 + 1.605 * p10);
    const double p14 = 0.8928 + 0.1072 * (1.0 - std::exp(-0.42 * model_power(fn / 20.0, 3.215)));
    // Tends to 1 at wide spacing, where the odd expression takes the same form as the even one.
    // The absolute value keeps the base of the fractional power below from turning negative.
    const double p15 = std::fabs(1.0 - 0.8928 * (1.0 + p11) * p12 * std::exp(-p13 * model_power(g, 1.092)) / p14);
    const double odd =
        dispersion_p1(uo, fn) * p2 * model_power((0.1844 + dispersion_p3(uo, fn) * p4) * fn * p15, 1.5763);
    return DispersionTerms{even, odd};
}

}  // namespace

double tanh_clamped(double x) {
    if (x < -tanh_saturation) {
        return -1.0;
    }
    if (x > tanh_saturation) {
        return 1.0;
    }
    const double e = std::exp(x);
    return (e - 1.0 / e) / (e + 1.0 / e);
}

// Expects k from 0 to 1. Each form is used on its own side of k² = 0.5, where both give very
// nearly 1; k = 0 gives infinity.
double ellip_ratio(double k) {
    const double k_complement = std::sqrt(1.0 - k * k);
    if (k * k < 0.5) {
        const double root = std::sqrt(k_complement);
        return std::log(2.0 * (1.0 + root) / (1.0 - root)) / pi;
    }
    const double root = std::sqrt(k);
    return pi / std::log(2.0 * (1.0 + root) / (1.0 - root));
}

ModePermittivities coupled_eeff(const BoardState& state, double u, double g) {
    const ModeCapacitances air = garg_bahl(u, g, 1.0);
    const ModeCapacitances board = garg_bahl(u, g, state.board.value(BoardParam::er));
    return ModePermittivities{board.even / air.even, board.odd / air.odd};
}

// The root of the result is the harmonic mean of the two roots: 9 and 4 give 144/25 = 5.76, root
// 2.4. synthesise and coupled_degrees share it, so degrees and millimetres convert by the same
// rule.
double coupled_mean_permittivity(double eps_even, double eps_odd) {
    const double root_sum = std::sqrt(eps_even) + std::sqrt(eps_odd);
    return 4.0 * eps_even * eps_odd / (root_sum * root_sum);
}

double coupled_degrees(const BoardState& state, const PartModel& model) {
    const double permittivity = state.board.homogeneous ? state.board.value(BoardParam::er)
                                                        : coupled_mean_permittivity(model.eeff, model.eeff_odd);
    return 360.0 * std::sqrt(permittivity) * model.length / state.derived.lambda_fd_mm;
}

void disperse_coupled(const BoardState& state, PartEntry& row, double f_hz) {
    PartModel& m = row.model;
    const double er = state.board.value(BoardParam::er);
    const double lambda_fd = state.derived.lambda_fd_mm;
    // Counted at the design frequency, with line_length because length may hold the Manhattan
    // drawing size. eval_clines applies the frequency ratio afterwards, so only the permittivity
    // may vary with f_hz here.
    const auto wavelengths_at = [&](double eps) { return std::sqrt(eps) * m.line_length / lambda_fd; };
    // Board height in mm times GHz: 1.6 mm at 2 GHz gives 3.2.
    const double fn = state.board.value(BoardParam::h) * f_hz / 1e9;
    // Beyond this the high-frequency limits hold: both modes see er, so their electrical lengths
    // are equal.
    if (fn > 225.0) {
        m.z_even = m.z_high;
        m.z_odd = m.z_odd_high;
        m.wavelengths = wavelengths_at(er);
        m.wavelengths_odd = m.wavelengths;
        return;
    }
    // Low enough to take the static values unchanged, zero frequency included; with h = 1 mm this
    // reaches up to 5 MHz.
    if (fn <= 0.005) {
        m.z_even = m.z_static;
        m.z_odd = m.z_odd_static;
        m.wavelengths = wavelengths_at(m.eeff);
        m.wavelengths_odd = wavelengths_at(m.eeff_odd);
        return;
    }
    const DispersionTerms p = dispersion_terms(m, er, fn);
    m.z_even = blend(m.z_high, m.z_static, p.even);
    m.z_odd = blend(m.z_odd_high, m.z_odd_static, p.odd);
    m.wavelengths = wavelengths_at(blend(er, m.eeff, p.even));
    m.wavelengths_odd = wavelengths_at(blend(er, m.eeff_odd, p.odd));
}

}  // namespace quib
