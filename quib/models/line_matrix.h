// The S-parameters of a uniform line; part matrices from the arena.
#pragma once

#include <span>

#include "core/complex.h"
#include "core/records.h"

namespace quib {

struct ProgramState;

// The scattering parameters of a uniform line of impedance z (normalised to zd), electrical
// length theta (radians) and loss alpha_l (nepers), with the loss held to ±80 Np so that
// sinh and cosh stay finite: S11 = S22 and S21 = S12.
struct LineWaves {
    Complex reflected;
    Complex through;
};
LineWaves line_waves(double z, double theta, double alpha_l);

// A part matrix from the arena holding the values in list order (S11, S21, … by columns).
SEntry* new_part_matrix(ProgramState& state, std::span<const Complex> values);

}  // namespace quib
