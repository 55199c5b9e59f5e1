// The = key's lines: series and parallel parts with their inductance or capacitance.
#include "plot/impedance.h"

#include <gtest/gtest.h>

#include <string>

#include "core/cp437_signs.h"

namespace quib::test {
namespace {

// Checks the three text lines that impedance_lines makes from a reflection coefficient, a
// reference impedance and a frequency. A table pairs each input with the exact lines expected,
// padding included, and one loop compares them. The rows cover the series and parallel forms, the
// unit prefixes, and the values that are infinite or have nothing to print.
const std::string ohm(1, ohm_sign);
const std::string infinity = "\xec";

TEST(ImpedanceLines, SeriesAndParallelPartsWithTheirElement) {
    struct Case {
        const char* what;
        Complex gamma;
        double f_hz;
        // False asks for the series form (Rs, Xs), true for the parallel form (Rp, Xp) of the same
        // gamma.
        bool admittance;
        std::string line1;
        std::string line2;
        std::string line3;
    };
    // For gamma = 0.2 + 0.4j, z = (1.2 + 0.4j) / (0.8 - 0.4j) = 1 + j, so 50 Ω each in series. The
    // parallel form inverts that to y = 0.5 - 0.5j, hence 100 Ω each and twice the inductance. A
    // zero conductance or susceptance leaves only the label.
    const Case cases[] = {
        // z = 1 + j: 50 Ω of reactance at 1 GHz is 7.958 nH.
        {"inductive", {0.2, 0.4}, 1e9, false, "Rs:    50.000 " + ohm, "Xs:    50.000 " + ohm, "L :     7.958 nH"},
        {"capacitive", {0.2, -0.4}, 1e9, false, "Rs:    50.000 " + ohm, "Xs:   -50.000 " + ohm, "C :     3.183 pF"},
        {"open circuit",
         {1.0, 0.0},
         1e9,
         false,
         "Rs:         " + infinity,
         "Xs:         " + infinity,
         "L :         " + infinity},
        {"matched", {0.0, 0.0}, 1e9, false, "Rs:    50.000 " + ohm, "Xs:     0.000 " + ohm, ""},
        {"large inductance",
         {0.2, 0.4},
         1.0,
         false,
         "Rs:    50.000 " + ohm,
         "Xs:    50.000 " + ohm,
         "L :     7.958  H"},
        {"millihenries", {0.2, 0.4}, 1e3, false, "Rs:    50.000 " + ohm, "Xs:    50.000 " + ohm, "L :     7.958 mH"},
        {"microhenries", {0.2, 0.4}, 1e6, false, "Rs:    50.000 " + ohm, "Xs:    50.000 " + ohm, "L :     7.958 \xe6H"},
        {"below a nanohenry",
         {0.2, 0.4},
         1e12,
         false,
         "Rs:    50.000 " + ohm,
         "Xs:    50.000 " + ohm,
         "L :     7.958 pH"},
        {"parallel", {0.2, 0.4}, 1e9, true, "Rp:   100.000 " + ohm, "Xp:   100.000 " + ohm, "L :    15.915 nH"},
        {"parallel, no reactance", {0.5, 0.0}, 1e9, true, "Rp:   150.000 " + ohm, "Xp:", ""},
        {"parallel, lossless", {0.0, 1.0}, 1e9, true, "Rp:", "Xp:    50.000 " + ohm, "L :     7.958 nH"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto lines = impedance_lines(c.gamma, 50.0, c.f_hz, c.admittance);
        EXPECT_EQ(lines[0], c.line1);
        EXPECT_EQ(lines[1], c.line2);
        EXPECT_EQ(lines[2], c.line3);
    }
}

}  // namespace
}  // namespace quib::test
