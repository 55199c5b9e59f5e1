// Frequencies, losses, dispersion and the functions the line models share.
#include "models/line_physics.h"

#include <cmath>

#include "core/complex.h"
#include "core/program_state.h"

namespace quib {

using model_constant::pi;

// Closed formulas for the line models, with lengths in mm, frequencies in Hz and losses in Np/mm.
// The loss functions work at fd, and rough then scales a loss for the frequency it is given.
// disperse_single takes the static results stored in the row's model and writes z_even and
// wavelengths for one frequency, so eeff, z_static, z_high and line_length must be set before it
// runs. Apart from that write, the functions only return values.
double model_sinh(double x) {
    const double e = std::exp(x);
    return (e - 1.0 / e) / 2.0;
}

double model_cosh(double x) {
    const double e = std::exp(x);
    return (e + 1.0 / e) / 2.0;
}

// x must lie strictly between -1 and 1, or the logarithm is not finite.
double model_artanh(double x) {
    return 0.5 * std::log((1.0 + x) / (1.0 - x));
}

// Goes through the logarithm, so a negative x gives NaN; a zero x with a positive y still gives 0.
double model_power(double x, double y) {
    return std::exp(y * std::log(x));
}

double fd_hz(const BoardState& state) {
    return state.board.value(BoardParam::fd) * si_prefix_factor(state.board.fd_prefix);
}

double analysis_hz(const ProgramState& state) {
    return state.sweep.frequency * si_prefix_factor(state.board.fd_prefix);
}

// p = 0 gives low, and a growing p approaches high: 10 and 6 with p = 1 give 8.
double blend(double high, double low, double p) {
    return high - (high - low) / (p + 1.0);
}

double eeff_simple(const Board& board, double width_mm) {
    const double er = board.value(BoardParam::er);
    if (board.homogeneous) {
        return er;
    }
    const double h = board.value(BoardParam::h);
    // A very wide strip tends to er and a very narrow one to (er + 1) / 2. With er 4 and h / width
    // 0.3 the root is 2, giving 2.5 + 0.75 = 3.25.
    return (er + 1.0) / 2.0 + ((er - 1.0) / 2.0) / std::sqrt(1.0 + 10.0 * h / width_mm);
}

// Hammerstad and Bekkadal: strip width and impedance in, Np/mm at fd out.
double conductor_loss(const BoardState& state, double width_mm, double z_ohm, double eeff) {
    const double mt = state.board.value(BoardParam::mt);
    // No thickness means no conductor loss here; the logarithms below would divide by it.
    if (mt <= 0.0) {
        return 0.0;
    }
    const double h = state.board.value(BoardParam::h);
    const double x = width_mm / h;
    double b = h;
    double we = x + 1.25 * mt * (1.0 + std::log(2.0 * h / mt)) / (pi * h);
    // 0.1592 is about 1 / (2π), where 2π · width equals h, so b and we pass from one form to the
    // other without a jump.
    if (x < 0.1592) {
        b = 2.0 * pi * width_mm;
        we = x + 1.25 * mt * (1.0 + std::log(4.0 * pi * width_mm / mt)) / (pi * h);
    }
    const double a = 1.0 + (1.0 + 1.25 * std::log(2.0 * b / mt) / pi) / we;
    const double f = x < 1.0 ? ((32.0 - we * we) / (we * we + 32.0)) / (2.0 * pi * z_ohm)
                             : (we + 0.667 * we / (we + 1.444)) * z_ohm * eeff / ((120.0 * pi) * (120.0 * pi));
    return a * f * state.derived.rs_fd_ohm / h;
}

double homogeneous_dielectric_loss(const BoardState& state) {
    return std::sqrt(state.board.value(BoardParam::er)) * pi * state.board.value(BoardParam::lt) /
           state.derived.lambda_fd_mm;
}

double dielectric_loss(const BoardState& state, double eeff) {
    const double er = state.board.value(BoardParam::er);
    // The general formula divides by er - 1, which is zero here.
    if (er == 1.0) {
        return homogeneous_dielectric_loss(state);
    }
    return pi * er * (eeff - 1.0) * state.board.value(BoardParam::lt) * fd_hz(state) /
           (std::sqrt(eeff) * (er - 1.0) * model_constant::speed_of_light_mm_per_s);
}

double rough(const BoardState& state, double alpha, double f_hz) {
    const double sr_um = state.board.value(BoardParam::sr);
    // At zero frequency the skin depth would be infinite or undefined, so the loss stays as it is.
    if (f_hz <= 0.0 || sr_um <= 0.0) {
        return alpha;
    }
    const double skin_depth_um =
        1e6 / std::sqrt(pi * f_hz * model_constant::mu0_h_per_m * state.board.value(BoardParam::cd));
    const double ratio = sr_um / skin_depth_um;
    // The arctangent stays below π/2, so roughness can at most double the loss; a ratio of 1 gives
    // a factor of about 1.6.
    return alpha * (1.0 + (2.0 / pi) * std::atan(1.4 * ratio * ratio));
}

// Kirschning and Jansen's dispersion of eeff and Z0; F in units of 10 GHz·mm.
void disperse_single(const BoardState& state, PartEntry& row, double width_mm, double f_hz) {
    PartModel& m = row.model;
    const double h = state.board.value(BoardParam::h);
    const double er = state.board.value(BoardParam::er);
    const double lambda_fd = state.derived.lambda_fd_mm;
    const double f_norm = h * f_hz / 1e10;
    // Beyond this bound the high-frequency limits are used directly: z_high, and er in place of
    // eeff.
    if (f_norm > 25.0) {
        m.z_even = m.z_high;
        // Wavelengths are counted at fd, here and in the other branches; f_hz affects them only
        // through the effective permittivity.
        m.wavelengths = std::sqrt(er) * m.line_length / lambda_fd;
        return;
    }
    // The static limits apply; a negative value would also make model_power return NaN below.
    if (f_norm <= 0.0) {
        m.z_even = m.z_static;
        m.wavelengths = std::sqrt(m.eeff) * m.line_length / lambda_fd;
        return;
    }
    const double u = width_mm / h;
    const double p1 =
        0.27488 + (0.6315 + 0.525 / model_power(1.0 + 0.157 * f_norm, 20.0)) * u - 0.065683 * std::exp(-8.7513 * u);
    const double p2 = 0.33622 * (1.0 - std::exp(-0.03442 * er));
    const double p3 = 0.0363 * std::exp(-4.6 * u) * (1.0 - std::exp(-model_power(f_norm / 3.87, 4.97)));
    const double p4 = 1.0 + 2.751 * (1.0 - std::exp(-model_power(er / 15.916, 8.0)));
    const double p = p1 * p2 * model_power((0.1844 + p3 * p4) * 10.0 * f_norm, 1.5763);
    // One p moves both quantities: near 0 they keep their static values, and as it grows eeff
    // nears er and the impedance nears z_high.
    const double eeff_f = blend(er, m.eeff, p);
    m.z_even = blend(m.z_high, m.z_static, p);
    m.wavelengths = std::sqrt(eeff_f) * m.line_length / lambda_fd;
}

}  // namespace quib
