// A row's two-port part matrix filled from four values.
#include "models/two_port_matrix.h"

#include <array>

#include "core/records.h"
#include "models/line_matrix.h"

namespace quib {

void set_two_port_matrix(ProgramState& state, PartEntry& row, const Complex& s11, const Complex& s21,
                         const Complex& s12, const Complex& s22) {
    const std::array<Complex, 4> values{s11, s21, s12, s22};
    row.part_matrix = new_part_matrix(state, values);
}

}  // namespace quib
