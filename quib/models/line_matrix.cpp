// The S-parameters of a uniform line, and part matrices made from the arena.
#include "models/line_matrix.h"

#include <algorithm>
#include <cmath>

#include "core/arena.h"
#include "models/line_physics.h"

namespace quib {
namespace {

// A line losing 80 Np already passes nothing (e^-80 is 2e-35); beyond it sinh and cosh would
// grow towards overflow and turn the matrix into NaN.
constexpr double max_loss_np = 80.0;

}  // namespace

LineWaves line_waves(double z, double theta, double alpha_l) {
    alpha_l = std::clamp(alpha_l, -max_loss_np, max_loss_np);
    const double sinh_al = model_sinh(alpha_l);
    const double cosh_al = model_cosh(alpha_l);
    const double cos_theta = std::cos(theta);
    const double sin_theta = std::sin(theta);
    // sinh(a + jθ) and cosh(a + jθ), split into real and imaginary parts.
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
    // A matched line, z = 1, makes this zero, so nothing is reflected and through becomes 1 / (ch
    // + sh).
    c_scale(mismatch, z * z - 1.0, sh);

    LineWaves waves;
    c_multiply(waves.reflected, mismatch, inverse);
    c_scale(waves.through, 2.0 * z, inverse);
    return waves;
}

SEntry* new_part_matrix(ProgramState& state, std::span<const Complex> values) {
    SEntry* head = nullptr;
    // link points at the slot to fill next, so the order is kept without a special first cell; an
    // empty span returns null.
    SEntry** link = &head;
    for (const Complex& value : values) {
        SEntry* cell = arena_new<SEntry>(state);
        cell->value = arena_new<Complex>(state);
        c_copy(*cell->value, value);
        *link = cell;
        link = &cell->next;
    }
    return head;
}

}  // namespace quib
