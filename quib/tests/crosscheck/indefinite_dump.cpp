// Turns each n-port read from standard input into its indefinite (n + 1)-port matrix.
// Input lines: n, then the n·n elements row by row (leaving port first), each as a real and
// an imaginary part. Output lines: the (n + 1)·(n + 1) elements of the result in the same way.

#include <cstdio>
#include <iostream>

#include "core/arena.h"
#include "core/indefinite_matrix.h"
#include "core/program_state.h"
#include "tests/support/test_platform.h"

int main() {
    quib::test::TestPlatform platform;
    quib::ProgramState state(platform.platform);
    int n = 0;
    while (std::cin >> n) {
        if (n < 1 || n + 1 > quib::work_matrix_size) {
            std::fprintf(stderr, "bad port count %d\n", n);
            return 1;
        }
        quib::WorkMatrix matrix;
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                std::cin >> matrix.e[i][j].re >> matrix.e[i][j].im;
            }
        }
        quib::make_indefinite(state, matrix, n);
        for (int i = 0; i <= n; ++i) {
            for (int j = 0; j <= n; ++j) {
                std::printf("%.17g %.17g ", matrix.e[i][j].re, matrix.e[i][j].im);
            }
        }
        std::printf("\n");
    }
    return 0;
}
