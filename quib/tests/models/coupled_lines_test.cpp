// clines rows: symmetry, the ideal quarter-wave coupler, full model, sweeps, refusals.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <string>

#include "core/model_constants.h"
#include "core/program_state.h"
#include "core/sweep_registry.h"
#include "models/coupled_lines.h"
#include "tests/models/line_model_fixture.h"

namespace quib::test {
namespace {

using Matrix = std::array<std::array<std::complex<double>, 4>, 4>;

LineBoard stripline_board() {
    LineBoard board;
    board.type = BoardType::stripline;
    board.er = 2.2;
    board.h = 1.5;
    return board;
}

class ClinesTest : public LineModelTest {
protected:
    ClinesTest() { add_coupled_line_kinds(state->part_kinds); }

    // The part matrix at the frequency as S[i][j], i the leaving and j the incident port (from
    // 0), read from the cells in list order S11, S21, S31, S41, S12, …
    Matrix s_at(PartEntry& entry, double frequency) {
        state->sweep.frequency = frequency;
        state->part_kinds.find(entry.kind)->evaluate(*state, entry);
        Matrix s{};
        const SEntry* cell = entry.part_matrix;
        for (std::size_t j = 0; j < 4; ++j) {
            for (std::size_t i = 0; i < 4; ++i) {
                if (cell == nullptr || cell->value == nullptr) {
                    ADD_FAILURE() << "part matrix has fewer than 16 valued cells";
                    return s;
                }
                s[i][j] = {cell->value->re, cell->value->im};
                cell = cell->next;
            }
        }
        EXPECT_EQ(cell, nullptr) << "part matrix has more than 16 cells";
        return s;
    }

    std::string messages() const {
        return std::string(state->messages.line(1)) + " / " + std::string(state->messages.line(2)) + " / " +
               std::string(state->messages.line(3));
    }
};

// A pair of equal strips is symmetric end to end and line to line, and reciprocal.
void expect_symmetric_pair(const Matrix& s, double tolerance) {
    for (std::size_t i = 0; i < 4; ++i) {
        for (std::size_t j = 0; j < 4; ++j) {
            EXPECT_LT(std::abs(s[i][j] - s[j][i]), tolerance) << "S" << i + 1 << j + 1;
            // Ports 1 ↔ 3 and 2 ↔ 4 change lines; 1 ↔ 2 and 3 ↔ 4 change ends.
            EXPECT_LT(std::abs(s[i][j] - s[i ^ 2][j ^ 2]), tolerance) << "S" << i + 1 << j + 1;
            EXPECT_LT(std::abs(s[i][j] - s[i ^ 1][j ^ 1]), tolerance) << "S" << i + 1 << j + 1;
        }
    }
}

// With Ze·Zo = zd² the quarter-wave pair is the ideal directional coupler: matched, isolated,
// coupling (Ze − Zo)/(Ze + Zo) to port 3 and the rest to port 2, 90° behind it.
TEST_F(ClinesTest, MatchedQuarterWavePairIsAnIdealCoupler) {
    set_board(stripline_board());
    PartEntry& pair = parsed(0, "clines 70Ω 90°");
    const double ze = 70.0;
    const double zo = 2500.0 / 70.0;
    EXPECT_EQ(pair.ports, 4);
    EXPECT_DOUBLE_EQ(pair.model.z_even, ze);
    EXPECT_DOUBLE_EQ(pair.model.z_odd, zo);
    EXPECT_DOUBLE_EQ(pair.model.wavelengths, 0.25);
    EXPECT_DOUBLE_EQ(pair.model.wavelengths_odd, 0.25);
    const Matrix s = s_at(pair, fd());
    const double coupling = (ze - zo) / (ze + zo);
    EXPECT_LT(std::abs(s[0][0]), 1e-12);
    EXPECT_LT(std::abs(s[3][0]), 1e-12);
    EXPECT_NEAR(std::abs(s[2][0]), coupling, 1e-12);
    EXPECT_NEAR(std::norm(s[1][0]) + std::norm(s[2][0]), 1.0, 1e-12);
    // The program's π is short by 6e-10, so the phases are off by that much.
    EXPECT_LT(std::abs(s[1][0] - std::complex<double>(0.0, -std::sqrt(1.0 - coupling * coupling))), 1e-9);
    EXPECT_LT(std::abs(s[2][0] - coupling), 1e-9);
    expect_symmetric_pair(s, 1e-15);
}

// 70 and 36 Ω multiply to 2520, not 2500: the same coupler, but only to about 4e-3.
TEST_F(ClinesTest, TypedPairSlightlyOffMatchIsACouplerToAFewThousandths) {
    set_board(stripline_board());
    PartEntry& pair = parsed(0, "clines 70Ω 36Ω 90°");
    const Matrix s = s_at(pair, fd());
    const double coupling = (70.0 - 36.0) / (70.0 + 36.0);
    EXPECT_LT(std::abs(s[0][0]), 4e-3);
    EXPECT_LT(std::abs(s[3][0]), 4e-3);
    EXPECT_GT(std::abs(s[0][0]) + std::abs(s[3][0]), 1e-4);
    EXPECT_NEAR(std::abs(s[2][0]), coupling, 4e-3);
    EXPECT_NEAR(std::norm(s[1][0]) + std::norm(s[2][0]), 1.0, 4e-3);
    // Lossless: every column carries all the power.
    for (std::size_t j = 0; j < 4; ++j) {
        double power = 0.0;
        for (std::size_t i = 0; i < 4; ++i) {
            power += std::norm(s[i][j]);
        }
        EXPECT_NEAR(power, 1.0, 1e-12) << "column " << j + 1;
    }
}

TEST_F(ClinesTest, TheLargerImpedanceIsTheEvenOneWhicheverComesFirst) {
    for (const LineBoard& board : {LineBoard{}, stripline_board()}) {
        set_board(board);
        PartEntry& typed = parsed(0, "clines 70Ω 36Ω 90°");
        PartEntry& turned = parsed(1, "clines 36Ω 70Ω 90°");
        EXPECT_EQ(turned.model.z_even, 70.0);
        EXPECT_EQ(turned.model.z_odd, 36.0);
        EXPECT_EQ(turned.model.width, typed.model.width);
        EXPECT_EQ(turned.model.pitch, typed.model.pitch);
        EXPECT_EQ(turned.model.length, typed.model.length);
        const Matrix a = s_at(typed, 1.3 * fd());
        const Matrix b = s_at(turned, 1.3 * fd());
        for (std::size_t i = 0; i < 4; ++i) {
            for (std::size_t j = 0; j < 4; ++j) {
                EXPECT_EQ(a[i][j], b[i][j]);
            }
        }
    }
}

// On microstrip the two modes travel at different speeds; a length in degrees is taken in the
// mean permittivity 4·εe·εo/(√εe + √εo)², so that the harmonic mean of the two electrical
// lengths is the length asked for.
TEST_F(ClinesTest, DegreesOnMicrostripAreTakenInTheMeanOfTheModes) {
    PartEntry& pair = parsed(0, "clines 70Ω 36Ω 90°");
    const PartModel& m = pair.model;
    EXPECT_GT(m.wavelengths, m.wavelengths_odd);
    EXPECT_NEAR(1.0 / m.wavelengths + 1.0 / m.wavelengths_odd, 8.0, 1e-12);
    EXPECT_DOUBLE_EQ(m.line_length, m.length);
    EXPECT_GT(m.pitch, m.width);
    EXPECT_FALSE(pair.electrical);
    EXPECT_EQ(m.alpha_c + m.alpha_d + m.alpha_c_odd + m.alpha_d_odd, 0.0);
}

// The correction is the number after the length: third when one impedance is given, fourth
// with two. It lengthens the drawing only.
TEST_F(ClinesTest, LengthFormsAndCorrections) {
    struct Case {
        const char* description;
        double line_length;  // 0: a quarter wave in the mean permittivity
        double correction;
    };
    PartEntry& quarter = parsed(0, "clines 70Ω 36Ω 90°");
    const double quarter_length = quarter.model.length;
    const double quarter_wavelengths = quarter.model.wavelengths;
    const double h = 0.635;
    const Case cases[] = {
        {"clines 60Ω 5mm", 5.0, 0.0},  {"clines 60Ω 5mm 1mm", 5.0, 1.0},  {"clines 70Ω 36Ω 2h", 2.0 * h, 0.0},
        {"cl 70Ω 36Ω 5mm 1h", 5.0, h}, {"cl 70Ω 36Ω 90° .5mm", 0.0, 0.5}, {"cl 70Ω 36Ω 90° 90°", 0.0, quarter_length},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        PartEntry& pair = parsed(1, c.description);
        const PartModel& m = pair.model;
        const double line_length = c.line_length == 0.0 ? quarter_length : c.line_length;
        EXPECT_NEAR(m.line_length, line_length, 1e-12);
        EXPECT_NEAR(m.length, line_length + c.correction, 1e-12);
        if (c.line_length == 0.0) {
            EXPECT_DOUBLE_EQ(m.wavelengths, quarter_wavelengths);
        }
    }
    EXPECT_NEAR(parsed(1, "clines 60Ω 5mm").model.z_odd, 2500.0 / 60.0, 1e-12);
}

TEST_F(ClinesTest, RefusalsNameTheirReason) {
    struct Case {
        const char* description;
        BoardType board;
        const char* lines;
    };
    const Case cases[] = {
        {"clines 5mm 60Ω", BoardType::microstrip, "Both cline even / & odd impedances / not found or zero"},
        {"clines 50Ω 49Ω 90°", BoardType::microstrip, "cline even & odd / impedances are / too close"},
        {"clines 70Ω", BoardType::microstrip, " / Number is missing / "},
        {"clines 70Ω 36Ω", BoardType::microstrip, "Missing cline / length. Supply / length in mm or °"},
        {"clines 70Ω 36Ω 90q", BoardType::microstrip, "Missing clines / unit. Use y, z / S, Ω, mm, h or °"},
        {"clines -70Ω 36Ω 90°", BoardType::microstrip, "cline / impedances must / be positive"},
        {"clines 0S 36Ω 90°", BoardType::stripline, "Impedance / too large / "},
        {"clines ?Ω 90° !", BoardType::microstrip, "Combined / ? and ! / disallowed"},
        {"cl 70Ω 36Ω 90° 1q", BoardType::microstrip, "Improper units / used in length /  correction   "},
        {"cl 70Ω 36Ω 90° -9mm", BoardType::microstrip, "Negative / cline length / "},
        {"clines 70Ω 36Ω -90°", BoardType::manhattan, "Negative / cline length / "},
        {"clines 40Ω 1Ω 90°", BoardType::microstrip, "cline impedances / can't be realized / in microstrip"},
        {"clines ?Ω 36Ω 90°", BoardType::microstrip, "Add or alter / best-guess / values"},
        {"clines 5kΩ 4kΩ 90°", BoardType::microstrip, "Impedance / too large / "},
        {"clines 5Ω 4Ω 90°", BoardType::stripline, "Impedance / too small / "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        LineBoard board = c.board == BoardType::stripline ? stripline_board() : LineBoard{};
        board.type = c.board;
        set_board(board);
        clear_sweep(*state);
        PartEntry& pair = row(2, c.description);
        EXPECT_FALSE(parse(pair));
        EXPECT_EQ(messages(), cp437(c.lines));
        EXPECT_EQ(state->current_field, &pair);
    }
}

TEST_F(ClinesTest, ResolutionLimitsTheGapAndTheStripWidth) {
    struct Case {
        const char* description;
        double r;
        const char* r_text;
        const char* lines;
    };
    // 70/36 Ω: strips 0.53 mm wide, 0.15 mm apart; 120/96 Ω: 0.067 mm wide, 0.74 mm apart.
    const Case cases[] = {
        {"clines 70Ω 36Ω 90°", 0.2, "0.2", "clines spacing is / <0.2mm / Ωe/Ωo is too big"},
        {"clines 120Ω 96Ω 90°", 0.1, "0.1", "Even impedance is / too large. Width / <0.1mm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        LineBoard board;
        board.r = c.r;
        board.r_text = c.r_text;
        set_board(board);
        PartEntry& pair = row(0, c.description);
        EXPECT_FALSE(parse(pair));
        EXPECT_EQ(messages(), cp437(c.lines));

        board.type = BoardType::manhattan;
        set_board(board);
        parsed(0, c.description);
    }
}

// Drawn with the Manhattan sizes, a pair is 0.05·s wide with a pitch and length of 0.1·s: on
// a Manhattan board, after a final M, and whenever a value is swept.
TEST_F(ClinesTest, ManhattanSizes) {
    struct Case {
        BoardType board;
        const char* description;
    };
    const Case cases[] = {
        {BoardType::manhattan, "clines 70Ω 36Ω 90°"},
        {BoardType::microstrip, "clines 70Ω 36Ω 90° M"},
        {BoardType::microstrip, "clines 70?Ω 36Ω 90°"},
        {BoardType::stripline, "clines 70Ω 36Ω ?°"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        LineBoard board = stripline_board();
        board.type = c.board;
        set_board(board);
        clear_sweep(*state);
        const PartModel& m = parsed(0, c.description).model;
        EXPECT_DOUBLE_EQ(m.width, 0.05 * 25.4);
        EXPECT_DOUBLE_EQ(m.pitch, 0.1 * 25.4);
        EXPECT_DOUBLE_EQ(m.length, 0.1 * 25.4);
        EXPECT_GT(m.line_length, 0.0);
    }
}

// The full model analyses the synthesised pair with the board's metal and dielectric: the
// matrix stays that of a symmetric pair, every column loses power, and on microstrip the modes
// disperse, so the pair is no longer a quarter wave at 2·fd in both modes alike.
TEST_F(ClinesTest, FullModelPairIsLossyAndStaysSymmetric) {
    for (const BoardType type : {BoardType::microstrip, BoardType::stripline}) {
        SCOPED_TRACE(type == BoardType::microstrip ? "microstrip" : "stripline");
        LineBoard board = type == BoardType::stripline ? stripline_board() : LineBoard{};
        board.mt = 0.005;
        board.lt = 0.001;
        board.sr = 1.0;
        set_board(board);
        PartEntry& pair = parsed(0, "clines 70Ω 36Ω 90° !");
        EXPECT_TRUE(pair.electrical);
        EXPECT_NE(pair.model.z_even, 70.0);
        EXPECT_GT(pair.model.alpha_c, 0.0);
        EXPECT_GT(pair.model.alpha_d_odd, 0.0);
        for (const double f : {0.5 * fd(), fd(), 2.0 * fd()}) {
            const Matrix s = s_at(pair, f);
            expect_symmetric_pair(s, 1e-15);
            for (std::size_t j = 0; j < 4; ++j) {
                double power = 0.0;
                for (std::size_t i = 0; i < 4; ++i) {
                    power += std::norm(s[i][j]);
                }
                EXPECT_LT(power, 1.0) << "column " << j + 1 << " at " << f;
                EXPECT_GT(power, 0.9) << "column " << j + 1 << " at " << f;
            }
        }
        if (type == BoardType::microstrip) {
            EXPECT_NE(pair.model.z_even, pair.model.z_static);
            EXPECT_GT(pair.model.wavelengths, std::sqrt(pair.model.eeff) * pair.model.line_length / 60.0);
        }
    }
}

class ClinesSweepTest : public ClinesTest {
protected:
    ClinesSweepTest() { set_board(stripline_board()); }

    PartEntry& swept(std::string_view description) {
        clear_sweep(*state);
        PartEntry& pair = parsed(0, description);
        EXPECT_TRUE(pair.swept);
        EXPECT_EQ(state->sweep_parameter.owner, &pair);
        return pair;
    }
};

// Which impedance a swept value stands for follows it through the ordering: read first or
// second, with the other derived (1, 2) or typed (3, 4).
TEST_F(ClinesSweepTest, SweptImpedanceKeepsItsRoleThroughTheOrdering) {
    struct Case {
        const char* description;
        int index;
        double x;
        double z_even;
        double z_odd;
    };
    const Case cases[] = {
        {"clines ?Ω 90°", 2, 40.0, 62.5, 40.0},  // 1 Ω read first becomes the odd one
        {"clines 100?Ω 90°", 1, 60.0, 60.0, 2500.0 / 60.0},
        {"clines 70?Ω 36Ω 90°", 3, 80.0, 80.0, 36.0},
        {"clines 36Ω 70?Ω 90°", 3, 80.0, 80.0, 36.0},
        {"clines 70Ω 30?Ω 90°", 4, 40.0, 70.0, 40.0},
        {"clines ?S 90°", 2, 0.02, 50.0, 50.0},
        {"clines 2?z 90°", 1, 1.5, 75.0, 2500.0 / 75.0},
        {"clines 2?y 90°", 2, 4.0, 200.0, 12.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        PartEntry& pair = swept(c.description);
        EXPECT_EQ(state->sweep_parameter.quantity, 'z');
        EXPECT_EQ(state->sweep_parameter.quantity_index, c.index);
        apply_sweep_value(*state, c.x);
        EXPECT_NEAR(pair.model.z_even, c.z_even, 1e-12);
        EXPECT_NEAR(pair.model.z_odd, c.z_odd, 1e-12);
    }
}

// A swept value of 0 is applied as 1e-37; the derived partner would then pass the program's
// infinity, and takes its root instead.
TEST_F(ClinesSweepTest, ZeroImpedanceLeavesAFinitePartner) {
    PartEntry& pair = swept("clines 100?Ω 90°");
    apply_sweep_value(*state, 0.0);
    EXPECT_EQ(pair.model.z_even, 1e-37);
    EXPECT_EQ(pair.model.z_odd, std::sqrt(1e37));
    apply_sweep_value(*state, 1.1e-17);
    EXPECT_NEAR(pair.model.z_odd / (2500.0 / 1.1e-17), 1.0, 1e-15);
    const Matrix s = s_at(pair, fd());
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(std::isfinite(std::abs(s[i][0]))) << "S" << i + 1 << "1";
    }
}

// A swept length reaches both modes through their own factors, and a value equal to a typed
// length gives exactly what the typed length gives.
TEST_F(ClinesSweepTest, SweptLengthMatchesTheTypedLengthInBothModes) {
    struct Case {
        const char* swept;
        const char* typed;
        double x;
    };
    const Case cases[] = {
        {"clines 70Ω 36Ω ?°", "clines 70Ω 36Ω 60°", 60.0},
        {"clines 70Ω 36Ω ?mm", "clines 70Ω 36Ω 7mm", 7.0},
        {"clines 70Ω 36Ω ?h", "clines 70Ω 36Ω 3h", 3.0},
    };
    set_board(LineBoard{});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.swept);
        const PartModel typed = parsed(1, c.typed).model;
        PartEntry& pair = swept(c.swept);
        EXPECT_EQ(state->sweep_parameter.quantity, 'l');
        apply_sweep_value(*state, c.x);
        EXPECT_NEAR(pair.model.wavelengths / typed.wavelengths, 1.0, 1e-14);
        EXPECT_NEAR(pair.model.wavelengths_odd / typed.wavelengths_odd, 1.0, 1e-14);
    }
}

}  // namespace
}  // namespace quib::test
