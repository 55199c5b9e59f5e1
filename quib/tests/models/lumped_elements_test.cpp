// Lumped elements: terms combined, drawn sizes, refusals, swept rows, their series matrices.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <string>

#include "core/model_constants.h"
#include "core/program_state.h"
#include "core/sweep_registry.h"
#include "models/lumped_scan.h"
#include "tests/models/part_model_fixture.h"

namespace quib::test {
namespace {

using model_constant::near_one;
using model_constant::pi;

// ω at the fixture's design frequency of 5 GHz, as the program computes it.
const double omega_fd = pi * 2.0 * 5e9;

using LumpedTest = PartModelTest;

// The normalised fields of typed rows on zd = 50: resistance, the reactive sums growing with f
// and falling as 1/f, and the form the row is held in.
TEST_F(LumpedTest, TermsCombineIntoTheNormalisedFields) {
    struct Case {
        const char* description;
        double z_even;
        double z_odd;
        double wavelengths;
        double form;
    };
    const Case cases[] = {
        {"lumped 50Ω", 1.0, 0.0, 0.0, 1.0},
        {"lumped 1,5kΩ", 30.0, 0.0, 0.0, 1.0},
        {"lumped 10Ω 2nH 1pF", 0.2, omega_fd * 2e-9 / 50.0, -1.0 / (omega_fd * 1e-12) / 50.0, 1.0},
        {"lumped 1pF", 0.0, 0.0, -1.0 / (omega_fd * 1e-12) / 50.0, 1.0},
        {"lumped 50 2pF", 1.0, 0.0, -1.0 / (omega_fd * 2e-12) / 50.0, 1.0},
        {"lumped j10Ω -j5Ω", 0.0, 0.2, -0.1, 1.0},
        {"lumped 2z", 2.0, 0.0, 0.0, 1.0},
        {"lumped 0.5y", 0.5, 0.0, 0.0, -1.0},
        {"lumped 0.02S", 1.0, 0.0, 0.0, -1.0},
        {"lumped 1pF y", 0.0, omega_fd * 1e-12 * 50.0, 0.0, -1.0},
        {"lumped 1pF z", 0.0, 0.0, -1.0 / (omega_fd * 1e-12 * 50.0), 1.0},
        {"lumped 2nH Z", 0.0, omega_fd * 2e-9 / 50.0, 0.0, 1.0},
        {"lumped 2nH Y", 0.0, 0.0, -50.0 / (omega_fd * 2e-9), -1.0},
        {"lumped 2nH S", 0.0, 0.0, -1.0 / (omega_fd * 2e-9) * 50.0, -1.0},
        // Parallel rows are held as admittances, whichever way the unit comes.
        {"lumped 50Ω ║ 2pF", 1.0, omega_fd * 2e-12 * 50.0, 0.0, -1.0},
        {"lumped 50Ω 2pF ║", 1.0, omega_fd * 2e-12 * 50.0, 0.0, -1.0},
        {"lumped 50 2pF ║", 1.0, omega_fd * 2e-12 * 50.0, 0.0, -1.0},
        {"lumped 2nH ║", 0.0, 0.0, -1.0 / (omega_fd * 2e-9) * 50.0, -1.0},
        {"lumped 100z ║", 0.01, 0.0, 0.0, -1.0},
        {"lumped j10Ω -j5Ω ║", 0.0, 10.0, -5.0, -1.0},
        // A single reactance in parallel is that reactance alone: j10 Ω is a susceptance
        // -j0.1 S that falls as 1/f, and nothing grows with f.
        {"lumped j10Ω ║", 0.0, 0.0, -5.0, -1.0},
        {"lumped 50Ω j10Ω ║", 1.0, 0.0, -5.0, -1.0},
        {"lumped -j10Ω ║", 0.0, 5.0, 0.0, -1.0},
        // A negative resistance stays just short of itself.
        {"lumped -5Ω", -0.1 * near_one, 0.0, 0.0, 1.0},
        // A fifth term is never read (it would give the resistance twice).
        {"l 1Ω j2Ω 1pF 1nH 5Ω", 0.02, 0.04 + omega_fd * 1e-9 / 50.0, -1.0 / (omega_fd * 1e-12) / 50.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        PartEntry& entry = parsed(0, c.description);
        const PartModel& model = entry.model;
        EXPECT_DOUBLE_EQ(model.z_even, c.z_even);
        EXPECT_DOUBLE_EQ(model.z_odd, c.z_odd);
        EXPECT_DOUBLE_EQ(model.wavelengths, c.wavelengths);
        EXPECT_EQ(model.lumped_form, c.form);
        EXPECT_EQ(model.pitch, 0.0);
        EXPECT_EQ(entry.ports, 2);
        EXPECT_FALSE(state->sweep_mode);
    }
}

// The m term draws the element as a line; without one it is a small box of the Manhattan width.
TEST_F(LumpedTest, DrawnSize) {
    struct Case {
        const char* description;
        double length;
        double width;
    };
    const double w = state->derived.manhattan_width_mm;
    const Case cases[] = {
        {"lumped 50Ω", 2.0 * w, w},
        {"lumped 5mm 50Ω", 5.0, 0.0},
        {"lumped 50Ω 5mm", 5.0, 0.0},
        // The m is the row's last character, where it is metres and no prefix.
        {"lumped 50Ω 5m", 5000.0, 0.0},
        {"lumped 50Ω 0mm", 2.0 * w, w},
        {"lumped 50Ω 5mm M", 2.0 * w, w},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        PartEntry& entry = parsed(0, c.description);
        EXPECT_DOUBLE_EQ(entry.model.length, c.length);
        EXPECT_DOUBLE_EQ(entry.model.width, c.width);
        EXPECT_DOUBLE_EQ(entry.model.z_even, 1.0);
    }
    LineBoard manhattan;
    manhattan.type = BoardType::manhattan;
    set_board(manhattan);
    const PartEntry& entry = parsed(0, "lumped 5mm 50Ω");
    EXPECT_DOUBLE_EQ(entry.model.length, 2.0 * state->derived.manhattan_width_mm);
}

TEST_F(LumpedTest, MalformedRowsAreRefused) {
    const char* descriptions[] = {
        "lumped 50",         // no unit, and no F or H term to give one
        "lumped 10Ω 20Ω",    // resistance twice
        "lumped 5m 50Ω",     // milli: 0.005 becomes a second plain term
        "lumped 1pF 2pF",    // capacitance twice
        "lumped 1nH 2nH",    // inductance twice
        "lumped j1Ω j2Ω",    // X+ twice
        "lumped -j1Ω -j2Ω",  // X− twice
        "lumped ?Ω ?Ω",      // a second sweep mark
        "lumped .Ω",         // no number
        "lumped 1.2.3Ω",     // no number either
        "lumped 50Ω j",      // a term without its number
        "lumped ?mm 50Ω",    // a length takes no value from the sweep mark
        "lumped 50Ω ?5mm",   // and a length is never swept
        "lumped ?",          // swept, but no unit
    };
    for (const char* description : descriptions) {
        expect_refused(description, "Error in", "lumped element", "description");
    }
}

TEST_F(LumpedTest, LengthAtOrBelowTheResolutionIsRefused) {
    for (const char* description : {"lumped 50Ω 5µm", "lumped 50Ω 10µm", "lumped 50Ω -5mm"}) {
        expect_refused(description, "lumped length", "must be in m", ">0.01mm");
    }
    EXPECT_TRUE(parse(row(0, "lumped 50Ω 11µm")));
}

TEST_F(LumpedTest, SweptRowsHoldOneSumAndNoParallel) {
    expect_refused("lumped ?Ω 2pF", "One parameter", "only for", "swept lumped");
    expect_refused("lumped ?pF j0Ω 1nH", "One parameter", "only for", "swept lumped");
    expect_refused("lumped ?Ω ║", "Parallel circuit", "not allowed for", "swept lumped");
    EXPECT_FALSE(state->sweep_parameter.active);

    PartEntry& first = parsed(0, "tline ?Ω 90°");
    first.changed = false;
    expect_refused("lumped ?Ω", "Parts list has", "multiple sweep", "parameters");
    EXPECT_TRUE(first.changed);
}

// What a swept row registers: the swept term's own type and prefix, the row's unit and the
// sum it went into; until the sweep sets it, the bare "?" stands for 1.
TEST_F(LumpedTest, SweptRowsRegisterTheirQuantity) {
    struct Case {
        const char* description;
        char quantity;
        char prefix;
        char unit;
        int index;
        std::string unit_label;
        double z_even;
    };
    const std::string ohm(1, ohm_sign);
    const Case cases[] = {
        {"lumped ?Ω", ' ', ' ', ohm_sign, 1, ohm, 1.0 / 50.0},
        {"lumped ?kΩ 5mm", ' ', 'k', ohm_sign, 1, "k" + ohm, 1000.0 / 50.0},
        {"lumped j?Ω", 'j', ' ', ohm_sign, 2, "j" + ohm, 0.0},
        {"lumped -j?Ω", 'j', ' ', ohm_sign, 3, "-j" + ohm, 0.0},
        {"lumped ?pF", 'F', 'p', ohm_sign, 3, "pF", 0.0},
        {"lumped ?nH y", 'H', 'n', 'y', 3, "nH", 0.0},
        // The zero beside it neither counts as a second sum nor lends its prefix.
        {"lumped ?pF 0kΩ", 'F', 'p', ohm_sign, 3, "pF", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        clear_sweep(*state);
        PartEntry& entry = parsed(2, c.description);
        const SweepParameter& sweep = state->sweep_parameter;
        EXPECT_TRUE(entry.swept);
        EXPECT_EQ(sweep.owner, &entry);
        EXPECT_EQ(sweep.quantity, c.quantity);
        EXPECT_EQ(sweep.prefix, c.prefix);
        EXPECT_EQ(sweep.unit, c.unit);
        EXPECT_EQ(sweep.quantity_index, c.index);
        EXPECT_EQ(sweep.unit_label, c.unit_label);
        EXPECT_DOUBLE_EQ(entry.model.z_even, c.z_even);
    }
}

TEST_F(LumpedTest, ScannerKeepsTheRowUnitAndParallelSign) {
    PartEntry& entry = row(0, "lumped 50 ║ 2pF");
    const LumpedScan scan = scan_lumped(*state, entry);
    EXPECT_FALSE(state->error_flag);
    EXPECT_TRUE(scan.parallel);
    EXPECT_EQ(scan.unit, 'S');
    EXPECT_DOUBLE_EQ(scan.plain, 0.02);
    EXPECT_DOUBLE_EQ(scan.capacitance_f, 2e-12);
    EXPECT_DOUBLE_EQ(scan.growing, omega_fd * 2e-12);
    const LumpedScan zero = scan_lumped(*state, row(1, "lumped 0pF 0nH"));
    EXPECT_EQ(zero.capacitance_f, 1e-37);
    EXPECT_EQ(zero.inductance_h, 1e-37);
}

// The matrix of a series element against the textbook two-port of an impedance z (normalised):
// S21 = 2/(2 + z), S11 = z/(2 + z), at and away from fd.
TEST_F(LumpedTest, SeriesElementsMatchTheirImpedance) {
    struct Case {
        const char* description;
        std::complex<double> (*impedance_ohm)(double omega);
    };
    const Case cases[] = {
        {"lumped 10Ω 2nH 1pF", [](double w) { return std::complex<double>(10.0, w * 2e-9 - 1.0 / (w * 1e-12)); }},
        {"lumped 50Ω ║ 2pF", [](double w) { return 1.0 / std::complex<double>(0.02, w * 2e-12); }},
        {"lumped 100Ω ║ 3nH", [](double w) { return 1.0 / std::complex<double>(0.01, -1.0 / (w * 3e-9)); }},
        {"lumped j10Ω -j5Ω ║",
         [](double w) {
             const double r = w / omega_fd;
             return 1.0 / (1.0 / std::complex<double>(0.0, 10.0 * r) + 1.0 / std::complex<double>(0.0, -5.0 / r));
         }},
        {"lumped j10Ω ║", [](double w) { return std::complex<double>(0.0, 10.0 * w / omega_fd); }},
        {"lumped -20Ω", [](double) { return std::complex<double>(-20.0 * near_one, 0.0); }},
    };
    for (const Case& c : cases) {
        PartEntry& entry = parsed(0, c.description);
        for (const double f : {0.5, 5.0, 12.0}) {
            SCOPED_TRACE(std::string(c.description) + " at " + std::to_string(f) + " GHz");
            const std::complex<double> z = c.impedance_ohm(pi * 2.0 * f * 1e9) / 50.0;
            const std::array<Complex, 4> s = matrix_at(entry, f);
            const std::complex<double> s21 = 2.0 / (2.0 + z);
            EXPECT_LT(std::abs(as_std(s[1]) - s21), 1e-12 * std::max(1.0, std::abs(s21)));
            EXPECT_LT(std::abs(as_std(s[0]) - z / (2.0 + z)), 1e-12 * std::max(1.0, std::abs(s21)));
            EXPECT_EQ(as_std(s[2]), as_std(s[1]));
            EXPECT_EQ(as_std(s[3]), as_std(s[0]));
        }
    }
}

TEST_F(LumpedTest, DirectCurrent) {
    struct Case {
        const char* description;
        double s11;
        double s21;
    };
    const Case cases[] = {
        {"lumped 50Ω", 1.0 / 3.0, 2.0 / 3.0}, {"lumped 1pF", 1.0, 0.0},  // a series capacitance blocks
        {"lumped 10Ω 1pF", 1.0, 0.0},         {"lumped 2nH", 0.0, 1.0},  // a series inductance passes
        {"lumped 2nH ║", 0.0, 1.0},                                      // an inductance in parallel shorts the element
        {"lumped 50Ω ║ 2nH", 0.0, 1.0},       {"lumped 50Ω ║ 2pF", 1.0 / 3.0, 2.0 / 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        const std::array<Complex, 4> s = matrix_at(parsed(0, c.description), 0.0);
        EXPECT_DOUBLE_EQ(s[0].re, c.s11);
        EXPECT_DOUBLE_EQ(s[1].re, c.s21);
        EXPECT_EQ(s[0].im, 0.0);
        EXPECT_EQ(s[1].im, 0.0);
    }
    // A plain 50 Ω is the same at every frequency.
    PartEntry& resistor = parsed(0, "lumped 50Ω");
    for (const double f : {0.1, 5.0, 40.0}) {
        const std::array<Complex, 4> s = matrix_at(resistor, f);
        EXPECT_DOUBLE_EQ(s[1].re, 2.0 / 3.0);
        EXPECT_DOUBLE_EQ(s[0].re, 1.0 / 3.0);
    }
}

// A 0 Ω branch in parallel shorts the element at every frequency, whatever lies beside it:
// it passes everything and reflects nothing. 0 S is no branch at all: the element is open.
TEST_F(LumpedTest, ZeroResistanceInParallelShortsTheElement) {
    struct Case {
        const char* description;
        double s21;  // exact
    };
    const Case cases[] = {
        {"lumped 0Ω ║", 1.0},       {"lumped 0Ω 1pF ║", 1.0}, {"lumped 0Ω ║ 2nH", 1.0},
        {"lumped 0z ║", 1.0},       {"lumped 0 1pF ║", 1.0},  {"lumped 0Ω j1Ω -j5Ω ║", 1.0},
        {"lumped -0mΩ ║ 1pF", 1.0}, {"lumped 0S ║", 0.0},     {"lumped 0y ║ 1pF", 0.0},
    };
    for (const Case& c : cases) {
        PartEntry& entry = parsed(0, c.description);
        for (const double f : {0.0, 0.5, 5.0, 12.0}) {
            SCOPED_TRACE(std::string(c.description) + " at " + std::to_string(f) + " GHz");
            const std::array<Complex, 4> s = matrix_at(entry, f);
            if (c.s21 == 1.0) {
                EXPECT_EQ(s[1].re, 1.0);
                EXPECT_LT(std::abs(as_std(s[1]) - 1.0), 1e-30);
                EXPECT_LT(std::abs(as_std(s[0])), 1e-30);
            } else if (f == 0.0) {
                EXPECT_EQ(s[1].re, 0.0);
                EXPECT_EQ(s[0].re, 1.0);
            }
        }
    }
}

// A negative resistance that would cancel the reference load, typed or swept, leaves the
// matrix large but finite.
TEST_F(LumpedTest, NegativeResistanceNeverCancelsTheLoad) {
    for (const double f : {0.0, 5.0}) {
        const std::array<Complex, 4> typed = matrix_at(parsed(0, "lumped -100Ω"), f);
        EXPECT_TRUE(std::isfinite(typed[1].re));
        EXPECT_GT(std::abs(typed[1].re), 1e11);
        const std::array<Complex, 4> parallel = matrix_at(parsed(0, "lumped -100Ω ║"), f);
        EXPECT_TRUE(std::isfinite(parallel[0].re));
        EXPECT_GT(std::abs(parallel[0].re), 1e11);
    }
    PartEntry& swept = parsed(1, "lumped ?Ω");
    apply_sweep_value(*state, -100.0);
    EXPECT_EQ(swept.model.z_even, -2.0 * near_one);
    const std::array<Complex, 4> s = matrix_at(swept, fd());
    EXPECT_TRUE(std::isfinite(s[1].re));
}

}  // namespace
}  // namespace quib::test
