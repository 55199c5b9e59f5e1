// LU decomposition, inversion, S to Y and the indefinite matrix on small known cases.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "core/indefinite_matrix.h"
#include "core/reference_change.h"
#include "tests/core/core_fixture.h"

namespace quib::test {
namespace {

// Checks the matrix steps behind a device with a floating common lead: LU decomposition,
// inversion, S to Y conversion, and the added row and column. Most expected values are small exact
// cases; the others follow from identities, such as a matrix times its inverse or rows summing to
// zero. Singular matrices are reported through the message hook, which the fixture replaces to
// count the warnings and keep their text. Most routines work in place, so tests that need the
// input again copy it first.
class IndefiniteMatrixTest : public CoreTest {
protected:
    IndefiniteMatrixTest() {
        state->hooks.show_message = [this](ProgramState& s) {
            ++warnings;
            // Copied into strings at the moment of the call, so the test sees the text as shown
            // even if the message lines change afterwards.
            last_lines = {std::string(s.messages.line(1)), std::string(s.messages.line(2)),
                          std::string(s.messages.line(3))};
        };
    }
    int warnings = 0;
    std::array<std::string, 3> last_lines;
};

WorkMatrix from_rows(std::initializer_list<std::initializer_list<Complex>> rows) {
    // A new `WorkMatrix` is all zeros, so entries outside the given rows are zero. `identity` and
    // the matched two-port test rely on this too.
    WorkMatrix m;
    int i = 0;
    for (const auto& row : rows) {
        int j = 0;
        for (const Complex& value : row) {
            m.e[i][j++] = value;
        }
        ++i;
    }
    return m;
}

// Compares only the leading m × m block, so larger matrices may differ outside it. Failure
// messages count rows and columns from 1.
void expect_near(const WorkMatrix& actual, const WorkMatrix& expected, int m, double tolerance) {
    for (int i = 0; i < m; ++i) {
        for (int j = 0; j < m; ++j) {
            EXPECT_NEAR(actual.e[i][j].re, expected.e[i][j].re, tolerance) << "(" << i + 1 << ", " << j + 1 << ")";
            EXPECT_NEAR(actual.e[i][j].im, expected.e[i][j].im, tolerance) << "(" << i + 1 << ", " << j + 1 << ")";
        }
    }
}

WorkMatrix identity(int m) {
    WorkMatrix unit;
    for (int i = 0; i < m; ++i) {
        unit.e[i][i] = Complex{1.0, 0.0};
    }
    return unit;
}

// Each row is weighed against its own largest entry: 1/1 in the first and 1/1 in the second. On
// this tie the later row, index 1, is taken, and the single exchange turns the sign to −1.
TEST_F(IndefiniteMatrixTest, EqualScaledPivotsGoToTheLaterRow) {
    WorkMatrix a = from_rows({{{1, 0}, {0, 0}}, {{1, 0}, {0.5, 0}}});
    const PivotRecord pivot = lu_decompose(*state, a, 2);
    EXPECT_EQ(pivot.row[0], 1);
    EXPECT_EQ(pivot.sign, -1);
    EXPECT_EQ(warnings, 0);
}

TEST_F(IndefiniteMatrixTest, InverseTimesMatrixIsTheIdentity) {
    // The zero in the top left corner forces a row exchange at the first step, so the inverse is
    // right only if the exchanges are carried through to the result.
    const WorkMatrix a = from_rows({{{0, 0}, {2, -1}, {0.5, 0.25}, {0, 0}},
                                    {{1, 1}, {0, 0}, {0, 0}, {3, 0}},
                                    {{0, 0}, {0, 0}, {-1, 0.5}, {1, 0}},
                                    {{4, 0}, {1, 0}, {0, 0}, {0, -2}}});
    WorkMatrix inverse = a;
    invert(*state, inverse, 4);
    WorkMatrix product;
    multiply(product, a, inverse, 4);
    expect_near(product, identity(4), 4, 1e-14);
    EXPECT_EQ(warnings, 0);
}

TEST_F(IndefiniteMatrixTest, MatchedTwoPortHasUnitAdmittance) {
    WorkMatrix y;
    s_to_y(*state, y, 2);
    // All reflections are zero, so Y = (I − S)(I + S)⁻¹ is exactly the identity, and the tolerance
    // can be 0.
    expect_near(y, identity(2), 2, 0.0);
}

// Y = I with the common row and column added, converted back, and ports 2 and 3 exchanged.
TEST_F(IndefiniteMatrixTest, MatchedTwoPortGetsTheCommonLeadAsPortTwo) {
    WorkMatrix s;
    make_indefinite(*state, s, 2);
    // Every row sums to 0.25 + 0.5 + 0.25 = 1: equal waves into all three leads come back
    // unchanged, since no current flows when all leads have the same voltage.
    const WorkMatrix expected =
        from_rows({{{0.25, 0}, {0.5, 0}, {0.25, 0}}, {{0.5, 0}, {0, 0}, {0.5, 0}}, {{0.25, 0}, {0.5, 0}, {0.25, 0}}});
    expect_near(s, expected, 3, 1e-15);
}

// The indefinite admittance matrix of any device has rows and columns summing to zero.
TEST_F(IndefiniteMatrixTest, ThreePortKeepsItsPortsAndSumsToZero) {
    const WorkMatrix device = from_rows({{{0.1, 0.2}, {0.3, -0.1}, {0, 0.05}},
                                         {{-0.4, 0.1}, {0.2, 0}, {0.1, 0.1}},
                                         {{0.05, 0}, {0, -0.3}, {0.5, 0.2}}});
    WorkMatrix s = device;
    make_indefinite(*state, s, 3);
    WorkMatrix y = s;
    // Order 4, because `make_indefinite` has added the common lead to the three ports.
    s_to_y(*state, y, 4);
    for (int i = 0; i < 4; ++i) {
        Complex row{};
        Complex column{};
        for (int j = 0; j < 4; ++j) {
            c_add(row, row, y.e[i][j]);
            c_add(column, column, y.e[j][i]);
        }
        EXPECT_NEAR(c_magnitude(row), 0.0, 1e-13) << "row " << i + 1;
        EXPECT_NEAR(c_magnitude(column), 0.0, 1e-13) << "column " << i + 1;
    }
    // With the common terminal grounded again, ports 1 to 3 see the device as it was.
    WorkMatrix y_device = device;
    s_to_y(*state, y_device, 3);
    // Grounding a lead removes its row and column from Y, so the upper left 3 × 3 block must equal
    // the device's own admittance. This also shows that a three-port keeps its port order, unlike
    // the two-port above.
    expect_near(y, y_device, 3, 1e-13);
}

TEST_F(IndefiniteMatrixTest, ShortCircuitWarnsAndStillGivesNumbers) {
    // A reflection of −1 is a short circuit: the first diagonal entry of I + S becomes 0 with
    // nothing beside it, so the matrix cannot be inverted.
    WorkMatrix s = from_rows({{{-1, 0}, {0, 0}}, {{0, 0}, {0, 0}}});
    make_indefinite(*state, s, 2);
    EXPECT_GE(warnings, 1);
    EXPECT_EQ(last_lines, (std::array<std::string, 3>{"Warning!", "indef part has", "singular matrix"}));
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            EXPECT_TRUE(std::isfinite(s.e[i][j].re) && std::isfinite(s.e[i][j].im));
        }
    }
    // The singular matrix is a warning only, so the error flag stays clear.
    EXPECT_FALSE(state->error_flag);
}

// A 100 Ω load seen from 50 Ω reflects 1/3; from 75 Ω it reflects 25/175.
TEST_F(IndefiniteMatrixTest, ReferenceChangeOfALoad) {
    // The reflection is (100 − 50) / (100 + 50) = 1/3 and becomes (100 − 75) / (100 + 75) =
    // 25/175. The old reference is passed before the new one; exchanged, they would give another
    // value.
    WorkMatrix s = from_rows({{{1.0 / 3.0, 0}}});
    change_reference(*state, s, 1, 50.0, 75.0);
    EXPECT_NEAR(s.e[0][0].re, 25.0 / 175.0, 1e-15);
    EXPECT_NEAR(s.e[0][0].im, 0.0, 1e-15);
}

}  // namespace
}  // namespace quib::test
