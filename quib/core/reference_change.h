// Changing the reference impedance of an m-port scattering matrix.
#pragma once

#include "core/indefinite_matrix.h"

namespace quib {

struct ProgramState;

// The m-port scattering matrix referred to from_ohm at every port becomes the one referred to
// to_ohm: S' = (S − ΓI)(I − ΓS)⁻¹ with Γ = (to − from)/(to + from). Both impedances real, > 0.
void change_reference(ProgramState& state, WorkMatrix& matrix, int m, double from_ohm, double to_ohm);

}  // namespace quib
