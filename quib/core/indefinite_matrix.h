// Matrices of up to 9 ports: LU decomposition, inversion, S to Y, the indefinite n + 1 port.
#pragma once

#include <array>

#include "core/complex.h"

namespace quib {

struct ProgramState;

inline constexpr int work_matrix_size = 9;

// A square complex matrix of up to 9 by 9; e[i][j] (from 0) is the wave leaving port i + 1 for
// a unit wave incident at port j + 1, so the first index selects the row.
struct WorkMatrix {
    std::array<std::array<Complex, work_matrix_size>, work_matrix_size> e{};
};

// Which row each step of the decomposition swapped in, and the sign of the permutation.
struct PivotRecord {
    std::array<int, work_matrix_size> row{};
    int sign = 1;
};

// Stands for a zero pivot or a zero row maximum, so that a singular matrix yields very large
// values instead of a division by zero.
inline constexpr double lu_tiny = 1e-20;

// Crout's decomposition with implicit scaling and partial pivoting of the m-by-m matrix, in
// place; ties go to the later row. A zero row or pivot shows "Warning!", "indef part has",
// "singular matrix" and goes on with lu_tiny.
PivotRecord lu_decompose(ProgramState& state, WorkMatrix& a, int m);
// Solves with a decomposed matrix; b (m elements) becomes the solution.
void lu_solve(const WorkMatrix& a, int m, const PivotRecord& pivot, std::array<Complex, work_matrix_size>& b);
// In place, by one decomposition and one solve per unit column.
void invert(ProgramState& state, WorkMatrix& a, int m);
// result(j, i) = Σk a(j, k)·b(k, i); result must be neither input.
void multiply(WorkMatrix& result, const WorkMatrix& a, const WorkMatrix& b, int m);
// M becomes (I − M)·(I + M)⁻¹: a scattering matrix its normalised admittance matrix, and that
// admittance matrix the scattering matrix again.
void s_to_y(ProgramState& state, WorkMatrix& matrix, int m);
// The n-port scattering matrix becomes the (n + 1)-port indefinite one whose extra port is the
// common terminal; for a two-port the common terminal becomes port 2. n + 1 ≤ 9.
void make_indefinite(ProgramState& state, WorkMatrix& matrix, int n);

}  // namespace quib
