// The time-domain responses: a through connection, and agreement with numpy's transform.
#include "plot/time_domain.h"
#include "core/model_constants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "plot/inverse_fft.h"
#include "plot/plot_fields.h"
#include "tests/plot/plot_fixture.h"
#include "tests/support/run_program.h"
#include "tests/support/screen_text.h"
#include "tests/support/temp_folder.h"

namespace quib::test {
namespace {

using model_constant::pi;

// The response of values S_k for the harmonics k0 to K.
std::array<double, time_samples> response(const TimeGrid& grid, const std::vector<Complex>& values, bool step) {
    std::array<Complex, spectrum_points> spectrum{};
    // The spectrum function gets a bare pointer with no length, so `values` must hold exactly
    // k_last - k0 + 1 entries with the one for harmonic k0 first. `delay_line` builds its vector
    // in that order.
    weighted_spectrum(grid, values.data(), step, spectrum);
    std::array<double, time_samples> samples{};
    inverse_real_fft(spectrum, samples);
    return samples;
}

// A lossless line whose delay is `delay` in units of 1/df: S_k = e^(-j·2π·k·delay).
std::vector<Complex> delay_line(const TimeGrid& grid, double delay) {
    // The first entry belongs to harmonic k0, not to harmonic 0. A later harmonic turns further in
    // proportion to k: with delay 0.137, k = 3 has the phase -2π·0.411.
    std::vector<Complex> values;
    for (int k = grid.k0; k <= grid.k_last; ++k) {
        values.push_back(Complex{std::cos(2.0 * pi * k * delay), -std::sin(2.0 * pi * k * delay)});
    }
    return values;
}

TEST(TimeDomainResponse, AThroughConnectionGivesAUnitImpulseAndAUnitStep) {
    const TimeGrid grid{0, 40};
    // Harmonics 0 to 40 inclusive make 41 values.
    const std::vector<Complex> ones(41, Complex{1.0, 0.0});
    EXPECT_NEAR(response(grid, ones, false)[0], 1.0, 1e-12) << "the impulse at t = 0";
    // One period 1/df is split into 512 samples, so a quarter of it is sample 512/4 = 128.
    EXPECT_NEAR(response(grid, ones, true)[128], 1.0, 1e-12) << "the step at t = 1/(4·df)";
}

TEST(TimeDomainResponse, AgreesWithNumpysInverseTransform) {
    struct Case {
        TimeGrid grid;
        bool step;
    };
    // The grids start at harmonics 0 to 3 and reach both 255 and 256. Harmonic 256 is the end of
    // the spectrum for 512 real samples, and a transform treats it differently from the inner
    // ones.
    const Case cases[] = {{{0, 40}, false}, {{3, 120}, false}, {{1, 255}, true}, {{2, 256}, true}};
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "k0 " << c.grid.k0 << " K " << c.grid.k_last << " step " << c.step);
        std::vector<Complex> values = delay_line(c.grid, 0.137);
        for (std::size_t k = 0; k < values.size(); ++k) {
            // Here k counts from the start of the vector, so the first harmonic of the grid keeps
            // its full real part. In the longest grids, with 255 values, the last factor is 1 -
            // 0.002·254 = 0.492.
            values[k].re *= 1.0 - 0.002 * static_cast<double>(k);  // some loss, so the parts differ
        }
        std::array<Complex, spectrum_points> spectrum{};
        // Both transforms are given this same weighted spectrum, so a mismatch below points at
        // `inverse_real_fft` and not at the weights. The weights are covered by the through
        // connection above.
        weighted_spectrum(c.grid, values.data(), c.step, spectrum);
        std::array<double, time_samples> samples{};
        inverse_real_fft(spectrum, samples);

        const std::string input = folder.file("spectrum.txt");
        std::ofstream out(input);
        // Seventeen significant digits bring a double back unchanged from text. The stream's
        // default of six would put rounding errors far above the 1e-9 tolerance into the
        // comparison.
        out << std::setprecision(17);
        for (const Complex& x : spectrum) {
            out << x.re << ' ' << x.im << '\n';
        }
        // The stream is still in scope when Python starts, so it must be closed here for the
        // buffered end of the file to reach the disk.
        out.close();
        // numpy's irfft scales by 1/512 and counts each inner harmonic twice.
        const std::string script =
            "import numpy, sys\n"
            "d = numpy.loadtxt(sys.argv[1])\n"
            "y = numpy.fft.irfft(d[:, 0] + 1j * d[:, 1], 512) * 256\n"
            "print('\\n'.join(repr(v) for v in y))\n";
        const ProgramRun run = run_program("/usr/bin/python3", {"-c", script, input});
        ASSERT_EQ(run.exit_code, 0) << run.standard_error;
        std::istringstream lines(run.standard_output);
        for (int n = 0; n < time_samples; ++n) {
            double expected = 0.0;
            // A missing or unreadable line ends the test here, so that a short output isn't
            // compared as a row of zeros.
            ASSERT_TRUE(lines >> expected) << "sample " << n;
            EXPECT_NEAR(samples[static_cast<std::size_t>(n)], expected, 1e-9) << "sample " << n;
        }
    }
}

class TimeDomainTest : public PlotTest {
protected:
    // A matched 50 Ω line of `degrees` at fd = 2 GHz from connector 1 to 2.
    void draw_line(double degrees, double fu) {
        LineCircuit circuit;
        circuit.name = "delay line";
        circuit.lines = {{50.0, degrees}};
        circuit.placements = {{0, 1, 2}};
        circuit.connectors = {{1, 1}, {2, 2}};
        circuit.fields = {"S21"};
        circuit.fl = 0.0;
        circuit.fu = fu;
        draw(circuit);
        // The radius also sets the y limits of the time plot, here -1.2 to 1.2. A test that wants
        // another radius must set it after this call.
        set_field(smith_radius_field, "Smith radius 1.2");
    }

    // The screen while the response was waiting for its key.
    Screen response_screen;
};

TEST_F(TimeDomainTest, ADelayLineShowsItsImpulseAtItsDelay) {
    // 135° at 2 GHz is 0.1875 ns; df = 0.2 GHz, so the view runs from -0.625 to 1.875 ns.
    draw_line(135.0, 8.0);
    // The response leaves the screen once its key is read, so the copy has to be taken while the
    // prompt is showing. If several such screens are presented, the last one is kept.
    test_platform->backend.watch = [this](const Screen& screen) {
        if (cell_text(screen, 11, 2, 23).find("Type any key") != std::string::npos) {
            response_screen = screen;
        }
    };
    // Enter accepts the offered fd/df of 10, which gives df = 2/10 = 0.2 GHz; the space then
    // answers the prompt under the response. With fu = 8 GHz the last harmonic is 8/0.2 = 40.
    run_plot("i Enter space");
    ASSERT_EQ(state->sweep.last_index, 40);
    std::vector<Complex> values;
    for (int j = 0; j <= 40; ++j) {
        const SweepPoint& point = state->results.points[0][static_cast<std::size_t>(j)];
        values.push_back(Complex{point.re, point.im});
    }
    // The samples are computed again from the stored sweep, to know where on the screen the peak's
    // dot has to be.
    const auto samples = response(TimeGrid{0, 40}, values, false);
    std::size_t peak = 0;
    for (std::size_t n = 0; n < samples.size(); ++n) {
        if (samples[n] > samples[peak]) {
            peak = n;
        }
    }
    // Samples are 1/(512·0.2) = 0.00977 ns apart, so the delay of 0.1875 ns falls at 19.2 samples.
    // The nearest sample is 19, at 0.1855 ns, which is why half a sample is allowed and the peak
    // may stay a little below 1.
    const double t_peak = peak / (512 * 0.2);
    EXPECT_NEAR(t_peak, 0.1875, 0.5 / (512 * 0.2)) << "within half a sample";
    EXPECT_GT(samples[peak], 0.9);
    // The dot of the peak: x = 242 + (t + 0.625)·366/2.5, y = 460 - (y + 1.2)·215/2.4.
    const int x = 242 + static_cast<int>(std::lround((t_peak + 0.625) * 366.0 / 2.5));
    // Pixel rows count downwards, so a larger response gives a smaller y.
    const int y = 460 - static_cast<int>(std::lround((samples[peak] + 1.2) * 215.0 / 2.4));
    EXPECT_EQ(response_screen.pixel(x, y), 12);
    EXPECT_EQ(cell_text(response_screen, 34, 26, 79).find("-0.625"), 5u) << cell_text(response_screen, 34, 26, 79);
    EXPECT_FALSE(state->plot_shown) << "the frequency plot comes back with the next plot";
    EXPECT_EQ(state->current_field, &plot_field(*state, points_field));
}

// The y limits stand between the plot's frame and its y axis, in five columns.
TEST_F(TimeDomainTest, TheRadiusLabelsKeepOffTheFrame) {
    struct Case {
        const char* radius;
        const char* top;
        const char* bottom;
    };
    const Case cases[] = {
        {"Smith radius 1.2", " 1.20", "-1.20"},
        {"Smith radius 9.999", " 10.0", "-10.0"},
        {"Smith radius 250", "  250", " -250"},
    };
    test_platform->backend.watch = [this](const Screen& screen) {
        if (cell_text(screen, 11, 2, 23).find("Type any key") != std::string::npos) {
            response_screen = screen;
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        draw_line(90.0, 4.0);
        // This must follow `draw_line`, which sets the radius to 1.2 itself.
        set_field(smith_radius_field, c.radius);
        run_plot("i Enter space");
        const PartEntry& du = plot_field(*state, du_field);
        const PartEntry& dl = plot_field(*state, dl_field);
        // The five columns end just left of the field's anchor column. A leading blank in the
        // expected text is a column the label must leave empty: 9.999 rounds to 10.0 and still
        // leaves one for the sign.
        EXPECT_EQ(cell_text(response_screen, du.row, du.anchor_column - 5, du.anchor_column - 1), c.top);
        EXPECT_EQ(cell_text(response_screen, dl.row, dl.anchor_column - 5, dl.anchor_column - 1), c.bottom);
    }
}

TEST_F(TimeDomainTest, TheGridStopsAtTheLastHarmonicBelowFu) {
    draw_line(90.0, 3.95);
    run_plot("s Enter space");
    // df = 0.2: harmonics 0 to 19, the last at 3.8, not at fu.
    ASSERT_EQ(state->sweep.last_index, 19);
    const SweepPoint& last = state->results.points[0][19];
    // The line's 90° at 2 GHz grow in proportion to 90·3.8/2 = 171° at the last harmonic. A grid
    // stretched to end at fu = 3.95 would give 177.75° and miss the tolerance.
    const double angle = -90.0 * 3.8 / 2.0 * pi / 180.0;
    EXPECT_NEAR(last.re, std::cos(angle), 1e-9);
    EXPECT_NEAR(last.im, std::sin(angle), 1e-9);
}

TEST_F(TimeDomainTest, AHarmonicPast256IsRefusedAfterTheSweep) {
    draw_line(90.0, 6.0);
    // The typed 100 replaces the offered 10, so df = 2/100 = 0.02 GHz and fu = 6 GHz is harmonic
    // 300, past the limit of 256. With the offered value it would be harmonic 30 and pass.
    run_plot("i \"100\" Enter");
    EXPECT_EQ(state->sweep.last_index, 300) << "the sweep ran";
    EXPECT_NE(cell_text(test_platform->backend.last_presented, 12, 2, 23).find("fmax/df too large"), std::string::npos);
}

}  // namespace
}  // namespace quib::test
