// Coupled microstrip statics against independently computed Kirschning and Jansen values.
#include <gtest/gtest.h>

#include <cmath>

#include "models/coupled_analysis.h"
#include "models/coupled_physics.h"
#include "models/coupled_synthesis.h"
#include "tests/models/line_physics_fixture.h"

namespace quib::test {
namespace {

constexpr double exact_pi = 3.14159265358979323846;

// Kirschning and Jansen's statics for zero-thickness coupled microstrip on er = 9.8, computed
// independently (the formulas of an open-source transmission-line calculator) with the exact
// free-space impedance 376.730313668 Ω. The model takes η0 as 120π, which scales both
// impedances by 120π/376.730313668 and leaves the permittivities alone; the values are given
// to 7 significant digits, so 1e-5 leaves room for their rounding and nothing more.
TEST_F(LinePhysicsTest, CoupledMicrostripStaticsMatchKirschningJansen) {
    struct Case {
        double u;
        double g;
        double z_even;
        double z_odd;
        double eps_even;
        double eps_odd;
    };
    const Case cases[] = {
        {1.0, 0.2, 63.52106, 30.81821, 7.091853, 5.619362},
        {1.0, 1.0, 55.71295, 42.44396, 7.132668, 5.873449},
        // At u = 1 the powers of u do not depend on their exponents; this row covers them.
        {2.0, 0.5, 38.91790, 26.88869, 7.652944, 6.075642},
    };
    const double eta_scaling = 120.0 * model_constant::pi / 376.730313668;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "u " << c.u << " g " << c.g);
        PartEntry& row = strip(c.u * 0.635);
        coupled_microstrip_full(*state, row, c.u, c.g);
        ASSERT_FALSE(state->error_flag) << messages();
        EXPECT_NEAR(row.model.z_static / (c.z_even * eta_scaling), 1.0, 1e-5);
        EXPECT_NEAR(row.model.z_odd_static / (c.z_odd * eta_scaling), 1.0, 1e-5);
        EXPECT_NEAR(row.model.eeff / c.eps_even, 1.0, 1e-5);
        EXPECT_NEAR(row.model.eeff_odd / c.eps_odd, 1.0, 1e-5);
    }
}

// K(k')/K(k) exactly, from the standard library's complete elliptic integral.
double exact_ellip_ratio(double k) {
    return std::comp_ellint_1(std::sqrt(1.0 - k * k)) / std::comp_ellint_1(k);
}

// Hilberg's two forms are accurate to about 8e-6 of the ratio over the whole range, each on
// its own side of k² = 0.5, where they meet.
TEST(CoupledHelpers, EllipticRatioFollowsTheExactIntegralsOnBothSidesOfTheSplit) {
    for (const double k : {1e-6, 0.01, 0.2, 0.5, 0.7071, 0.7072, 0.9, 0.99, 0.999999}) {
        EXPECT_NEAR(ellip_ratio(k) / exact_ellip_ratio(k), 1.0, 1e-5) << "k " << k;
    }
}

// The stripline pair from Cohn's closed form must have, in Cohn's exact terms, the impedances
// it was made for: ke = tanh(πu/2)·tanh(π(u + g)/2), ko = tanh(πu/2)·coth(π(u + g)/2) and
// Z = (30π/√er)·K(k')/K(k). The synthesis goes through the same exponential approximation as
// the single strip's, good to 2.2e-6.
TEST_F(LinePhysicsTest, CohnSynthesisGivesBackItsModeImpedancesExactly) {
    struct Case {
        double er;
        double ze;
        double zo;
    };
    const Case cases[] = {{2.2, 70.0, 36.0}, {2.2, 55.0, 45.0}, {4.4, 120.0, 30.0}, {10.0, 60.0, 41.6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "er " << c.er << " " << c.ze << "/" << c.zo);
        LineBoard board = physics_board();
        board.type = BoardType::stripline;
        board.er = c.er;
        use(board);
        const CoupledShape shape = cohn_synth(state->board, c.ze, c.zo);
        const double inner = std::tanh(exact_pi * shape.u / 2.0);
        const double outer = std::tanh(exact_pi * (shape.u + shape.g) / 2.0);
        const auto impedance = [&](double k) { return 30.0 * exact_pi / std::sqrt(c.er) * exact_ellip_ratio(k); };
        EXPECT_NEAR(impedance(inner * outer) / c.ze, 1.0, 5e-6);
        EXPECT_NEAR(impedance(inner / outer) / c.zo, 1.0, 5e-6);
    }
}

}  // namespace
}  // namespace quib::test
