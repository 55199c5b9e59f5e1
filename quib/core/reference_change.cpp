// A scattering matrix referred to another real reference impedance.
#include "core/reference_change.h"

namespace quib {

// Fills two work matrices from the original in one pass, inverts the second and multiplies the
// pair back into the original.
void change_reference(ProgramState& state, WorkMatrix& matrix, int m, double from_ohm, double to_ohm) {
    // From 50 to 100 ohms this is 50/150 = 1/3, and a one-port S of 0 becomes -1/3.
    const double gamma = (to_ohm - from_ohm) / (to_ohm + from_ohm);
    WorkMatrix shifted;
    WorkMatrix denominator;
    for (int j = 0; j < m; ++j) {
        for (int i = 0; i < m; ++i) {
            const Complex& value = matrix.e[j][i];
            const double unit = i == j ? 1.0 : 0.0;
            shifted.e[j][i] = Complex{value.re - gamma * unit, value.im};
            denominator.e[j][i] = Complex{unit - gamma * value.re, -gamma * value.im};
        }
    }
    invert(state, denominator, m);
    multiply(matrix, shifted, denominator, m);
}

}  // namespace quib
