// `microstrip_full`, `stripline_full`: the impedance and permittivity of a strip's width.
#include <cmath>

#include "core/program_state.h"
#include "models/description.h"
#include "models/line_physics.h"

namespace quib {
namespace {

// A strip so wide (a tiny impedance drawn with Manhattan sizes) that its impedance underflows
// to 0 would divide by it; such a line is out of the model's range.
bool usable_line(double z_ohm, double eeff) {
    return std::isfinite(z_ohm) && z_ohm > 0.0 && std::isfinite(eeff) && eeff > 0.0;
}

void fail_out_of_range(ProgramState& state, PartEntry& row) {
    fail_row(state, row, {"Impedance out of", " range for", "tline! model"});
}

using model_constant::pi;

// Wheeler's impedance of a strip filling its whole surroundings with er, 2/u = 2h/w.
double high_frequency_impedance(double u, double er) {
    const double v = 2.0 / u;
    const double g = (8.0 / pi) * v;
    return 60.0 * std::log(1.0 + (4.0 / pi) * v * (g + std::sqrt(g * g + 6.27))) / std::sqrt(er);
}

}  // namespace

double air_impedance(double u) {
    const double f = 6.0 + (2.0 * pi - 6.0) * std::exp(-model_power(30.666 / u, 0.7528));
    return 60.0 * std::log(f / u + std::sqrt(1.0 + (2.0 / u) * (2.0 / u)));
}

double static_permittivity(double u, double er) {
    const double u4 = u * u * u * u;
    const double a = 1.0 + std::log((u4 + (u / 52.0) * (u / 52.0)) / (u4 + 0.432)) / 49.0 +
                     std::log(1.0 + (u / 18.1) * (u / 18.1) * (u / 18.1)) / 18.7;
    const double b = 0.564 * model_power((er - 0.9) / (er + 3.0), 0.053);
    return (er + 1.0) / 2.0 + ((er - 1.0) / 2.0) * model_power(1.0 + 10.0 / u, -a * b);
}

// Static analysis after Hammerstad and Jensen, with their thickness correction.
void microstrip_full(ProgramState& state, PartEntry& row) {
    const Board& board = state.board;
    const double h = board.value(BoardParam::h);
    const double er = board.value(BoardParam::er);
    // The permittivity and thickness terms take logarithms and roots of er − 0.9 and er − 1.
    if (er < 1.0) {
        fail_row(state, row, {"er below 1 is", "invalid for", "tline! model"});
        return;
    }
    PartModel& m = row.model;
    const double u = m.width / h;
    const double t = board.value(BoardParam::mt) / h;
    double u1 = u;
    double ur = u;
    if (t > 0.0) {
        const double x = std::sqrt(6.517 * u);
        // Beyond 20, cosh/sinh is 1 to the last bit, and for very wide strips both would
        // overflow to infinity and give NaN.
        const double coth = x > 20.0 ? 1.0 : model_cosh(x) / model_sinh(x);
        const double du1 = (t / pi) * std::log(1.0 + 4.0 * std::exp(1.0) / (t * coth * coth));
        const double dur = 0.5 * (1.0 + 1.0 / model_cosh(std::sqrt(er - 1.0))) * du1;
        u1 = u + du1;
        ur = u + dur;
    }
    const double eeff_r = static_permittivity(ur, er);
    const double z01_r = air_impedance(ur);
    const double z_ohm = z01_r / std::sqrt(eeff_r);
    const double z01_ratio = air_impedance(u1) / z01_r;
    const double eeff = eeff_r * z01_ratio * z01_ratio;
    if (!usable_line(z_ohm, eeff)) {
        fail_out_of_range(state, row);
        return;
    }

    m.alpha_c = conductor_loss(state, m.width, z_ohm, eeff);
    m.alpha_d = dielectric_loss(state, eeff);
    m.z_even = z_ohm;
    m.z_static = z_ohm;
    m.z_high = high_frequency_impedance(u, er);
    m.eeff = eeff;
    m.wavelengths = std::sqrt(eeff) * m.line_length / state.derived.lambda_fd_mm;
    row.electrical = true;
}

// Thick strip after Wheeler, b = h the ground-plane spacing.
void stripline_full(ProgramState& state, PartEntry& row) {
    const Board& board = state.board;
    const double b = board.value(BoardParam::h);
    const double mt = board.value(BoardParam::mt);
    const double er = board.value(BoardParam::er);
    PartModel& m = row.model;
    m.alpha_c = 0.0;
    if (mt >= b) {
        fail_row(state, row, {"Metal thickness", "must be less", "than h"});
        return;
    }
    if (mt > 0.0) {
        const double x = mt / b;
        const double exponent = 2.0 / (1.0 + 2.0 * x / (3.0 * (1.0 - x)));
        const double fringe = 0.0796 * x / (m.width / b + 1.1 * x);
        const double x_ratio = x / (2.0 - x);
        const double delta =
            x / (pi * (1.0 - x)) * (1.0 - 0.5 * std::log(x_ratio * x_ratio + model_power(fringe, exponent)));
        const double w = m.width / (b - mt) + delta;
        const double g = (8.0 / pi) / w;
        const double l = std::log(1.0 + (4.0 / pi) / w * (g + std::sqrt(g * g + 6.27))) / pi;
        const double z_ohm = 30.0 * pi * l / std::sqrt(er);
        const double pw = pi * w / 8.0;
        const double p = std::sqrt(1.0 + 6.27 * pw * pw);
        const double q = 30.0 * (3.135 / p - (1.0 + p - 0.303 / p) * g * g) / (std::exp(pi * l) * (b - mt) * w);
        const double r = 2.0 * w + 1.0 - (3.0 * x_ratio + std::log(x_ratio)) / pi;
        m.alpha_c = -state.derived.rs_fd_ohm * q * r / (120.0 * pi * z_ohm);
        m.z_even = z_ohm;
    }
    row.electrical = true;
    m.alpha_d = homogeneous_dielectric_loss(state);
}

}  // namespace quib
