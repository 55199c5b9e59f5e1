// `board_setup` against textbook figures: scales, half-widths, connector limits, fd.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/complex.h"
#include "tests/models/line_physics_fixture.h"

namespace quib::test {
namespace {

// An alumina board at 10 GHz on the VGA board area (200 rows, square pixels). Textbook
// figures: copper (5.8e7 S/m) has Rs = 0.0261 ohm at 10 GHz; the free-space wavelength is 30 mm.
TEST_F(LinePhysicsTest, BoardSetupDerivesTheSampleBoard) {
    LineBoard substrate = physics_board();
    // 25.4 mm over 200 rows gives the 0.127 mm pixel expected below, and the Manhattan length and
    // width are 0.1 and 0.05 of the same side.
    substrate.s = 25.4;
    substrate.a = 0.02;
    state->board.p = 2.0;
    state->board.artwork_format = ArtworkFormat::laserjet;
    // The pitches have to be rebuilt from p and the format before the board is derived, because
    // the half-widths in dots are worked out from them.
    rebuild_artwork_dot_pitches(*state);
    // Cleared so that the loop at the end can show that deriving a board marks every part row as
    // changed.
    for (PartEntry& row : state->parts) {
        row.changed = false;
    }
    use(substrate);

    const BoardDerived& d = state->derived;
    EXPECT_FALSE(state->error_flag) << messages();
    EXPECT_DOUBLE_EQ(d.screen_mm_per_px_y, 0.127);
    EXPECT_DOUBLE_EQ(d.screen_mm_per_px_x, 0.127);
    EXPECT_DOUBLE_EQ(d.manhattan_length_mm, 2.54);
    EXPECT_DOUBLE_EQ(d.manhattan_width_mm, 1.27);
    EXPECT_NEAR(d.rs_fd_ohm, 0.0261, 0.00005);
    EXPECT_DOUBLE_EQ(d.lambda_fd_mm, 30.0);

    // The reference strip is the 50-ohm width plus the artwork correction; the synthesis
    // itself is checked elsewhere, here it must be the 0.62 mm alumina strip.
    const double strip_mm = d.ref_width_mm - 0.02;
    // The 0.02 mm artwork correction is taken off again first, leaving the width the synthesis
    // gave.
    EXPECT_NEAR(strip_mm, 0.621, 0.001);
    // 0.641/2 mm over 0.127 mm pixels is 2.52 pixels; over 0.0847 mm LaserJet dots 3.79 dots.
    EXPECT_EQ(d.ref_half_px_x, 3);
    EXPECT_EQ(d.ref_half_px_y, 3);
    EXPECT_EQ(d.ref_half_dots_x, 4);
    EXPECT_EQ(d.ref_half_dots_y, 4);
    for (const PartEntry& row : state->parts) {
        EXPECT_TRUE(row.changed) << row.text.str();
    }
}

TEST_F(LinePhysicsTest, BoardSetupScalesAndHalfWidths) {
    struct Case {
        const char* name;
        BoardType type;
        double s_mm;
        double pixel_aspect;
        int rows_px;
        double dot_pitch_mm;  // 0: no artwork scale yet
        double ref_width_mm;
        long half_px_x;
        long half_px_y;
        long half_dots;
    };
    // On the 50 mm board half the strip is 0.025·50 = 1.25 mm. Pixels of 50/200 = 0.25 mm make
    // that 5, and dots of 0.1 mm make it 12.5, which goes to the even 12. On 160 rows, 0.5 mm over
    // 0.125 mm pixels is 4, and over 0.05 mm dots it is 10.
    const Case cases[] = {
        // Manhattan: 0.05·s wide, 0.025·s/(s/rows) = 5 pixels down, 2.5 -> 2 (halves to even) across.
        {"Manhattan, pixels twice as wide", BoardType::manhattan, 20.0, 2.0, 200, 0.0, 1.0, 2, 5, 0},
        {"Manhattan, 160 rows", BoardType::manhattan, 20.0, 1.0, 160, 0.05, 1.0, 4, 4, 10},
        {"Manhattan, wider board", BoardType::manhattan, 50.0, 1.0, 200, 0.1, 2.5, 5, 5, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state->board_area_rows_px = c.rows_px;
        state->pixel_aspect = c.pixel_aspect;
        state->derived.dot_pitch_x_mm = c.dot_pitch_mm;
        state->derived.dot_pitch_y_mm = c.dot_pitch_mm;
        // A leftover value that must be overwritten: with a dot pitch of 0 the result has to be 0,
        // neither the old 99 nor the outcome of a division by zero.
        state->derived.ref_half_dots_x = 99;
        LineBoard substrate = physics_board();
        substrate.type = c.type;
        substrate.s = c.s_mm;
        substrate.a = 0.3;  // not added on a Manhattan board
        use(substrate);
        const BoardDerived& d = state->derived;
        EXPECT_DOUBLE_EQ(d.screen_mm_per_px_y, c.s_mm / c.rows_px);
        EXPECT_DOUBLE_EQ(d.screen_mm_per_px_x, c.s_mm / c.rows_px * c.pixel_aspect);
        EXPECT_DOUBLE_EQ(d.ref_width_mm, c.ref_width_mm);
        EXPECT_EQ(d.ref_half_px_x, c.half_px_x);
        EXPECT_EQ(d.ref_half_px_y, c.half_px_y);
        EXPECT_EQ(d.ref_half_dots_x, c.half_dots);
        EXPECT_EQ(d.ref_half_dots_y, c.half_dots);
    }
}

TEST_F(LinePhysicsTest, BoardSetupLimitsTheConnectorSeparation) {
    struct Case {
        double c_mm;
        double limited_mm;
    };
    // The separation is held to the board side s by its size, without its sign: −30 becomes +25.4,
    // not −25.4. A value equal to s passes unchanged, and so does 0.
    const Case cases[] = {{10.0, 10.0}, {25.4, 25.4}, {30.0, 25.4}, {-30.0, 25.4}, {0.0, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.c_mm);
        LineBoard substrate = physics_board();
        substrate.s = 25.4;
        substrate.c = c.c_mm;
        use(substrate);
        // An exact comparison holds here because the result is either the number given or s
        // itself, with no arithmetic in between.
        EXPECT_EQ(state->board.value(BoardParam::c), c.limited_mm);
    }
}

// The design frequency is fd in its own prefix's unit.
TEST_F(LinePhysicsTest, DesignFrequencyTakesItsPrefix) {
    struct Case {
        double fd;
        char prefix;
        double lambda_mm;
    };
    // The wavelength in mm is 300 divided by the frequency in GHz. 3e5 kHz is 0.3 GHz and gives
    // 1000 mm; 0.3 THz is 300 GHz and gives 1 mm.
    const Case cases[] = {{10.0, 'G', 30.0}, {10000.0, 'M', 30.0}, {3e5, 'k', 1000.0}, {0.3, 'T', 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        LineBoard substrate = physics_board();
        substrate.fd = c.fd;
        substrate.fd_prefix = c.prefix;
        use(substrate);
        EXPECT_DOUBLE_EQ(state->derived.lambda_fd_mm, c.lambda_mm);
        // The sweep frequency is a number in fd's unit, not in hertz. With fd at 10000 M, a sweep
        // value of 5000 means 5 GHz, so both must be scaled by the same prefix.
        state->sweep.frequency = c.fd / 2.0;
        EXPECT_DOUBLE_EQ(analysis_hz(*state), fd_hz(*state) / 2.0);
    }
}

// A zd too small to be made leaves no infinite width behind: ref_width and its half-widths
// stay 0, the rest is derived, and the message lines say why for the board window.
TEST_F(LinePhysicsTest, BoardSetupWithAnImpossibleZdKeepsEverythingFinite) {
    struct Case {
        const char* name;
        BoardType type;
        double zd_ohm;
        const char* reason;
    };
    const Case cases[] = {
        {"stripline zd far too small", BoardType::stripline, 0.01, "too small"},
        {"stripline zd where k rounds to 1", BoardType::stripline, 2.0, "too small"},
        {"stripline zd too large", BoardType::stripline, 1000.0, "too large"},
        {"microstrip zd too small on er 22", BoardType::microstrip, 1.0, "too small"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Real pitches are needed here, since a pitch of 0 would give half-widths of 0 dots by
        // itself and hide a width that was not reset.
        state->derived.dot_pitch_x_mm = 0.1;
        state->derived.dot_pitch_y_mm = 0.1;
        LineBoard substrate = physics_board();
        substrate.type = c.type;
        substrate.er = c.type == BoardType::microstrip ? 22.0 : 9.8;
        substrate.zd = c.zd_ohm;
        // A failed synthesis must not have the correction added to it: the width is then exactly
        // 0, not 0.02.
        substrate.a = 0.02;
        use(substrate);
        const BoardDerived& d = state->derived;
        EXPECT_TRUE(state->error_flag);
        EXPECT_EQ(state->messages.line(1), "Impedance");
        EXPECT_EQ(state->messages.line(2), c.reason);
        EXPECT_EQ(d.ref_width_mm, 0.0);
        EXPECT_EQ(d.ref_half_px_x, 0);
        EXPECT_EQ(d.ref_half_px_y, 0);
        EXPECT_EQ(d.ref_half_dots_x, 0);
        EXPECT_EQ(d.ref_half_dots_y, 0);
        // The wavelength and the surface resistance depend on fd and the metal, not on the strip,
        // so they are still derived after the width has failed.
        EXPECT_DOUBLE_EQ(d.lambda_fd_mm, 30.0);
        EXPECT_TRUE(std::isfinite(d.rs_fd_ohm));
    }
}

// An error already pending when the board is derived stays pending.
TEST_F(LinePhysicsTest, BoardSetupKeepsAnEarlierError) {
    // Raised before the call, to show that board_setup does not clear a flag it did not set. The
    // positive width below shows that the flag does not stop the derivation either.
    state->error_flag = true;
    board_setup(*state);
    EXPECT_TRUE(state->error_flag);
    EXPECT_GT(state->derived.ref_width_mm, 0.0);
}

TEST_F(LinePhysicsTest, ResolutionLabelDropsTheLeadingBlanks) {
    const std::string micro(1, micro_sign);
    struct Case {
        const char* value;
        std::string prefix;
        std::string label;
    };
    // Only blanks in front of the number are dropped, so a blank prefix stays as the gap in "5.000
    // m". The label holds nine characters: "100.000" with its two-character unit just fits, while
    // "1.2E+0003" fills it alone and loses the unit.
    const Case cases[] = {
        {"  0.010", "m", "0.010mm"},
        {" 10.000", micro, "10.000" + micro + "m"},
        {"100.000", micro, "100.000" + micro + "m"},
        {"0.01", "m", "0.01mm"},
        {" 1.2E+0003", "m", "1.2E+0003"},  // cut to nine characters
        {"  5.000", " ", "5.000 m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The label is made from the text of r and its prefix, so the digits appear as typed:
        // "0.01" stays "0.01" and is not padded to three decimals.
        BoardValueText& r = state->board.texts[static_cast<int>(BoardParam::r)];
        r.value.assign(c.value);
        r.prefix.assign(c.prefix);
        rebuild_resolution_label(*state);
        EXPECT_EQ(state->derived.resolution_label.view(), c.label);
    }
}

TEST_F(LinePhysicsTest, ArtworkDotPitchesFollowThePrinter) {
    struct Case {
        const char* name;
        ArtworkFormat format;
        double p;
        double across_mm;
        double down_mm;
    };
    // Each pitch is the printer's own dot spacing divided by the artwork scale p. The dot matrix
    // spacing differs across and down, so at p = 2 it gives 0.10585 and 0.0882 mm, while the
    // LaserJet gives the same pitch both ways.
    const Case cases[] = {
        {"LaserJet", ArtworkFormat::laserjet, 2.0, 0.169333 / 2.0, 0.169333 / 2.0},
        {"dot matrix", ArtworkFormat::dot_matrix, 2.0, 0.2117 / 2.0, 0.1764 / 2.0},
        {"HP-GL file", ArtworkFormat::hpgl_file, 4.0, 0.2117 / 4.0, 0.1764 / 4.0},
        {"p = 0 keeps the pitches", ArtworkFormat::laserjet, 0.0, 7.0, 8.0},
        {"negative p keeps the pitches", ArtworkFormat::dot_matrix, -1.0, 7.0, 8.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two different values that no printer case yields, so the rows with p at or below 0 prove
        // that each pitch was left alone and that the two were not swapped.
        state->derived.dot_pitch_x_mm = 7.0;
        state->derived.dot_pitch_y_mm = 8.0;
        state->board.artwork_format = c.format;
        state->board.p = c.p;
        rebuild_artwork_dot_pitches(*state);
        EXPECT_DOUBLE_EQ(state->derived.dot_pitch_x_mm, c.across_mm);
        EXPECT_DOUBLE_EQ(state->derived.dot_pitch_y_mm, c.down_mm);
    }
}

}  // namespace
}  // namespace quib::test
