// tline and qline rows: matrices, fresh cells, full model, losses, sweeps, refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "core/model_constants.h"
#include "core/program_state.h"
#include "core/sweep_registry.h"
#include "tests/models/line_model_fixture.h"

namespace quib::test {
namespace {

// Expected values use the program's own constant, which differs from the true π by about 6e-10.
// EXPECT_DOUBLE_EQ allows four units in the last place, so a value worked out with a more exact π
// would miss.
constexpr double pi = model_constant::pi;

using TlineTest = LineModelTest;

// Metal of finite thickness and roughness on a lossy dielectric.
LineBoard lossy_board() {
    LineBoard board_values;
    // Together these values give a full-model line both conductor and dielectric loss, so the
    // tests on limits and finite values meet both at once.
    board_values.mt = 0.005;
    board_values.lt = 0.001;
    board_values.sr = 2.0;
    return board_values;
}

// The quarter-wave line at zd: matched, so at fd it only turns the phase by 90°.
TEST_F(TlineTest, QuarterWaveOnMicrostripIsMatchedAndLossless) {
    PartEntry& line = parsed(0, "tline 50Ω 90°");
    const PartModel& model = line.model;
    const double width = synth_width(*state, 50.0);
    // Design charts for 50 Ω on alumina (er 9.8) give w/h close to 1.
    EXPECT_NEAR(width / 0.635, 0.97, 0.05);
    EXPECT_DOUBLE_EQ(model.z_even, 50.0);
    EXPECT_DOUBLE_EQ(model.width, width);
    EXPECT_DOUBLE_EQ(model.wavelengths, 0.25);
    EXPECT_DOUBLE_EQ(state->derived.lambda_fd_mm, 60.0);
    EXPECT_DOUBLE_EQ(model.length, 60.0 / (4.0 * std::sqrt(eeff_simple(state->board, width))));
    EXPECT_DOUBLE_EQ(model.line_length, model.length);
    EXPECT_EQ(model.alpha_c, 0.0);
    EXPECT_EQ(model.alpha_d, 0.0);
    EXPECT_FALSE(line.electrical);
    EXPECT_EQ(line.ports, 2);
    EXPECT_EQ(model.pitch, 0.0);

    // S21 = e^(−jθ): −j but for the program's own π, which is short by 6e-10.
    const double theta = model_constant::pi / 2.0;
    const std::array<Complex, 4> s = matrix_at(line, fd());
    EXPECT_LT(distance(s[0], Complex{0.0, 0.0}), 1e-15);
    EXPECT_LT(distance(s[1], Complex{std::cos(theta), -std::sin(theta)}), 1e-15);
    EXPECT_LT(distance(s[1], Complex{0.0, -1.0}), 1e-9);
    EXPECT_LT(distance(s[2], s[1]), 1e-15);
    EXPECT_LT(distance(s[3], s[0]), 1e-15);
}

// Cells and values come from the arena at every evaluation, never reused from the last one.
TEST_F(TlineTest, EveryEvaluationTakesFreshCellsFromTheArena) {
    PartEntry& line = parsed(0, "tline 50Ω 90°");
    matrix_at(line, fd());
    // The address is kept for comparison. The second evaluation makes part_matrix point at new
    // cells, so a pointer saved from it earlier no longer belongs to the current matrix.
    const SEntry* first = line.part_matrix;
    const std::int64_t used = state->arena.used;
    matrix_at(line, fd());
    EXPECT_NE(line.part_matrix, first);
    EXPECT_GE(state->arena.used - used, static_cast<std::int64_t>(4 * (sizeof(SEntry) + sizeof(Complex))));
    // Compares the cells pair by pair, six pairs for four cells. Two cells sharing one value would
    // let a write to one change the other.
    for (const SEntry* cell = line.part_matrix; cell != nullptr; cell = cell->next) {
        for (const SEntry* other = cell->next; other != nullptr; other = other->next) {
            EXPECT_NE(cell->value, other->value);
        }
    }
}

// With "!" the line takes the impedance its synthesised strip really has and its losses.
TEST_F(TlineTest, FullModelIsSlightlyMismatchedAndLossy) {
    struct Case {
        const char* name;
        double mt;
        double lt;
    };
    // Thickness and loss tangent are tried alone before they are combined, so a source of loss
    // that had no effect could not hide behind the other.
    const Case cases[] = {
        {"metal thickness", 0.005, 0.0},
        {"loss tangent", 0.0, 0.001},
        {"both", 0.005, 0.001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineBoard board_values;
        board_values.mt = c.mt;
        board_values.lt = c.lt;
        set_board(board_values);
        PartEntry& line = parsed(0, "tline 50Ω 90° !");
        EXPECT_TRUE(line.electrical);
        EXPECT_DOUBLE_EQ(line.model.width, synth_width(*state, 50.0));
        // The strip is still as wide as 50 Ω asks for, but the full model works out that strip's
        // own impedance. The difference from 50 is what causes the small reflection checked below.
        EXPECT_NE(line.model.z_even, 50.0);
        const std::array<Complex, 4> s = matrix_at(line, fd());
        EXPECT_GT(c_magnitude(s[0]), 1e-6);
        EXPECT_LT(c_magnitude(s[0]), 0.1);
        EXPECT_LT(c_magnitude(s[1]), 1.0);
        EXPECT_GT(c_magnitude(s[1]), 0.9);
    }
}

// Dispersion changes a full-model line with frequency on microstrip only.
TEST_F(TlineTest, DispersionOnlyOnMicrostrip) {
    struct Case {
        BoardType type;
        bool disperses;
    };
    const Case cases[] = {{BoardType::microstrip, true}, {BoardType::stripline, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        LineBoard board_values;
        board_values.type = c.type;
        board_values.mt = 0.005;
        set_board(board_values);
        PartEntry& line = parsed(0, "tline 50Ω 90° !");
        matrix_at(line, fd());
        // Copied before the second evaluation, because evaluating a full-model line on microstrip
        // writes the impedance at the new frequency into model.z_even.
        const double z_at_fd = line.model.z_even;
        matrix_at(line, 4.0 * fd());
        EXPECT_EQ(line.model.z_even != z_at_fd, c.disperses);
    }
}

// A row drawn with Manhattan sizes disperses as the strip it stands for, not the drawn one.
TEST_F(TlineTest, ManhattanDrawnRowDispersesAsTheRowItStandsFor) {
    LineBoard board_values;
    board_values.mt = 0.005;
    set_board(board_values);
    PartEntry& as_drawn = parsed(0, "tline 50Ω 90° !");
    PartEntry& manhattan = parsed(1, "tline 50Ω 90° ! M");
    // Had both rows been drawn with the same width, the comparison would prove nothing. It is made
    // at 4 · fd, away from the design frequency, where dispersion has changed the line.
    ASSERT_NE(as_drawn.model.width, manhattan.model.width);
    const std::array<Complex, 4> expected = matrix_at(as_drawn, 4.0 * fd());
    const std::array<Complex, 4> got = matrix_at(manhattan, 4.0 * fd());
    for (std::size_t k = 0; k < got.size(); ++k) {
        EXPECT_DOUBLE_EQ(got[k].re, expected[k].re) << k;
        EXPECT_DOUBLE_EQ(got[k].im, expected[k].im) << k;
    }
}

// Surface roughness adds to the conductor loss of a full-model tline, not to a qline's Q loss.
TEST_F(TlineTest, RoughnessRaisesOnlyTheMetalLoss) {
    struct Case {
        const char* description;
        bool rougher_loses_more;
    };
    // The "c" gives the qline a conductor loss, the kind that roughness raises on a tline, so this
    // is the qline on which an added roughness factor would show.
    const Case cases[] = {
        {"tline 50Ω 90° !", true},
        {"qline 50Ω 90° 100Q c", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        LineBoard board_values;
        board_values.mt = 0.005;
        set_board(board_values);
        const double smooth = c_magnitude(matrix_at(parsed(0, c.description), fd())[1]);
        board_values.sr = 2.0;
        set_board(board_values);
        // The row is parsed again after set_board, so both its model and its matrix belong to the
        // rougher board.
        const double rough = c_magnitude(matrix_at(parsed(0, c.description), fd())[1]);
        // The margin of 1e-9 tells a real rise in loss from rounding. The check after it lets the
        // two be equal, as for the qline, but never lets the rougher board pass more.
        EXPECT_EQ(rough < smooth - 1e-9, c.rougher_loses_more) << smooth << " vs " << rough;
        EXPECT_LE(rough, smooth + 1e-15);
    }
}

// The correction lengthens the strip as drawn; the electrical line is the uncorrected one.
TEST_F(TlineTest, LengthCorrectionChangesOnlyTheDrawnLength) {
    LineBoard board_values;
    board_values.s = 2000.0;
    set_board(board_values);
    const PartEntry& base = parsed(1, "tline 50Ω 90°");
    const double root_eeff = std::sqrt(eeff_simple(state->board, synth_width(*state, 50.0)));
    struct Case {
        const char* description;
        double extra_mm;
    };
    const Case cases[] = {
        {"tline 50Ω 90° 1mm", 1.0},
        {"tline 50Ω 90° 2h", 2.0 * 0.635},
        {"tline 50Ω 90° 36°", 60.0 / 10.0 / root_eeff},
        {"tline 50Ω 90° 1 m", 1000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        const PartEntry& line = parsed(0, c.description);
        EXPECT_NEAR(line.model.length, base.model.length + c.extra_mm, 1e-12);
        EXPECT_DOUBLE_EQ(line.model.line_length, base.model.line_length);
        EXPECT_DOUBLE_EQ(line.model.wavelengths, 0.25);
    }
}

TEST_F(TlineTest, ImpedanceUnits) {
    struct Case {
        const char* description;
        double z_ohm;
    };
    // With zd = 50, 2z is 100 Ω, 0.5z is 25 Ω and 2y is 50/2 = 25 Ω. Siemens do not depend on zd:
    // 20 mS is 1/0.02 = 50 Ω.
    const Case cases[] = {
        {"tline 2z 90°", 100.0}, {"tline 2Z 90°", 100.0}, {"tline 0.02S 90°", 50.0}, {"tline 20 mS 90°", 50.0},
        {"tline 2y 90°", 25.0},  {"tline 75Ω 90°", 75.0}, {"qline 0.5z 90°", 25.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        const PartEntry& line = parsed(0, c.description);
        EXPECT_NEAR(line.model.z_even, c.z_ohm, 1e-12);
        EXPECT_DOUBLE_EQ(line.model.width, synth_width(*state, c.z_ohm));
    }
}

TEST_F(TlineTest, LengthUnits) {
    struct Case {
        const char* description;
        double length_mm;
    };
    const Case cases[] = {
        {"tline 50Ω 3mm", 3.0},
        {"tline 50Ω 4h", 4.0 * 0.635},
        {"qline 50Ω 2500µm", 2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        const PartEntry& line = parsed(0, c.description);
        EXPECT_NEAR(line.model.length, c.length_mm, 1e-12);
        const double root_eeff = std::sqrt(eeff_simple(state->board, synth_width(*state, 50.0)));
        EXPECT_NEAR(line.model.wavelengths, root_eeff * c.length_mm / 60.0, 1e-12);
    }
}

// A failed row reports in the program's own words and becomes the current field.
TEST_F(TlineTest, RefusedDescriptions) {
    struct Case {
        const char* description;
        const char* line1;
        const char* line2;
        const char* line3;
    };
    // 50e3Ω is refused for its unit and not read as 50000 Ω, a zero with a minus sign still counts
    // as zero, and a bare third number on a qline is not taken as a Q. The correction of −89.99°
    // leaves 0.01° of line, at most 60/36000 ≈ 0.0017 mm and so below the limit of 0.01 mm.
    const Case cases[] = {
        {"tline 50Ω 3q", "Invalid tline", "length unit", "Use mm, h or °"},
        {"tline 50e3Ω 90°", "Invalid tline", "impedance unit", "Use y, z, S or Ω"},
        {"tline -50Ω 90°", "Negative", "or zero tline", "impedance"},
        {"tline 0Ω 90°", "Negative", "or zero tline", "impedance"},
        {"tline -0S 90° M", "Negative", "or zero tline", "impedance"},
        {"qline -0y 90° M", "Negative", "or zero qline", "impedance"},
        {"tline ?Ω 90° !", "Combined", "? and !", "disallowed"},
        {"tline 1Ω 90°", "Impedance is", "too small:", "tline too wide"},
        {"tline 50Ω 90° 1q", "Improper units", "used in length", " correction   "},
        {"tline 50Ω 900°", "tline is longer", "than board size", ""},
        {"tline 50Ω 0.001mm", "tline too short", "Length must be", ">0.01mm"},
        {"t 50Ω 90° -89.99°", "tline too short", "Length must be", ">0.01mm"},
        {"tline 50Ω", "", "Number is missing", ""},
        {"tline -Ω 90°", "", "Invalid number", ""},
        {"qline 50Ω 3q", "Invalid qline", "length unit", "Use mm, h or °"},
        {"qline 50x 90°", "Invalid qline", "impedance unit", "Use y, z, S or Ω"},
        {"qline -50Ω 90°", "Negative", "or zero qline", "impedance"},
        {"qline 1Ω 90°", "Impedance is", "too small:", "qline too wide"},
        {"qline 50Ω 90° 100Q !", "qline! is", "an invalid", "part"},
        {"qline 50Ω 90° 0Q", "Invalid or zero", "Q factor", ""},
        {"qline 50Ω 90° 100", "Invalid or zero", "Q factor", ""},
        {"qline 50Ω 90° 100S", "Invalid or zero", "Q factor", ""},
        {"qline 50Ω 90° 2mm", "Corrections", "not allowed for", "qline length"},
        {"qline 50Ω 90° 2h", "Corrections", "not allowed for", "qline length"},
        {"qline 50Ω 90° 2°", "Corrections", "not allowed for", "qline length"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        PartEntry& line = row(3, c.description);
        // All the cases use the same slot, so the pointer is cleared to show that this parse made
        // the row current, not an earlier one.
        state->current_field = nullptr;
        EXPECT_FALSE(parse(line));
        // The messages hold signs such as ° and Ω as single bytes, so the expected texts are
        // converted before the comparison.
        EXPECT_EQ(state->messages.line(1), cp437(c.line1));
        EXPECT_EQ(state->messages.line(2), cp437(c.line2));
        EXPECT_EQ(state->messages.line(3), cp437(c.line3));
        EXPECT_EQ(state->current_field, &line);
    }
}

// Limits that only some boards reach: the resolution r and the validity of the full model.
TEST_F(TlineTest, RefusedOnFineOrCoarseBoards) {
    struct Case {
        const char* description;
        double r_mm;
        const char* r_text;
        const char* line1;
        const char* line2;
        const char* line3;
    };
    // In the last case r is made tiny so that the refusal for a narrow strip does not come first
    // and the range check of the full model is reached.
    const Case cases[] = {
        {"tline 150Ω 90°", 0.5, "0.5", "Impedance too big", "tline too narrow", "(<0.5mm)"},
        {"qline 150Ω 90°", 0.5, "0.5", "Impedance too big", "qline too narrow", "(<0.5mm)"},
        {"tline 350Ω 90° !", 1e-6, "0.000001", "Impedance out of", " range for", "tline! model"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        LineBoard board_values;
        // The number and its text are set together: the width is checked against r, and the text
        // appears in the message, as in "(<0.5mm)".
        board_values.r = c.r_mm;
        board_values.r_text = c.r_text;
        set_board(board_values);
        PartEntry& line = row(0, c.description);
        EXPECT_FALSE(parse(line));
        EXPECT_EQ(state->messages.line(1), c.line1);
        EXPECT_EQ(state->messages.line(2), c.line2);
        EXPECT_EQ(state->messages.line(3), c.line3);
        EXPECT_EQ(state->current_field, &line);
    }
}

// A refusal of the full model stops the parse, even though a missing third number follows.
TEST_F(TlineTest, FullModelRefusalStopsTheParse) {
    // If the parse went on after the refusal, the search for a third number would find none and
    // clear the messages, as MissingThirdNumberLeavesNoMessage shows, and the reason for the
    // refusal would be lost.
    LineBoard board_values;
    board_values.type = BoardType::stripline;
    board_values.mt = 0.7;  // thicker than h = 0.635
    set_board(board_values);
    PartEntry& line = row(0, "tline 50Ω 90° !");
    EXPECT_FALSE(parse(line));
    EXPECT_EQ(state->messages.line(1), "Metal thickness");
    EXPECT_EQ(state->messages.line(2), "must be less");
    EXPECT_EQ(state->messages.line(3), "than h");
    EXPECT_EQ(state->current_field, &line);
}

// A tiny impedance drawn with Manhattan sizes escapes the width checks; its synthesised strip
// is so wide that the full model's impedance underflows, which is out of the model's range.
TEST_F(TlineTest, FullModelOfAnAstronomicallyWideStripIsRefused) {
    LineBoard board_values;
    board_values.mt = 0.005;
    set_board(board_values);
    // The final M is what lets the row get this far: without it even a 1 Ω line is refused as too
    // wide. That leaves the range check of the full model to stop it.
    PartEntry& line = row(0, "t 1aΩ 4° ! M");
    EXPECT_FALSE(parse(line));
    EXPECT_EQ(state->messages.line(1), "Impedance out of");
    EXPECT_EQ(state->messages.line(2), " range for");
    EXPECT_EQ(state->messages.line(3), "tline! model");
}

// A row with no third number clears what the search for it reported, and stale lines too.
TEST_F(TlineTest, MissingThirdNumberLeavesNoMessage) {
    for (const char* description : {"tline 50Ω 90°", "qline 50Ω 90°"}) {
        SCOPED_TRACE(description);
        PartEntry& line = row(0, description);
        state->messages.set(1, "stale");
        state->messages.set(3, "stale");
        state->error_flag = false;
        // The parse function is called straight from the kind table, so the cleared flag and
        // messages are its own work and not that of a test helper.
        state->part_kinds.find(line.kind)->parse(*state, line);
        EXPECT_FALSE(state->error_flag);
        EXPECT_TRUE(state->messages.all_empty());
        EXPECT_EQ(line.model.alpha_c, 0.0);
        EXPECT_EQ(line.model.alpha_d, 0.0);
    }
}

// A reparse starts from a lossless, non-electrical line.
TEST_F(TlineTest, ParseClearsLossesFirst) {
    PartEntry& line = row(0, "tline 50Ω 90°");
    // Nonzero losses and a raised electrical flag stand in for an earlier parse of the row with
    // other text; a field that the new parse left alone would show up below.
    line.model.alpha_c = 1.0;
    line.model.alpha_d = 1.0;
    line.model.alpha_c_odd = 1.0;
    line.model.alpha_d_odd = 1.0;
    line.electrical = true;
    ASSERT_TRUE(parse(line));
    EXPECT_EQ(line.model.alpha_c, 0.0);
    EXPECT_EQ(line.model.alpha_d, 0.0);
    EXPECT_EQ(line.model.alpha_c_odd, 0.0);
    EXPECT_EQ(line.model.alpha_d_odd, 0.0);
    EXPECT_FALSE(line.electrical);
}

// Parts drawn with the artificial sizes keep their electrical values.
TEST_F(TlineTest, ManhattanSizes) {
    struct Case {
        const char* description;
        BoardType type;
        bool swept;
    };
    // The artificial size is 25.4/20 = 1.27 mm wide and 25.4/10 = 2.54 mm long. A "?" in a tline,
    // a final M or a manhattan board brings it on. A "?" in the length correction changes the
    // drawing too, but registers no sweep.
    const Case cases[] = {
        {"tline ?Ω 90°", BoardType::microstrip, true},       {"tline 50Ω 90?°", BoardType::microstrip, true},
        {"tline 50Ω 90° ?mm", BoardType::microstrip, false}, {"tline 50Ω 90° M", BoardType::microstrip, false},
        {"tline 50Ω 90° 1mm", BoardType::manhattan, false},  {"qline 50Ω 90° 100Q", BoardType::manhattan, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        LineBoard board_values;
        board_values.type = c.type;
        set_board(board_values);
        // The slot is used again for the next row, so a registration left by the previous case
        // must go before a new "?" is read.
        clear_sweep(*state);
        const PartEntry& line = parsed(0, c.description);
        EXPECT_DOUBLE_EQ(line.model.width, 25.4 / 20.0);
        EXPECT_DOUBLE_EQ(line.model.length, 25.4 / 10.0);
        EXPECT_DOUBLE_EQ(line.model.wavelengths, 0.25);
        // The electrical length is kept apart from the drawn one, so the artificial size does not
        // reach the matrix.
        EXPECT_NE(line.model.line_length, line.model.length);
        EXPECT_EQ(line.swept, c.swept);
        EXPECT_EQ(state->sweep_parameter.active, c.swept);
    }
}

TEST_F(TlineTest, SweptQuantitiesAndTheirFactors) {
    const double width = synth_width(*state, 50.0);
    const double root_eeff = std::sqrt(eeff_simple(state->board, width));
    struct Case {
        const char* description;
        char quantity;
        char prefix;
        char unit;
        double first_factor;  // NaN: not set
    };
    const double unset = std::nan("");
    const Case cases[] = {
        {"tline ?Ω 90°", 'z', ' ', '\xEA', unset},
        {"tline ?kΩ 90°", 'z', 'k', '\xEA', unset},
        {"tline ?S 90°", 'z', ' ', 'S', unset},
        {"tline 50Ω ?°", 'l', ' ', '\xF8', unset},
        {"tline 50Ω ?mm", 'l', 'm', 'm', root_eeff / 60.0},
        {"tline 50Ω ?h", 'l', ' ', 'h', root_eeff * 0.635 / 60.0},
        {"qline 50Ω 5?mm", 'l', 'm', 'm', root_eeff / 60.0},
        {"qline 50Ω 90° ?Q", 'Q', ' ', 'Q', unset},
        {"qline 50Ω 90° ?q c", 'Q', ' ', 'Q', unset},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        clear_sweep(*state);
        set_sweep_factors(*state, unset, unset);
        PartEntry& line = parsed(0, c.description);
        const SweepParameter& sweep = state->sweep_parameter;
        EXPECT_TRUE(sweep.active);
        EXPECT_EQ(sweep.owner, &line);
        EXPECT_EQ(sweep.quantity, c.quantity);
        EXPECT_EQ(sweep.prefix, c.prefix);
        EXPECT_EQ(sweep.unit, c.unit);
        if (std::isnan(c.first_factor)) {
            EXPECT_TRUE(std::isnan(sweep.first_factor));
        } else {
            EXPECT_DOUBLE_EQ(sweep.first_factor, c.first_factor);
            EXPECT_EQ(sweep.second_factor, 0.0);
        }
    }
}

// A bare "?" impedance is 1 Ω until the sweep sets it; the sweep drives the matrix.
TEST_F(TlineTest, SweptImpedanceIsOneOhmUntilSwept) {
    PartEntry& line = parsed(0, "tline ?Ω 90°");
    // A typed 1 Ω is refused as too wide, but the same value standing in for a "?" is accepted, so
    // that the sweep has a parsed row to write to.
    EXPECT_DOUBLE_EQ(line.model.z_even, 1.0);
    apply_sweep_value(*state, 50.0);
    const std::array<Complex, 4> s = matrix_at(line, fd());
    EXPECT_LT(c_magnitude(s[0]), 1e-12);
}

// The reference width already holds the correction a: it is added once, as to any other width.
TEST_F(TlineTest, SweptQlineWidthHoldsTheArtworkCorrectionOnce) {
    LineBoard board_values;
    board_values.a = 0.02;
    set_board(board_values);
    const PartEntry& swept = parsed(0, "qline ?Ω 90°");
    EXPECT_DOUBLE_EQ(swept.model.width, state->derived.ref_width_mm);
    // A swept qline is drawn at the reference width, not at the artificial size of a swept tline.
    // Here that is the width for 50 Ω plus 0.02 mm; adding the correction again would make it 0.04
    // mm, and the typed 50 Ω row would no longer match.
    EXPECT_DOUBLE_EQ(swept.model.width, synth_width(*state, 50.0) + 0.02);
    const PartEntry& typed = parsed(1, "qline 50Ω 90°");
    EXPECT_DOUBLE_EQ(typed.model.width, swept.model.width);
}

using QlineTest = LineModelTest;

// On a matched line |S21| = exp(−αl): the loss grows with the frequency ratio for a dielectric
// Q and with its square root for a conductor Q ("c").
TEST_F(QlineTest, QualityFactorLoss) {
    struct Case {
        const char* description;
        double ratio;
        bool conductor;
        double growth;  // of αl over its value at fd
    };
    // For 100Q and a quarter wave, αl is π/400 ≈ 0.00785 at fd. At 4 · fd a dielectric Q gives
    // 0.0314 and |S21| ≈ 0.969, while a conductor Q gives 0.0157 and |S21| ≈ 0.984. The "c" is
    // taken in either case, but "(c)" in brackets leaves the Q a dielectric one.
    const Case cases[] = {
        {"qline 50Ω 90° 100Q", 1.0, false, 1.0},  {"qline 50Ω 90° 100Q", 4.0, false, 4.0},
        {"qline 50Ω 90° 100Q c", 1.0, true, 1.0}, {"qline 50Ω 90° 100Q c", 4.0, true, 2.0},
        {"qline 50Ω 90° 100qC", 9.0, true, 3.0},  {"q 50Ω 90° 100Q (c)", 4.0, false, 4.0},
        {"q 50Ω 3mm 0.1kQ c", 4.0, true, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        PartEntry& line = parsed(0, c.description);
        const PartModel& model = line.model;
        const double alpha = pi * model.wavelengths / (100.0 * model.line_length);
        EXPECT_DOUBLE_EQ(c.conductor ? model.alpha_c : model.alpha_d, alpha);
        EXPECT_EQ(c.conductor ? model.alpha_d : model.alpha_c, 0.0);
        // line_length cancels out of α · l, so the same expression serves the row whose length is
        // typed in millimetres.
        const double alpha_l_at_fd = pi * model.wavelengths / 100.0;  // π/400 for a quarter wave
        const std::array<Complex, 4> s = matrix_at(line, c.ratio * fd());
        EXPECT_NEAR(c_magnitude(s[1]), std::exp(-c.growth * alpha_l_at_fd), 1e-12);
        EXPECT_LT(c_magnitude(s[0]), 1e-12);
    }
    const PartEntry& quarter = parsed(0, "qline 50Ω 90° 100Q");
    EXPECT_DOUBLE_EQ(quarter.model.alpha_d * quarter.model.line_length, pi / 400.0);
}

// Huge losses are limited to 80 Np before sinh and cosh overflow into a NaN matrix.
TEST_F(QlineTest, LossIsLimitedTo80Nepers) {
    struct Case {
        const char* description;
        double ratio;
        double log_magnitude_s21;
        double tolerance;
    };
    // 0.001Q on a quarter wave asks for αl = π · 0.25/0.001 ≈ 785, and cosh overflows a double
    // above about 710; limited to 80, the logarithm of |S21| is −80. A Q of −100 is a gain of
    // π/400, far inside the limit, and must come through unchanged.
    const Case cases[] = {
        {"qline 50Ω 90° 0.001Q", 1.0, -80.0, 1e-9},
        {"q 50Ω 90° 0.00001Q c", 1.0, -80.0, 1e-9},
        {"q 50Ω 90° -100Q", 1.0, pi / 400.0, 1e-9},
        {"tline 50Ω 90° !", 1e9, -80.0, 1.0},  // slightly mismatched, so not exactly e^−80
    };
    set_board(lossy_board());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        PartEntry& line = parsed(0, c.description);
        const std::array<Complex, 4> s = matrix_at(line, c.ratio * fd());
        EXPECT_NEAR(std::log(c_magnitude(s[1])), c.log_magnitude_s21, c.tolerance);
    }
}

// Whatever the loss or the frequency, the matrix holds numbers.
TEST_F(QlineTest, MatrixStaysFinite) {
    struct Case {
        const char* description;
        double ratio;
    };
    // The negative Q asks for αl ≈ −785, so the growing exponent is tried as well as the falling
    // one, and the ratios go up to 1e12 · fd.
    const Case cases[] = {
        {"q 50Ω 90° 0.00001Q c", 1.0}, {"q 50Ω 90° -0.001Q", 1.0}, {"q 50Ω 900° 0.001Q", 1e12},
        {"tline 50Ω 90° !", 1e12},     {"tline 20Ω 10mm !", 1e6},
    };
    set_board(lossy_board());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        PartEntry& line = parsed(0, c.description);
        for (const Complex& value : matrix_at(line, c.ratio * fd())) {
            EXPECT_TRUE(std::isfinite(value.re) && std::isfinite(value.im));
        }
    }
}

// At f = 0 every line is a plain through connection, whatever its impedance and loss.
TEST_F(QlineTest, AtZeroFrequencyEveryLineIsAThrough) {
    set_board(lossy_board());
    for (const char* description : {"tline 50Ω 90°", "tline 75Ω 45° !", "qline 30Ω 90° 50Q c", "qline 20Ω 2mm 5Q"}) {
        SCOPED_TRACE(description);
        PartEntry& line = parsed(0, description);
        // At zero frequency the phase and both kinds of loss are zero. A line without electrical
        // length cannot show its impedance, so even the 20 Ω row reflects nothing.
        const std::array<Complex, 4> s = matrix_at(line, 0.0);
        EXPECT_LT(distance(s[1], Complex{1.0, 0.0}), 1e-14);
        EXPECT_LT(distance(s[2], Complex{1.0, 0.0}), 1e-14);
        EXPECT_LT(c_magnitude(s[0]), 1e-15);
        EXPECT_LT(c_magnitude(s[3]), 1e-15);
    }
}

// The line formulas checked against the ABCD form of a lossless line of 60° at 2·zd.
TEST_F(QlineTest, MismatchedLineMatchesTheTextbookMatrix) {
    PartEntry& line = parsed(0, "tline 100Ω 60°");
    const std::array<Complex, 4> s = matrix_at(line, fd());
    // S11 = j(z − 1/z)·sin θ / (2 cos θ + j(z + 1/z) sin θ) with z = 2, θ = 60°.
    const double theta = pi / 3.0;
    // With z = 2 the factors are z − 1/z = 1.5 and z + 1/z = 2.5. The denominator is 1 + j2.165,
    // of magnitude 2.385, so |S11| = 1.299/2.385 ≈ 0.545 and |S21| = 2/2.385 ≈ 0.839, and their
    // squares, 0.297 and 0.703, add up to 1.
    const Complex denominator{2.0 * std::cos(theta), 2.5 * std::sin(theta)};
    Complex inverse;
    c_reciprocal(inverse, denominator);
    Complex s11;
    c_multiply(s11, Complex{0.0, 1.5 * std::sin(theta)}, inverse);
    Complex s21;
    c_scale(s21, 2.0, inverse);
    EXPECT_LT(distance(s[0], s11), 1e-12);
    EXPECT_LT(distance(s[1], s21), 1e-12);
    EXPECT_NEAR(c_magnitude(s[0]) * c_magnitude(s[0]) + c_magnitude(s[1]) * c_magnitude(s[1]), 1.0, 1e-12);
}

TEST_F(QlineTest, LineKindsAreInTheTable) {
    PartKindTable table;
    add_line_kinds(table);
    // The two assertions end the test before a null pointer could be followed below. A letter that
    // is not in the table gives null, as c does here.
    ASSERT_NE(table.find('t'), nullptr);
    ASSERT_NE(table.find('q'), nullptr);
    EXPECT_EQ(table.find('t')->evaluate, &eval_line);
    EXPECT_EQ(table.find('q')->evaluate, &eval_qline);
    EXPECT_EQ(table.find('c'), nullptr);
}

}  // namespace
}  // namespace quib::test
