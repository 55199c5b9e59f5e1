// Strip synthesis branches, analysis, losses and dispersion of the line models.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/models/line_physics_fixture.h"

namespace quib::test {
namespace {

constexpr double exact_pi = 3.14159265358979323846;

// The synthesised width analysed by Hammerstad and Jensen's model gives back the impedance
// asked for within 0.5 %: Hammerstad gives his synthesis as good to about 1 % and it does
// 0.3 % or better on these rows, while the other branch's formula misses by 2 % to 30 %.
TEST_F(LinePhysicsTest, MicrostripSynthesisTakesTheRightBranch) {
    struct Case {
        const char* name;
        double er;
        double h_mm;
        double z_ohm;
    };
    const Case cases[] = {
        {"alumina 50 ohm, narrow (Z > 44 - 2er = 24.4)", 9.8, 0.635, 50.0},
        {"alumina 10 ohm, wide", 9.8, 0.635, 10.0},
        {"PTFE 20 ohm, wide", 2.2, 0.5, 20.0},
        {"PTFE 120 ohm, narrow", 2.2, 0.787, 120.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineBoard substrate = physics_board();
        substrate.er = c.er;
        substrate.h = c.h_mm;
        use(substrate);
        const double width = synth_width(*state, c.z_ohm);
        ASSERT_FALSE(state->error_flag) << messages();
        PartEntry& row = strip(width);
        microstrip_full(*state, row);
        EXPECT_NEAR(row.model.z_static / c.z_ohm, 1.0, 0.005) << "width " << width;
    }
}

// At er = 22 the bound 44 - 2er is 0, so even a few ohms take the narrow form. It is
// Hammerstad's published w/h = 8e^A / (e^2A - 2) with slightly different constants, so it
// agrees within 3 % there, where the wide-strip formula would be 11 % to 27 % off.
TEST_F(LinePhysicsTest, MicrostripOnEr22IsAlwaysNarrow) {
    LineBoard substrate = physics_board();
    substrate.er = 22.0;
    substrate.h = 0.635;
    use(substrate);
    for (const double z_ohm : {5.0, 6.0, 7.0}) {
        SCOPED_TRACE(z_ohm);
        const double a = z_ohm / 60.0 * std::sqrt(23.0 / 2.0) + 21.0 / 23.0 * (0.23 + 0.11 / 22.0);
        const double published_mm = 0.635 * 8.0 * std::exp(a) / (std::exp(2.0 * a) - 2.0);
        EXPECT_NEAR(synth_width(*state, z_ohm) / published_mm, 1.0, 0.03);
        EXPECT_FALSE(state->error_flag) << messages();
    }
}

// What cannot be made is refused with "Impedance" and the reason, with no infinite or
// not-a-number width; inside each bound a finite width comes out. Above sqrt(er)Z = 1128 a
// stripline's k' rounds to 0 and so does its width, which the parts reject as below r.
TEST_F(LinePhysicsTest, SynthesisRefusesWhatCannotBeMade) {
    enum class Outcome { width, zero_width, too_large, too_small };
    struct Case {
        const char* name;
        BoardType type;
        double er;
        double z_ohm;
        Outcome outcome;
    };
    const Case cases[] = {
        {"stripline sqrt(er)Z 2611 > 2610", BoardType::stripline, 1.0, 2611.0, Outcome::too_large},
        {"stripline sqrt(er)Z 2612 on er 4", BoardType::stripline, 4.0, 1306.0, Outcome::too_large},
        {"stripline sqrt(er)Z 2609", BoardType::stripline, 1.0, 2609.0, Outcome::zero_width},
        {"stripline sqrt(er)Z 1000", BoardType::stripline, 4.0, 500.0, Outcome::width},
        {"Manhattan is a stripline", BoardType::manhattan, 1.0, 2611.0, Outcome::too_large},
        {"stripline exp(pi/d) would overflow", BoardType::stripline, 1.0, 0.3, Outcome::too_small},
        {"stripline k rounds to 1", BoardType::stripline, 4.0, 3.5, Outcome::too_small},
        {"stripline just below 7.868", BoardType::stripline, 1.0, 7.86, Outcome::too_small},
        {"stripline just above 7.868", BoardType::stripline, 1.0, 7.88, Outcome::width},
        {"microstrip narrow A > 87", BoardType::microstrip, 9.8, 2300.0, Outcome::too_large},
        {"microstrip narrow A just below 87", BoardType::microstrip, 9.8, 2200.0, Outcome::width},
        {"microstrip er 22 narrow form below zero", BoardType::microstrip, 22.0, 2.0, Outcome::too_small},
        {"microstrip er 22 narrow form above zero", BoardType::microstrip, 22.0, 3.0, Outcome::width},
        {"microstrip er 21 narrow just above 44 - 2er", BoardType::microstrip, 21.0, 2.1, Outcome::too_small},
        {"microstrip er 0.1 narrow form below zero", BoardType::microstrip, 0.1, 44.0, Outcome::too_small},
        {"microstrip wide B overflows", BoardType::microstrip, 9.8, 1e-307, Outcome::too_small},
        {"microstrip wide, a milliohm", BoardType::microstrip, 9.8, 1e-3, Outcome::width},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineBoard substrate = physics_board();
        substrate.type = c.type;
        substrate.er = c.er;
        use(substrate);
        const double width = synth_width(*state, c.z_ohm);
        switch (c.outcome) {
        case Outcome::width:
        case Outcome::zero_width:
            EXPECT_FALSE(state->error_flag) << messages();
            EXPECT_TRUE(std::isfinite(width)) << width;
            EXPECT_EQ(width > 0.0, c.outcome == Outcome::width) << width;
            break;
        case Outcome::too_large:
        case Outcome::too_small:
            EXPECT_TRUE(state->error_flag);
            EXPECT_EQ(width, 0.0);
            EXPECT_EQ(state->messages.line(1), "Impedance");
            EXPECT_EQ(state->messages.line(2), c.outcome == Outcome::too_large ? "too large" : "too small");
            break;
        }
    }
}

TEST_F(LinePhysicsTest, EeffSimpleIsErOnHomogeneousBoards) {
    struct Case {
        BoardType type;
        double width_mm;
        double eeff;
    };
    // Microstrip: (er + 1)/2 + (er - 1)/2 / sqrt(1 + 10h/w); h/w = 1 gives 5.4 + 4.4/sqrt(11).
    const Case cases[] = {
        {BoardType::microstrip, 0.635, 5.4 + 4.4 / std::sqrt(11.0)},
        {BoardType::stripline, 0.635, 9.8},
        {BoardType::manhattan, 3.0, 9.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        LineBoard substrate = physics_board();
        substrate.type = c.type;
        use(substrate);
        EXPECT_NEAR(eeff_simple(state->board, c.width_mm), c.eeff, 1e-12);
    }
}

// Without metal thickness there is no conductor loss, while the dielectric loss is the
// textbook one: microstrip k0·er(eeff - 1)tan d / (2 sqrt(eeff)(er - 1)), a line wholly in the
// dielectric k0·sqrt(er)·tan d / 2. Relative 1e-8 covers the program's 10-digit pi.
TEST_F(LinePhysicsTest, NoMetalThicknessMeansNoConductorLoss) {
    struct Case {
        BoardType type;
        double er;
    };
    const Case cases[] = {
        {BoardType::microstrip, 9.8},
        {BoardType::microstrip, 1.0},
        {BoardType::stripline, 2.2},
        {BoardType::manhattan, 2.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << " er " << c.er);
        LineBoard substrate = physics_board();
        substrate.type = c.type;
        substrate.er = c.er;
        substrate.lt = 1e-3;
        use(substrate);
        PartEntry& row = strip(0.6);
        row.model.z_even = 50.0;
        row.model.alpha_c = 1.0;  // left over from an earlier parse
        if (c.type == BoardType::microstrip) {
            microstrip_full(*state, row);
        } else {
            stripline_full(*state, row);
            EXPECT_EQ(row.model.z_even, 50.0) << "the typed impedance stays";
        }
        EXPECT_FALSE(state->error_flag) << messages();
        EXPECT_EQ(row.model.alpha_c, 0.0);
        EXPECT_TRUE(row.electrical);
        const double k0 = 2.0 * exact_pi / 30.0;  // per mm at 10 GHz
        const double eeff = c.type == BoardType::microstrip ? row.model.eeff : c.er;
        const double expected = (c.type == BoardType::microstrip && c.er != 1.0)
                                    ? k0 * c.er * (eeff - 1.0) * 1e-3 / (2.0 * std::sqrt(eeff) * (c.er - 1.0))
                                    : k0 * std::sqrt(c.er) * 1e-3 / 2.0;
        EXPECT_NEAR(row.model.alpha_d / expected, 1.0, 1e-8);
    }
}

// At er = 1 the general form would be 0/0; the branch for air gives pi·lt/lambda_fd.
TEST_F(LinePhysicsTest, DielectricLossInAirIsFinite) {
    LineBoard substrate = physics_board();
    substrate.er = 1.0;
    substrate.lt = 2e-4;
    use(substrate);
    EXPECT_NEAR(dielectric_loss(*state, 1.0), exact_pi * 2e-4 / 30.0, 1e-13);
}

// The metal thickness enters both thick-strip models: a loss above zero, and on stripline
// an impedance below that of the thin strip (the strip looks wider).
TEST_F(LinePhysicsTest, MetalThicknessGivesConductorLoss) {
    for (const BoardType type : {BoardType::microstrip, BoardType::stripline}) {
        SCOPED_TRACE(static_cast<int>(type));
        LineBoard substrate = physics_board();
        substrate.type = type;
        substrate.mt = 0.005;
        use(substrate);
        PartEntry& row = strip(synth_width(*state, 50.0));
        row.model.z_even = 50.0;
        if (type == BoardType::microstrip) {
            microstrip_full(*state, row);
        } else {
            stripline_full(*state, row);
        }
        EXPECT_FALSE(state->error_flag) << messages();
        EXPECT_GT(row.model.alpha_c, 0.0);
        EXPECT_LT(row.model.z_even, 50.0);
        EXPECT_GT(row.model.z_even, 45.0);
    }
}

// Outside what the thick-strip formulas take (roots and logs of er - 1, er - 0.9 and
// 1 - mt/h), the full models refuse instead of leaving not-a-number fields.
TEST_F(LinePhysicsTest, FullModelsRefuseBoardsOutsideTheirFormulas) {
    struct Case {
        const char* name;
        BoardType type;
        double er;
        double mt_mm;
        const char* first_line;
    };
    const Case cases[] = {
        {"microstrip er 0.95 with metal", BoardType::microstrip, 0.95, 0.005, "er below 1 is"},
        {"microstrip er 0.5", BoardType::microstrip, 0.5, 0.0, "er below 1 is"},
        {"stripline mt = h", BoardType::stripline, 2.2, 0.635, "Metal thickness"},
        {"stripline mt > h", BoardType::manhattan, 2.2, 1.0, "Metal thickness"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineBoard substrate = physics_board();
        substrate.type = c.type;
        substrate.er = c.er;
        substrate.mt = c.mt_mm;
        use(substrate);
        PartEntry& row = strip(0.5);
        row.model.z_even = 50.0;
        if (c.type == BoardType::microstrip) {
            microstrip_full(*state, row);
        } else {
            stripline_full(*state, row);
        }
        EXPECT_TRUE(state->error_flag);
        EXPECT_EQ(state->messages.line(1), c.first_line);
        EXPECT_EQ(state->current_field, &row);
        EXPECT_EQ(row.model.z_even, 50.0);
        EXPECT_TRUE(std::isfinite(row.model.alpha_c));
    }
}

// Hammerstad's roughness factor 1 + (2/pi)·atan(1.4(sr/delta)^2): 1 + (2/pi)·atan(1.4) when the
// roughness equals the skin depth, towards 2 when it is much rougher; nothing without
// roughness or at zero frequency.
TEST_F(LinePhysicsTest, RoughnessRaisesTheConductorLoss) {
    const double f_hz = 10e9;
    const double skin_depth_um = 1e6 / std::sqrt(exact_pi * f_hz * 4e-7 * exact_pi * 5.8e7);
    struct Case {
        const char* name;
        double sr_um;
        double f_hz;
        double factor;
        // The program's mu0 1.25664e-6 lies 2.3e-6 below 4e-7·pi, which moves the factor
        // at sr = delta by 1.4e-6.
        double tolerance;
    };
    const Case cases[] = {
        {"smooth metal", 0.0, f_hz, 1.0, 0.0},
        {"zero frequency", 1.0, 0.0, 1.0, 0.0},
        {"roughness equal to the skin depth", skin_depth_um, f_hz, 1.0 + 2.0 / exact_pi * std::atan(1.4), 2e-6},
        {"very rough", 100.0 * skin_depth_um, f_hz, 2.0, 1e-4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineBoard substrate = physics_board();
        substrate.sr = c.sr_um;
        use(substrate);
        EXPECT_NEAR(rough(*state, 0.25, c.f_hz) / 0.25, c.factor, c.tolerance);
    }
}

// F = h·f/1e10 above 25 takes the high-frequency impedance and sqrt(er); F = 0 the statics.
TEST_F(LinePhysicsTest, DispersionEndsTakeTheLimitValues) {
    struct Case {
        const char* name;
        double f_hz;
        bool high;
    };
    // h = 0.635 mm: F = 25 at 393.7 GHz.
    const Case cases[] = {
        {"zero frequency", 0.0, false},
        {"h·f just above 2.5e11", 2.5e11 / 0.635 * 1.0001, true},
        {"far above", 1e13, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PartEntry& row = strip(0.6, 10.0);
        microstrip_full(*state, row);
        disperse_single(*state, row, row.model.width, 5e10);  // an earlier frequency must not matter
        disperse_single(*state, row, row.model.width, c.f_hz);
        const double eeff = c.high ? 9.8 : row.model.eeff;
        EXPECT_EQ(row.model.z_even, c.high ? row.model.z_high : row.model.z_static);
        EXPECT_NEAR(row.model.wavelengths, std::sqrt(eeff) * 10.0 / 30.0, 1e-12);
    }
}

TEST(LineMathTest, HelpersMatchTheLibrary) {
    struct Case {
        double x;
        double y;
    };
    const Case cases[] = {{0.5, 2.0}, {2.0, 0.7528}, {9.8, -0.053}, {0.01, 4.97}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.y);
        EXPECT_NEAR(model_sinh(c.x), std::sinh(c.x), 1e-14 * std::cosh(c.x));
        EXPECT_NEAR(model_cosh(c.x), std::cosh(c.x), 1e-14 * std::cosh(c.x));
        EXPECT_NEAR(model_power(c.x, c.y), std::pow(c.x, c.y), 1e-14 * std::pow(c.x, c.y));
        if (c.x < 1.0) {
            EXPECT_NEAR(model_artanh(c.x), std::atanh(c.x), 1e-14);
        }
    }
    EXPECT_DOUBLE_EQ(blend(9.8, 6.5, 0.0), 6.5);
    EXPECT_DOUBLE_EQ(blend(9.8, 6.6, 1.0), 8.2);
}

}  // namespace
}  // namespace quib::test

namespace quib::test {
namespace {

// A strip so wide that cosh and sinh of its thickness term overflow (a picohm line drawn with
// Manhattan sizes reaches this) still gets finite impedance and permittivity.
TEST_F(LinePhysicsTest, VeryWideStripWithMetalThicknessStaysFinite) {
    LineBoard substrate = physics_board();
    substrate.mt = 0.005;
    use(substrate);
    PartEntry& row = strip(1e14);
    microstrip_full(*state, row);
    EXPECT_FALSE(state->error_flag) << messages();
    EXPECT_TRUE(std::isfinite(row.model.z_static) && row.model.z_static > 0.0);
    EXPECT_TRUE(std::isfinite(row.model.eeff));
    EXPECT_TRUE(std::isfinite(row.model.alpha_c));
}

}  // namespace
}  // namespace quib::test
