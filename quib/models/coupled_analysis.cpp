// The coupled pair's full model: Kirschning and Jansen on microstrip, Cohn's thick strips.
#include "models/coupled_analysis.h"

#include <cmath>

#include "core/program_state.h"
#include "models/coupled_physics.h"
#include "models/description.h"
#include "models/line_physics.h"

namespace quib {
namespace {

using model_constant::pi;

const double ln2 = std::log(2.0);

void fail_out_of_range(ProgramState& state, PartEntry& row) {
    fail_row(state, row, {"Impedance out of", " range for", "clines! model"});
}

// Logarithms and divisions by g follow, so zero, negative, infinite and NaN ratios are refused
// first.
bool usable_shape(double u, double g) {
    return std::isfinite(u) && u > 0.0 && std::isfinite(g) && g > 0.0;
}

bool usable_mode(double z_ohm, double eps) {
    return std::isfinite(z_ohm) && z_ohm > 0.0 && std::isfinite(eps) && eps > 0.0;
}

// The strip widths over h that each mode sees once the metal thickness is taken into account.
struct ThickWidths {
    double even = 0.0;
    double odd = 0.0;
};

// Kirschning and Jansen's thickness correction of a pair, after Hammerstad's single strip.
ThickWidths thick_widths(const BoardState& state, double u, double g) {
    // Without metal both modes keep the plain width. The return also keeps mt = 0 out of the
    // divisions below.
    const double mt = state.board.value(BoardParam::mt);
    if (mt <= 0.0) {
        return ThickWidths{u, u};
    }
    const double h = state.board.value(BoardParam::h);
    const double er = state.board.value(BoardParam::er);
    const double w = u * h;
    // 0.1592 is about 1/(2π), so the two branches meet there: 2π · 0.1592 h is about h.
    const double b = u >= 0.1592 ? h : 2.0 * pi * w;
    const double dw = mt * (1.0 + std::log(2.0 * b / mt)) / pi;
    // The extra width dt grows as the gap closes. A small dt (wide gap) gives the even mode the
    // whole of dw, a large one about half; the odd mode gets dt on top of the even width.
    const double dt = mt / (er * g);
    const double even = (w + dw * (1.0 - 0.5 * std::exp(-0.69 * dw / dt))) / h;
    return ThickWidths{even, even + dt / h};
}

struct ModePair {
    double even = 0.0;
    double odd = 0.0;
};

// Kirschning and Jansen's static mode permittivities; eps is the single strip's ε(u).
ModePair kj_permittivities(double er, double eps, const ThickWidths& widths, double g) {
    const double g2 = g * g;
    // The even mode is treated as a single strip of width v. For a wide gap v tends to the even
    // width itself; as g nears 0 it tends to twice that, the two strips acting as one.
    const double v = widths.even * (20.0 + g2) / (10.0 + g2) + g * std::exp(-g);
    const double uo = widths.odd;
    const double a0 = 0.7287 * (eps - (er + 1.0) / 2.0) * (1.0 - std::exp(-0.179 * uo));
    const double b0 = 0.747 * er / (0.15 + er);
    const double c0 = b0 - (b0 - 0.207) * std::exp(-0.414 * uo);
    const double d0 = 0.593 + 0.694 * std::exp(-0.562 * uo);
    // As g grows the exponential fades and the result returns to eps, the value of a strip
    // standing alone.
    const double odd = ((er + 1.0) / 2.0 + a0 - eps) * std::exp(-c0 * model_power(g, d0)) + eps;
    return ModePair{static_permittivity(v, er), odd};
}

// Kirschning and Jansen's static mode impedances in ohms, η0 taken as 120π.
ModePair kj_impedances(double eps, const ModePair& mode_eps, const ThickWidths& widths, double g) {
    const double root_eps = std::sqrt(eps);
    const double ue = widths.even;
    const double uo = widths.odd;
    const double eta0 = 120.0 * pi;

    const double z_even_single = air_impedance(ue) / root_eps;
    const double q1 = 0.8695 * model_power(ue, 0.194);
    const double q2 = 1.0 + 0.7519 * g + 0.189 * model_power(g, 2.31);
    const double q3 = 0.1975 + model_power(16.6 + model_power(8.4 / g, 6.0), -0.387) +
                      std::log(model_power(g, 10.0) / (1.0 + model_power(g / 3.4, 10.0))) / 241.0;
    const double q4 =
        (2.0 * q1 / q2) / (std::exp(-g) * model_power(ue, q3) + (2.0 - std::exp(-g)) * model_power(ue, -q3));
    // q4 holds the coupling. It shrinks as g grows, and z_even then approaches the single strip's
    // impedance.
    const double z_even =
        std::sqrt(eps / mode_eps.even) * z_even_single / (1.0 - (z_even_single / eta0) * root_eps * q4);

    const double z_odd_single = air_impedance(uo) / root_eps;
    const double q5 = 1.794 + 1.14 * std::log(1.0 + 0.638 / (g + 0.517 * model_power(g, 2.43)));
    const double q6 = 0.2305 + std::log(model_power(g, 10.0) / (1.0 + model_power(g / 5.8, 10.0))) / 281.3 +
                      std::log(1.0 + 0.598 * model_power(g, 1.154)) / 5.1;
    const double q7 = (10.0 + 190.0 * g * g) / (1.0 + 82.3 * g * g * g);
    const double e8 = -6.5 - 0.95 * std::log(g) - model_power(g / 0.15, 5.0);
    // The fifth power makes e8 fall steeply: g = 0.3 gives about -37 and is computed, g = 0.33
    // gives about -57 and becomes 0. What is cut off is below 1e-21, nothing beside the constant
    // added to it in q9.
    const double q8 = e8 < -50.0 ? 0.0 : std::exp(e8);
    const double q9 = std::log(q7) * (q8 + 0.06060606060606061);
    // q2 and q4 come from the even mode, so that part has to be computed first.
    const double q10 = (q2 * q4 - q5 * model_power(uo, q6 * model_power(uo, -q9))) / q2;
    const double z_odd = std::sqrt(eps / mode_eps.odd) * z_odd_single / (1.0 - (z_odd_single / eta0) * root_eps * q10);
    return ModePair{z_even, z_odd};
}

// The fringing factors of Cohn's thick strips, also used for the pair's high-frequency limit.
ModePair fringe_factors(double theta) {
    // t must stay above 0 for 1/t. For a wide gap t nears 1 and both factors near 2; as the gap
    // closes the even factor falls toward 1 and the odd one grows without limit.
    const double t = tanh_clamped(theta);
    return ModePair{1.0 + std::log(1.0 + t) / ln2, 1.0 + std::log(1.0 + 1.0 / t) / ln2};
}

}  // namespace

// u and g are strip width and gap over h. This function writes nothing to the row's model until
// the checks on both modes have passed.
void coupled_microstrip_full(ProgramState& state, PartEntry& row, double u, double g) {
    const Board& board = state.board;
    const double h = board.value(BoardParam::h);
    const double er = board.value(BoardParam::er);
    if (er < 1.0) {
        fail_row(state, row, {"er below 1 is", "invalid for", "clines! model"});
        return;
    }
    if (!usable_shape(u, g)) {
        fail_out_of_range(state, row);
        return;
    }
    const ThickWidths widths = thick_widths(state, u, g);
    // The single strip's permittivity is taken at the plain u; metal thickness enters only through
    // `widths`.
    const double eps = static_permittivity(u, er);
    const ModePair mode_eps = kj_permittivities(er, eps, widths, g);
    const ModePair z = kj_impedances(eps, mode_eps, widths, g);
    // Good input ratios are not enough: the denominators 1 - (...) in kj_impedances can reach zero
    // or go negative, which shows up here as an infinite or negative impedance.
    if (!usable_mode(z.even, mode_eps.even) || !usable_mode(z.odd, mode_eps.odd)) {
        fail_out_of_range(state, row);
        return;
    }

    // A homogeneous line of ground-plane spacing 2h filled with er, taken twice.
    const double w = u * h;
    // This is coupled_stripline_full's theta, π s / (2b), with s = g h and b = 2h.
    const ModePair fringe = fringe_factors(pi * g / 4.0);
    const auto high_limit = [&](double factor) {
        // The same formula as the stripline's `impedance` with b = 2h and t = 0, where cf becomes
        // 2 ln 2, and with the result doubled.
        return 60.0 * pi * 2.0 * h / (std::sqrt(er) * (2.0 * h * 2.0 * ln2 * factor / (2.0 * pi) + w));
    };

    // The mean of the two impedances over 120π sets the factor: a mean of 50 ohms gives about 0.13
    // and a factor of about 0.75. Both modes share it.
    const double loss_factor = std::exp(-1.2 * model_power((z.even + z.odd) / (240.0 * pi), 0.7));
    const double rs = state.derived.rs_fd_ohm;
    PartModel& m = row.model;
    m.u_even = widths.even;
    m.u_odd = widths.odd;
    m.g_ratio = g;
    // Each mode's loss uses its own impedance and its own thickened width, turned back into a
    // length by h.
    m.alpha_c = rs * loss_factor / (z.even * widths.even * h);
    m.alpha_c_odd = rs * loss_factor / (z.odd * widths.odd * h);
    m.alpha_d = dielectric_loss(state, mode_eps.even);
    m.alpha_d_odd = dielectric_loss(state, mode_eps.odd);
    m.z_even = m.z_static = z.even;
    m.z_odd = m.z_odd_static = z.odd;
    m.z_high = high_limit(fringe.even);
    m.z_odd_high = high_limit(fringe.odd);
    m.eeff = mode_eps.even;
    m.eeff_odd = mode_eps.odd;
    row.electrical = true;
}

// Cohn's thick coupled strips, b = h the ground-plane spacing and t = mt.
void coupled_stripline_full(ProgramState& state, PartEntry& row, double u, double g) {
    // h is the whole ground-plane spacing here, so u and g are width and gap over b.
    const Board& board = state.board;
    const double b = board.value(BoardParam::h);
    const double t = board.value(BoardParam::mt);
    const double er = board.value(BoardParam::er);
    // The formulas below divide by b - t and take logarithms of ratios over it.
    if (t >= b) {
        fail_row(state, row, {"Metal thickness", "must be less", "than h"});
        return;
    }
    PartModel& m = row.model;
    m.u_even = u;
    m.u_odd = u;
    m.g_ratio = g;
    // At t = 0 `thick` would be 0 and its logarithm infinite. The step is then passed over, and
    // the row's impedances and conductor losses stay as they came in.
    if (t > 0.0) {
        if (!usable_shape(u, g)) {
            fail_out_of_range(state, row);
            return;
        }
        const double root_er = std::sqrt(er);
        const double w = u * b;
        const double s = g * b;
        const double theta = pi * s / (2.0 * b);
        const double thin = (2.0 * b - t) / (b - t);
        const double thick = t * (2.0 * b - t) / ((b - t) * (b - t));
        // For b = 1 and t = 0.1, thin is 2.111 and thick 0.235, so cf is about 1.64, against 2 ln
        // 2 = 1.39 for metal without thickness.
        const double cf = 2.0 * std::log(thin) - (t / b) * std::log(thick);
        const ModePair fringe = fringe_factors(theta);
        const auto impedance = [&](double factor) {
            return 30.0 * pi * (b - t) / (root_er * (w + b * cf * factor / (2.0 * pi)));
        };
        const double ze = impedance(fringe.even);
        const double zo = impedance(fringe.odd);
        const double big_g = std::log(thin) + 0.5 * std::log(thick);
        const double cosh_theta = model_cosh(theta);
        const double sinh_theta = model_sinh(theta);
        // cosh + sinh is e^theta, so this term dies away as the gap widens. It is added for the
        // even mode and subtracted for the odd one.
        const double big_h = (s / b - 1.0) * cf / (4.0 * ln2 * (sinh_theta + cosh_theta));
        const double k = root_er * state.derived.rs_fd_ohm / (3600.0 * pi * pi * (b - t));
        const double alpha_even =
            (60.0 * pi + root_er * ze * (1.0 - fringe.even * big_g / pi + big_h / cosh_theta)) * k;
        const double alpha_odd = (60.0 * pi + root_er * zo * (1.0 - fringe.odd * big_g / pi - big_h / sinh_theta)) * k;
        // er stands in for the mode permittivity, as the filling is uniform. Impedances and losses
        // are stored only after this test, though u_even, u_odd and g_ratio are already set.
        if (!usable_mode(ze, er) || !usable_mode(zo, er) || !std::isfinite(alpha_even) || !std::isfinite(alpha_odd)) {
            fail_out_of_range(state, row);
            return;
        }
        m.alpha_c = alpha_even;
        m.alpha_c_odd = alpha_odd;
        m.z_even = ze;
        m.z_odd = zo;
    }
    row.electrical = true;
    // Both modes run wholly in the one dielectric, so they share its loss, whether or not the
    // metal has thickness.
    m.alpha_d = homogeneous_dielectric_loss(state);
    m.alpha_d_odd = m.alpha_d;
}

}  // namespace quib
