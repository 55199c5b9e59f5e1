// LU decomposition and inversion of small complex matrices, S to Y and the indefinite matrix.
#include "core/indefinite_matrix.h"

#include <utility>

#include "core/messages.h"
#include "core/program_state.h"

namespace quib {
namespace {

void warn_singular(ProgramState& state) {
    show_lines(state, {"Warning!", "indef part has", "singular matrix"});
}

// The implicit scaling of each row: one over its largest magnitude.
std::array<double, work_matrix_size> row_scales(ProgramState& state, const WorkMatrix& a, int m) {
    std::array<double, work_matrix_size> scale{};
    for (int i = 0; i < m; ++i) {
        double big = 0.0;
        for (int j = 0; j < m; ++j) {
            const double size = c_magnitude(a.e[i][j]);
            if (size > big) {
                big = size;
            }
        }
        // A zero row gets the scale 1 / 1e-20 = 1e20 instead of a division by zero, and the work
        // goes on after the warning.
        if (big == 0.0) {
            warn_singular(state);
            big = lu_tiny;
        }
        scale[i] = 1.0 / big;
    }
    return scale;
}

}  // namespace

// Both factors share the matrix: the upper one lies on and above the diagonal, the lower one below
// it, with its diagonal of ones not stored. lu_solve relies on this layout and on the recorded
// swaps.
PivotRecord lu_decompose(ProgramState& state, WorkMatrix& a, int m) {
    PivotRecord pivot;
    std::array<double, work_matrix_size> scale = row_scales(state, a, m);
    for (int j = 0; j < m; ++j) {
        // Above the diagonal each element needs those over it in column j in finished form, so i
        // must run downwards.
        for (int i = 0; i < j; ++i) {
            Complex sum = a.e[i][j];
            for (int k = 0; k < i; ++k) {
                c_multiply_subtract(sum, a.e[i][k], a.e[k][j]);
            }
            a.e[i][j] = sum;
        }
        double big = 0.0;
        int imax = j;
        for (int i = j; i < m; ++i) {
            Complex sum = a.e[i][j];
            for (int k = 0; k < j; ++k) {
                c_multiply_subtract(sum, a.e[i][k], a.e[k][j]);
            }
            a.e[i][j] = sum;
            // Candidates are compared relative to their row's largest element: for rows (1, 1000)
            // and (1, 1) the figures in column 0 are 0.001 and 1, so the second row becomes the
            // pivot row.
            const double figure = scale[i] * c_magnitude(sum);
            if (figure >= big) {
                big = figure;
                imax = i;
            }
        }
        if (imax != j) {
            // The whole row moves, with the multipliers already stored in it, so that the swaps
            // can be replayed on a right-hand side.
            std::swap(a.e[imax], a.e[j]);
            pivot.sign = -pivot.sign;
            // One way is enough: scale[j] is not read again once column j has its pivot.
            scale[imax] = scale[j];
        }
        pivot.row[j] = imax;
        if (c_magnitude(a.e[j][j]) == 0.0) {
            warn_singular(state);
            a.e[j][j] = Complex{lu_tiny, 0.0};
        }
        if (j + 1 < m) {
            Complex inverse;
            c_reciprocal(inverse, a.e[j][j]);
            for (int i = j + 1; i < m; ++i) {
                // The copy is needed because the output of c_multiply must not alias an input.
                const Complex value = a.e[i][j];
                c_multiply(a.e[i][j], value, inverse);
            }
        }
    }
    return pivot;
}

void lu_solve(const WorkMatrix& a, int m, const PivotRecord& pivot, std::array<Complex, work_matrix_size>& b) {
    // The forward sums start at the first non-zero element of b; -1 until one is met.
    int first_nonzero = -1;
    // Forward substitution replays the swaps in the order they were made; the lower factor's
    // diagonal is 1, so nothing is divided here.
    for (int i = 0; i < m; ++i) {
        const int swapped = pivot.row[i];
        Complex sum = b[swapped];
        b[swapped] = b[i];
        // Leading zeros of b contribute nothing, which shortens the sums for the unit columns that
        // invert passes in.
        if (first_nonzero >= 0) {
            for (int k = first_nonzero; k < i; ++k) {
                c_multiply_subtract(sum, a.e[i][k], b[k]);
            }
        } else if (sum.re != 0.0 || sum.im != 0.0) {
            first_nonzero = i;
        }
        b[i] = sum;
    }
    // Back substitution runs upwards, since each element needs the solved ones below it.
    for (int i = m - 1; i >= 0; --i) {
        Complex sum = b[i];
        for (int k = i + 1; k < m; ++k) {
            c_multiply_subtract(sum, a.e[i][k], b[k]);
        }
        Complex inverse;
        c_reciprocal(inverse, a.e[i][i]);
        c_multiply(b[i], sum, inverse);
    }
}

void invert(ProgramState& state, WorkMatrix& a, int m) {
    const PivotRecord pivot = lu_decompose(state, a, m);
    WorkMatrix inverse;
    // Solving for unit column i gives column i of the inverse. The results are collected apart
    // because a must keep its factors until the last solve.
    for (int i = 0; i < m; ++i) {
        std::array<Complex, work_matrix_size> column{};
        column[i] = Complex{1.0, 0.0};
        lu_solve(a, m, pivot, column);
        for (int j = 0; j < m; ++j) {
            inverse.e[j][i] = column[j];
        }
    }
    a = inverse;
}

void multiply(WorkMatrix& result, const WorkMatrix& a, const WorkMatrix& b, int m) {
    for (int j = 0; j < m; ++j) {
        for (int i = 0; i < m; ++i) {
            Complex sum;
            for (int k = 0; k < m; ++k) {
                c_multiply_add(sum, a.e[j][k], b.e[k][i]);
            }
            result.e[j][i] = sum;
        }
    }
}

// For one port with S = 0.5 this gives 0.5 / 1.5 = 1/3, and applied again (2/3) / (4/3) = 0.5.
// Both terms are built before matrix is overwritten with the product.
void s_to_y(ProgramState& state, WorkMatrix& matrix, int m) {
    WorkMatrix difference;
    WorkMatrix sum;
    for (int j = 0; j < m; ++j) {
        for (int i = 0; i < m; ++i) {
            const Complex& value = matrix.e[j][i];
            const double unit = i == j ? 1.0 : 0.0;
            difference.e[j][i] = Complex{unit - value.re, -value.im};
            sum.e[j][i] = Complex{unit + value.re, value.im};
        }
    }
    invert(state, sum, m);
    multiply(matrix, difference, sum, m);
}

void make_indefinite(ProgramState& state, WorkMatrix& matrix, int n) {
    s_to_y(state, matrix, n);
    Complex total;
    // In admittance form the common terminal follows from the rest: the added row and column make
    // every row and column sum to zero. A one-port of 1/3 becomes 1/3 on the diagonal and -1/3
    // beside it.
    for (int i = 0; i < n; ++i) {
        Complex column_sum;
        Complex row_sum;
        for (int j = 0; j < n; ++j) {
            c_add(column_sum, column_sum, matrix.e[j][i]);
            c_add(row_sum, row_sum, matrix.e[i][j]);
        }
        matrix.e[n][i] = Complex{-column_sum.re, -column_sum.im};
        matrix.e[i][n] = Complex{-row_sum.re, -row_sum.im};
        c_add(total, total, column_sum);
    }
    // The corner is the sum of all the original elements, which cancels the negated sums in the
    // last row and column.
    matrix.e[n][n] = total;
    s_to_y(state, matrix, n + 1);
    if (n == 2) {
        // The common lead lies between input and output: ports 2 and 3 change places.
        std::swap(matrix.e[0][1], matrix.e[0][2]);
        std::swap(matrix.e[1][0], matrix.e[2][0]);
        // Renumbering two ports exchanges their rows and their columns together, so the cross pair
        // and the diagonal pair move too; only e[0][0] stays.
        std::swap(matrix.e[1][2], matrix.e[2][1]);
        std::swap(matrix.e[1][1], matrix.e[2][2]);
    }
}

}  // namespace quib
