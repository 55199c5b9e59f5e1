// A row's two-port part matrix from four values, in the order the analysis reads.
#pragma once

#include "core/complex.h"

namespace quib {

struct ProgramState;
struct PartEntry;

// The row's part matrix from four values, in new cells from the arena, linked in the order
// S11, S21, S12, S22 that the analysis reads.
void set_two_port_matrix(ProgramState& state, PartEntry& row, const Complex& s11, const Complex& s21,
                         const Complex& s12, const Complex& s22);

}  // namespace quib
