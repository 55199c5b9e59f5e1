// The coupled pair's helpers, synthesis and analysis agreeing, and their refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "models/coupled_analysis.h"
#include "models/coupled_physics.h"
#include "models/coupled_synthesis.h"
#include "tests/models/line_physics_fixture.h"

namespace quib::test {
namespace {

// The message lines as messages() joins them; an empty line keeps its separator, which is why the
// strip-width refusal further down ends in one.
constexpr const char* unrealisable = "cline impedances / can't be realized / in microstrip";

class CoupledPhysicsTest : public LinePhysicsTest {
protected:
    // Starts from a fresh physics_board(), so nothing set by an earlier use() carries over to the
    // next substrate in a loop.
    void use_er(double er, BoardType type = BoardType::microstrip) {
        LineBoard board = physics_board();
        board.er = er;
        board.type = type;
        use(board);
    }

    // Clears the outcome of the previous call, so the flag and messages read afterwards belong to
    // this pair even when an earlier one was refused.
    CoupledSynthesis synthesise(double ze, double zo) {
        state->error_flag = false;
        state->messages.clear();
        return akhtarzad_synth(*state, ze, zo);
    }
};

// exp(1000) is beyond the double range, which ends near exp(709.8), and a quotient of two
// infinities would be NaN instead of ±1. At -29 the true value differs from -1 by only about
// 1e-25, so that check holds on either side of a clamp.
TEST(CoupledHelpers, TanhStaysFiniteWhereItsExponentialWouldOverflow) {
    EXPECT_EQ(tanh_clamped(1000.0), 1.0);
    EXPECT_EQ(tanh_clamped(-1000.0), -1.0);
    EXPECT_NEAR(tanh_clamped(0.3), std::tanh(0.3), 1e-15);
    EXPECT_NEAR(tanh_clamped(-29.0), -1.0, 1e-15);
}

// A refusal is reported through the state, so the return value of a refused call is left
// unchecked. The limit of 300 is the helper's own: cosh(300) is about 9.7e129, still far inside
// the double range.
TEST_F(CoupledPhysicsTest, GuardedHelpersRefuseOutsideTheirRangeWithTheSynthesisMessage) {
    struct Case {
        const char* name;
        double (*helper)(ProgramState&, double);
        double x;
        double expected;  // NaN: refused
    };
    const double refused = std::nan("");
    const Case cases[] = {
        {"cosh at 300", cosh_limited, 300.0, std::cosh(300.0)},
        {"cosh above 300", cosh_limited, 300.000001, refused},
        {"arcosh above 1", arcosh_guarded, 1.5, std::acosh(1.5)},
        {"arcosh of 1", arcosh_guarded, 1.0, refused},
        {"arcosh below -1, a logarithm of a negative number", arcosh_guarded, -2.0, refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state->error_flag = false;
        state->messages.clear();
        const double result = c.helper(*state, c.x);
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(state->error_flag);
            EXPECT_EQ(messages(), unrealisable);
        } else {
            EXPECT_FALSE(state->error_flag);
            EXPECT_NEAR(result / c.expected, 1.0, 1e-13);
        }
    }
}

// Akhtarzad's synthesis and Kirschning and Jansen's analysis (checked against outside values
// in the cross-check) are separate approximations; for moderate coupling the analysed pair is
// within 10 % of the one asked for (closest on high er), while a fault in either direction is
// off by far more.
TEST_F(CoupledPhysicsTest, MicrostripSynthesisIsAnalysedBackToItsImpedances) {
    for (const double er : {2.2, 4.0, 6.0, 9.8}) {
        use_er(er);
        for (const double ze : {50.0, 70.0, 120.0}) {
            // The ratio zo/ze sets the coupling, (1 - ratio)/(1 + ratio): 0.6 gives 0.25 and 0.9
            // about 0.053.
            for (const double ratio : {0.6, 0.75, 0.9}) {
                const double zo = ze * ratio;
                SCOPED_TRACE(testing::Message() << "er " << er << " " << ze << "/" << zo);
                const CoupledSynthesis synthesis = synthesise(ze, zo);
                ASSERT_EQ(synthesis.failure, SynthesisFailure::none) << messages();
                const CoupledShape shape = synthesis.shape;
                // The row's width and the u passed to the analysis must describe the same strip: u
                // times 0.635 on this board, u itself where a test sets h to 1.
                PartEntry& row = strip(shape.u * 0.635);
                coupled_microstrip_full(*state, row, shape.u, shape.g);
                ASSERT_FALSE(state->error_flag) << messages();
                EXPECT_NEAR(row.model.z_static / ze, 1.0, 0.1);
                EXPECT_NEAR(row.model.z_odd_static / zo, 1.0, 0.1);
            }
        }
    }
}

// The Newton step needs the residual's slope; a wrong term in it shows against a central
// difference at once. Both forms of the gap term are covered, and er = 6 takes the lower one.
TEST_F(CoupledPhysicsTest, ResidualSlopeIsTheDerivativeOfTheResidual) {
    for (const double er : {4.0, 6.0, 9.8}) {
        use_er(er);
        for (const double x : {1.2, 2.0, 5.0}) {
            SCOPED_TRACE(testing::Message() << "er " << er << " x " << x);
            const double ce = std::cosh(1.0);
            const double wo = 3.0;
            // Scaled with x, so 2e-6 at x = 2. The central difference errs by the order of step²
            // and rounding adds around 1e-10, both under the 1e-7 allowed; a much smaller step
            // would let rounding take over.
            const double step = 1e-6 * x;
            const Residual r = akhtarzad_residual(*state, x, ce, wo);
            const double above = akhtarzad_residual(*state, x + step, ce, wo).value;
            const double below = akhtarzad_residual(*state, x - step, ce, wo).value;
            ASSERT_FALSE(state->error_flag) << messages();
            EXPECT_NEAR(r.slope / ((above - below) / (2.0 * step)), 1.0, 1e-7);
        }
    }
}

// Above er = 6 the gap term's weight 4/(er/2 + 1) is replaced by 1, its value at 6: the
// synthesis must not jump there.
TEST_F(CoupledPhysicsTest, SynthesisIsContinuousWhereTheResidualChangesForm) {
    use_er(6.0);
    const CoupledShape at_six = synthesise(60.0, 36.0).shape;
    // At er = 6 - 1e-9 the weight is 4/(4 - 5e-10), about 1 + 1.25e-10. That moves the shape by
    // far less than 1e-6, so a larger change means that the two forms do not meet.
    for (const double er : {6.0 - 1e-9, 6.0 + 1e-9}) {
        use_er(er);
        const CoupledShape near_six = synthesise(60.0, 36.0).shape;
        EXPECT_NEAR(near_six.u / at_six.u, 1.0, 1e-6) << "er " << er;
        EXPECT_NEAR(near_six.g / at_six.g, 1.0, 1e-6) << "er " << er;
    }
}

// The synthesis reports a refusal twice, in its result and in the state, and the two must agree. A
// refusal by the single-strip synthesis keeps that routine's own message and has its own failure
// value; the other causes here share one message.
TEST_F(CoupledPhysicsTest, UnrealisablePairsAreRefusedWithTheirReason) {
    struct Case {
        const char* name;
        double er;
        double ze;
        double zo;
        SynthesisFailure failure;
        const char* lines;
    };
    // With the limit of 300 on the argument of cosh, π·wo/2 is refused once wo exceeds 600/π ≈
    // 191. In the last row NaN makes a comparison such as x ≤ 1 false, so a range check written
    // only that way would let it through.
    const Case cases[] = {
        {"odd strip so wide that cosh(π·wo/2) is past its limit", 9.8, 40.0, 1.0, SynthesisFailure::unrealisable,
         unrealisable},
        {"strips so close that the starting gap is 0", 9.8, 50.0, 6.0, SynthesisFailure::unrealisable, unrealisable},
        {"a Newton step falls to x ≤ 1", 100.0, 340.0, 302.0, SynthesisFailure::unrealisable, unrealisable},
        {"no convergence in 100 steps", 100.0, 300.0, 280.0, SynthesisFailure::unrealisable, unrealisable},
        {"even strip refused by the single-strip synthesis", 9.8, 5000.0, 40.0, SynthesisFailure::strip_width,
         "Impedance / too large / "},
        {"a substrate below 1, where the Newton step is not a number", 0.5, 89.543, 43.8761,
         SynthesisFailure::unrealisable, unrealisable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        use_er(c.er);
        const CoupledSynthesis synthesis = synthesise(c.ze, c.zo);
        EXPECT_EQ(synthesis.failure, c.failure);
        EXPECT_TRUE(state->error_flag);
        EXPECT_EQ(messages(), c.lines);
    }
}

// Garg and Bahl's capacitances and Kirschning and Jansen's fitted permittivities are
// independent approximations of the same quantities; they agree within a few per cent.
TEST_F(CoupledPhysicsTest, CapacitanceModePermittivitiesAgreeWithKirschningJansen) {
    struct Case {
        double u;
        double g;
        double eps_even;
        double eps_odd;
    };
    const Case cases[] = {
        {1.0, 0.2, 7.091853, 5.619362}, {1.0, 1.0, 7.132668, 5.873449}, {2.0, 0.5, 7.652944, 6.075642}};
    for (const Case& c : cases) {
        const ModePermittivities eps = coupled_eeff(*state, c.u, c.g);
        EXPECT_NEAR(eps.even / c.eps_even, 1.0, 0.05) << "u " << c.u << " g " << c.g;
        EXPECT_NEAR(eps.odd / c.eps_odd, 1.0, 0.05) << "u " << c.u << " g " << c.g;
    }
}

TEST_F(CoupledPhysicsTest, MetalThicknessWidensTheModesAndLowersTheirImpedances) {
    PartEntry& thin = strip(0.635);
    coupled_microstrip_full(*state, thin, 1.0, 0.5);
    // A copy, so the second analysis cannot change it whichever row strip() hands out.
    const PartModel zero_thickness = thin.model;
    LineBoard board = physics_board();
    board.mt = 0.01;
    use(board);
    PartEntry& thick = strip(0.635);
    coupled_microstrip_full(*state, thick, 1.0, 0.5);
    const PartModel& m = thick.model;
    // The strips were given as u = 1. Thickness adds to that effective width, more in the odd mode
    // than in the even, and a wider strip has a lower impedance.
    EXPECT_GT(m.u_even, 1.0);
    EXPECT_GT(m.u_odd, m.u_even);
    EXPECT_LT(m.z_static, zero_thickness.z_static);
    EXPECT_LT(m.z_odd_static, zero_thickness.z_odd_static);
    // The pair's conductor loss does not wait for a metal thickness.
    EXPECT_GT(zero_thickness.alpha_c, 0.0);
    EXPECT_GT(zero_thickness.alpha_c_odd, zero_thickness.alpha_c);
}

// Near zero thickness Cohn's thick-strip formula comes down to his zero-thickness one, whose
// exact form uses elliptic integrals; for w/b ≥ 0.5 it is within 1 %.
TEST_F(CoupledPhysicsTest, ThinStriplinePairApproachesTheExactZeroThicknessPair) {
    constexpr double exact_pi = 3.14159265358979323846;
    LineBoard board = physics_board();
    board.type = BoardType::stripline;
    board.er = 2.2;
    board.h = 1.0;
    // Tiny but not 0: without metal coupled_stripline_full() leaves the row's impedances as they
    // are, and there would be nothing to compare.
    board.mt = 1e-6;
    use(board);
    const double scale = 30.0 * exact_pi / std::sqrt(2.2);
    const auto exact = [](double k) { return std::comp_ellint_1(std::sqrt(1.0 - k * k)) / std::comp_ellint_1(k); };
    for (const double u : {0.5, 1.0, 2.0}) {
        for (const double g : {0.05, 0.3, 1.0}) {
            SCOPED_TRACE(testing::Message() << "u " << u << " g " << g);
            PartEntry& row = strip(u);
            coupled_stripline_full(*state, row, u, g);
            ASSERT_FALSE(state->error_flag) << messages();
            const double inner = std::tanh(exact_pi * u / 2.0);
            // The gap must be above 0 to keep inner/outer below 1, where K is still finite. For u
            // = 1 and g = 0.3, inner is about 0.917 and outer 0.967; the moduli are then 0.887 for
            // the even mode and 0.949 for the odd, and the larger modulus gives the lower
            // impedance.
            const double outer = std::tanh(exact_pi * (u + g) / 2.0);
            EXPECT_NEAR(row.model.z_even / (scale * exact(inner * outer)), 1.0, 0.01);
            EXPECT_NEAR(row.model.z_odd / (scale * exact(inner / outer)), 1.0, 0.01);
            EXPECT_GT(row.model.alpha_c, 0.0);
            EXPECT_GT(row.model.alpha_c_odd, 0.0);
        }
    }
}

TEST_F(CoupledPhysicsTest, StriplinePairWithoutMetalKeepsItsImpedancesAndLosesOnlyInTheDielectric) {
    LineBoard board = physics_board();
    board.type = BoardType::stripline;
    board.lt = 0.001;
    use(board);
    PartEntry& row = strip(0.635);
    // Set before the call because, without metal, the analysis keeps the impedances the row
    // already holds.
    row.model.z_even = 70.0;
    row.model.z_odd = 36.0;
    coupled_stripline_full(*state, row, 1.0, 0.3);
    EXPECT_TRUE(row.electrical);
    EXPECT_EQ(row.model.z_even, 70.0);
    EXPECT_EQ(row.model.z_odd, 36.0);
    EXPECT_EQ(row.model.alpha_c, 0.0);
    EXPECT_EQ(row.model.alpha_c_odd, 0.0);
    // π·√er·tan δ/λ, the dielectric loss of a TEM line in nepers per millimetre. The field lies
    // wholly in the dielectric, so the gap does not enter and both modes lose the same.
    const double expected = std::sqrt(9.8) * model_constant::pi * 0.001 / state->derived.lambda_fd_mm;
    EXPECT_NEAR(row.model.alpha_d / expected, 1.0, 1e-14);
    EXPECT_EQ(row.model.alpha_d_odd, row.model.alpha_d);

    board.mt = board.h;
    use(board);
    state->error_flag = false;
    coupled_stripline_full(*state, strip(0.635), 1.0, 0.3);
    EXPECT_EQ(messages(), "Metal thickness / must be less / than h");
}

// The length in degrees that "=" shows for a pair: the modes' mean permittivity on
// microstrip, the board's er where both modes travel in it alike.
TEST_F(CoupledPhysicsTest, PairLengthInDegreesTakesTheModesMeanPermittivity) {
    EXPECT_NEAR(coupled_mean_permittivity(6.0, 6.0), 6.0, 1e-12);
    EXPECT_NEAR(coupled_mean_permittivity(4.0, 1.0), 16.0 / 9.0, 1e-12);

    struct Case {
        const char* what;
        BoardType type;
        double er;
        double quarter_wave_permittivity;
    };
    const Case cases[] = {
        {"microstrip", BoardType::microstrip, 9.8, 16.0 / 9.0},
        {"stripline", BoardType::stripline, 4.0, 4.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        use_er(c.er, c.type);
        PartModel model;
        model.eeff = 4.0;
        model.eeff_odd = 1.0;
        model.length = state->derived.lambda_fd_mm / (4.0 * std::sqrt(c.quarter_wave_permittivity));
        EXPECT_NEAR(coupled_degrees(*state, model), 90.0, 1e-9);
    }
}

class CoupledDispersionTest : public CoupledPhysicsTest {
protected:
    // A full-model pair on 1 mm alumina, so that fn in GHz·mm is the frequency in GHz.
    CoupledDispersionTest() : row(state->parts[0]) {
        LineBoard board = physics_board();
        board.h = 1.0;
        use(board);
        // Clears what the row held. The length is set before the analysis, so the copy in statics,
        // taken last, carries it along with the static results.
        row.model = PartModel{};
        row.model.line_length = 10.0;
        coupled_microstrip_full(*state, row, 1.0, 0.5);
        statics = row.model;
    }

    // Rewrites the row but returns a copy, so a result kept by a test survives later calls.
    PartModel at_ghz(double f_ghz) {
        disperse_coupled(*state, row, f_ghz * 1e9);
        return row.model;
    }

    // The wavelength comes from the state and not from the frequency given to at_ghz(), so a
    // changed count means a changed permittivity. Results are compared with EXPECT_EQ, so even the
    // order of these operations matters.
    double static_wavelengths(double eps) const {
        return std::sqrt(eps) * statics.line_length / state->derived.lambda_fd_mm;
    }

    PartEntry& row;
    PartModel statics;
};

// The upper limit is on frequency times height: 225 GHz·mm is 225 GHz here but would be about 354
// GHz at h = 0.635. The limit itself still goes through the dispersion formulas; just above it the
// high-frequency values are taken unchanged.
TEST_F(CoupledDispersionTest, StaticAndHighFrequencyLimitsBeginExactlyWhereTheyShould) {
    const PartModel low = at_ghz(0.005);
    EXPECT_EQ(low.z_even, statics.z_static);
    EXPECT_EQ(low.z_odd, statics.z_odd_static);
    EXPECT_EQ(low.wavelengths, static_wavelengths(statics.eeff));
    EXPECT_EQ(low.wavelengths_odd, static_wavelengths(statics.eeff_odd));

    const PartModel at_limit = at_ghz(225.0);
    EXPECT_NE(at_limit.z_even, statics.z_high);
    EXPECT_NE(at_limit.wavelengths, static_wavelengths(9.8));

    const PartModel beyond = at_ghz(225.000001);
    EXPECT_EQ(beyond.z_even, statics.z_high);
    EXPECT_EQ(beyond.z_odd, statics.z_odd_high);
    EXPECT_EQ(beyond.wavelengths, static_wavelengths(9.8));
    EXPECT_EQ(beyond.wavelengths_odd, beyond.wavelengths);
}

// With frequency both modes' fields draw into the substrate: their permittivities rise from
// the static values towards er, and every point is worked out afresh from the statics, so the
// order of the frequencies does not matter.
TEST_F(CoupledDispersionTest, ModesSlowDownSteadilyTowardsTheSubstrate) {
    // These hold the counts of the previous frequency, so each step must rise strictly; more
    // wavelengths on the same length mean a slower wave.
    double even = static_wavelengths(statics.eeff);
    double odd = static_wavelengths(statics.eeff_odd);
    for (const double f_ghz : {0.1, 1.0, 5.0, 20.0, 60.0, 200.0}) {
        SCOPED_TRACE(testing::Message() << f_ghz << " GHz");
        const PartModel m = at_ghz(f_ghz);
        EXPECT_GT(m.wavelengths, even);
        EXPECT_GT(m.wavelengths_odd, odd);
        EXPECT_LT(m.wavelengths, static_wavelengths(9.8));
        EXPECT_LT(m.wavelengths_odd, static_wavelengths(9.8));
        even = m.wavelengths;
        odd = m.wavelengths_odd;
    }
    // The call at 60 GHz is there only to overwrite the row: if dispersion started from the last
    // result, the second value at 5 GHz would differ.
    const PartModel again = at_ghz(5.0);
    at_ghz(60.0);
    EXPECT_EQ(at_ghz(5.0).z_even, again.z_even);
}

}  // namespace
}  // namespace quib::test
