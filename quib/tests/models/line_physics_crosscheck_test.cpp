// Strip synthesis and analysis against exact and published impedances.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/models/line_physics_fixture.h"

namespace quib::test {
namespace {

constexpr double exact_pi = 3.14159265358979323846;

// Cohn's exact stripline impedance of a zero-thickness strip of width w between planes b
// apart: (30 pi/sqrt(er))·K(k)/K(k') with k = sech(pi w/2b), k' = tanh(pi w/2b).
double exact_stripline_ohm(double er, double w_over_b) {
    const double x = exact_pi * w_over_b / 2.0;
    return 30.0 * exact_pi / std::sqrt(er) * std::comp_ellint_1(1.0 / std::cosh(x)) / std::comp_ellint_1(std::tanh(x));
}

// The synthesis inverts Cohn's formula through its exponential approximation of K/K'; over
// 10 to 150 ohms and er 2.2 to 10 it comes back within 2.2e-6 (the approximation's own error),
// so 5e-6 is allowed.
TEST_F(LinePhysicsTest, StriplineWidthsGiveBackTheirImpedanceExactly) {
    double worst = 0.0;
    for (const double er : {2.2, 3.0, 4.4, 6.15, 10.0}) {
        LineBoard substrate = physics_board();
        substrate.type = BoardType::stripline;
        substrate.er = er;
        substrate.h = 1.5;
        use(substrate);
        for (double z_ohm = 10.0; z_ohm <= 150.0; z_ohm += 2.5) {
            SCOPED_TRACE(testing::Message() << "er " << er << " Z " << z_ohm);
            const double width = synth_width(*state, z_ohm);
            ASSERT_FALSE(state->error_flag) << messages();
            const double error = std::fabs(exact_stripline_ohm(er, width / 1.5) / z_ohm - 1.0);
            EXPECT_LT(error, 5e-6);
            worst = std::max(worst, error);
        }
    }
    RecordProperty("worst_relative_error", std::to_string(worst));
}

struct ReferenceLine {
    double er = 0.0;
    double w_over_h = 0.0;
    double z0_ohm = 0.0;
    double eeff = 0.0;
};

std::vector<ReferenceLine> read_reference(const std::string& path) {
    std::vector<ReferenceLine> lines;
    std::ifstream in(path);
    std::string text;
    while (std::getline(in, text)) {
        if (text.empty() || text[0] == '#' || text.starts_with("er,")) {
            continue;
        }
        std::istringstream fields(text);
        ReferenceLine line;
        char comma = ',';
        fields >> line.er >> comma >> line.w_over_h >> comma >> line.z0_ohm >> comma >> line.eeff;
        if (fields) {
            lines.push_back(line);
        }
    }
    return lines;
}

// Static microstrip values from scikit-rf's Hammerstad-Jensen line (MLine), which uses the
// exact free-space impedance where the model's 60·ln form means 120 pi: its Z0 is divided by
// 120 pi/376.730313668 = 1.000692 first. The file keeps Z0 to 4 decimals and eeff to 5, so
// each may be off by half its last digit, and Z0 by 3e-7 more for the factor's rounding.
TEST_F(LinePhysicsTest, MicrostripStaticsMatchScikitRf) {
    const std::vector<ReferenceLine> lines =
        read_reference(std::string(QUIB_TEST_DATA_DIR) + "/microstrip-hammerstad-jensen.csv");
    ASSERT_EQ(lines.size(), 6u);
    for (const ReferenceLine& line : lines) {
        SCOPED_TRACE(testing::Message() << "er " << line.er << " w/h " << line.w_over_h);
        LineBoard substrate = physics_board();
        substrate.er = line.er;
        substrate.h = 0.8;
        use(substrate);
        PartEntry& row = strip(line.w_over_h * 0.8);
        microstrip_full(*state, row);
        ASSERT_FALSE(state->error_flag) << messages();
        EXPECT_NEAR(row.model.z_static / 1.000692, line.z0_ohm, 5e-5 + 3e-7 * line.z0_ohm);
        EXPECT_NEAR(row.model.eeff, line.eeff, 5e-6);
    }
}

// Kirschning and Jansen's dispersion rises monotonically from the static values at low
// frequency (a kilohertz leaves them within 1e-9) towards er and the high-frequency impedance:
// at F = 25, the end of its range, at most 5.3 % of the way is left on these lines (10 %
// allowed; a static or a swapped blend would leave all of it).
TEST_F(LinePhysicsTest, DispersionRunsFromTheStaticsToEr) {
    struct Case {
        double er;
        double h_mm;
        double z_ohm;
    };
    const Case cases[] = {{9.8, 0.635, 50.0}, {2.2, 0.787, 50.0}, {4.4, 1.6, 25.0}, {9.8, 0.254, 90.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "er " << c.er << " h " << c.h_mm << " Z " << c.z_ohm);
        LineBoard substrate = physics_board();
        substrate.er = c.er;
        substrate.h = c.h_mm;
        use(substrate);
        PartEntry& row = strip(synth_width(*state, c.z_ohm), 10.0);
        microstrip_full(*state, row);
        const PartModel statics = row.model;
        const auto eeff_at = [&](double f_hz) {
            disperse_single(*state, row, row.model.width, f_hz);
            const double root = row.model.wavelengths * state->derived.lambda_fd_mm / row.model.line_length;
            return root * root;
        };
        EXPECT_NEAR(eeff_at(1e3) / statics.eeff, 1.0, 1e-9);
        EXPECT_NEAR(row.model.z_even / statics.z_static, 1.0, 1e-9);

        const double f_end_hz = 25.0 * 1e10 / c.h_mm;
        const double eeff_end = eeff_at(f_end_hz);
        EXPECT_LT((c.er - eeff_end) / (c.er - statics.eeff), 0.1);
        EXPECT_LT((statics.z_high - row.model.z_even) / (statics.z_high - statics.z_static), 0.1);

        double previous = statics.eeff;
        for (double f_hz = f_end_hz / 64.0; f_hz <= f_end_hz; f_hz *= 2.0) {
            const double eeff = eeff_at(f_hz);
            EXPECT_GT(eeff, previous) << f_hz;
            EXPECT_LT(eeff, c.er) << f_hz;
            previous = eeff;
        }
    }
}

// Wheeler's thick-stripline loss against the textbook form of his incremental-inductance
// rule (Pozar, Microwave Engineering, for sqrt(er)Z below 120):
// 2.7e-3·Rs·er·Z/(30 pi (b - t))·(1 + 2w/(b - t) + (b + t)/(pi(b - t))·ln((2b - t)/t)).
// The two are different fits of the same rule and agree within 13 % here; 15 % is allowed.
TEST_F(LinePhysicsTest, StriplineConductorLossMatchesTheTextbookRule) {
    LineBoard substrate = physics_board();
    substrate.type = BoardType::stripline;
    substrate.er = 2.2;
    substrate.h = 3.16;
    substrate.mt = 0.01;
    use(substrate);
    const double b_m = 3.16e-3;
    const double t_m = 1e-5;
    for (const double z_ohm : {30.0, 50.0, 70.0}) {
        SCOPED_TRACE(z_ohm);
        const double width = synth_width(*state, z_ohm);
        PartEntry& row = strip(width);
        row.model.z_even = z_ohm;
        stripline_full(*state, row);
        const double z = row.model.z_even;
        const double a = 1.0 + 2.0 * width * 1e-3 / (b_m - t_m) +
                         (b_m + t_m) / (exact_pi * (b_m - t_m)) * std::log((2.0 * b_m - t_m) / t_m);
        const double textbook_np_per_mm =
            2.7e-3 * state->derived.rs_fd_ohm * 2.2 * z / (30.0 * exact_pi * (b_m - t_m)) * a / 1000.0;
        EXPECT_NEAR(row.model.alpha_c / textbook_np_per_mm, 1.0, 0.15);
    }
}

}  // namespace
}  // namespace quib::test
