// The impulse and step responses: the weighted spectrum, transformed and drawn as dots.
#include "plot/time_domain.h"

#include <cmath>

#include "core/model_constants.h"
#include "core/number_format.h"
#include "core/program_state.h"
#include "plot/plot_axes.h"
#include "plot/plot_command.h"
#include "plot/plot_fields.h"
#include "screen/colours.h"
#include "screen/key_input.h"
#include "screen/message_area.h"

namespace quib {
namespace {

using model_constant::pi;
// Harmonic 0 takes the first entry of a spectrum, so the last usable index is one less than the
// number of points.
constexpr int highest_harmonic = spectrum_points - 1;

// A raised cosine that falls from 2 at k = 0 towards 0. Dividing by k_last + 1 keeps the last
// harmonic's weight above zero: with k_last = 3, harmonic 1 gets 1.707 and harmonic 3 gets 0.293.
double weight(int k, int k_last) {
    return std::cos(k * pi / (k_last + 1)) + 1.0;
}

// Sums the weights that weighted_spectrum then divides by, over the same harmonics. The impulse
// sum counts harmonic 0 as 1, half its weight of 2. The step sum takes odd harmonics with
// alternating signs: for k = 0 to 3 it is 1.707 - 0.293/3 = 1.609.
double normalisation(const TimeGrid& grid, bool step) {
    double sum = 0.0;
    for (int k = grid.k0; k <= grid.k_last; ++k) {
        if (!step) {
            sum += k == 0 ? 1.0 : weight(k, grid.k_last);
        } else if (k % 2 == 1) {
            sum += (k % 4 == 1 ? 1.0 : -1.0) * weight(k, grid.k_last) / k;
        }
    }
    return sum;
}

void draw_samples(ProgramState& state, const std::array<double, time_samples>& samples, int colour) {
    const PixelArea& area = state.screen_layout.plot_area;
    const double df = state.sweep.step;
    const TimeRange range = time_range(df);
    const double sr = state.plot.smith_radius;
    const double x_scale = (area.right - area.left) / (range.t_max - range.t_min);
    const double y_scale = (area.bottom - area.top) / (2.0 * sr);
    // One pixel's height in response units, so a sample just beyond ±sr is still drawn at the
    // edge.
    const double margin = 1.0 / y_scale;
    Graphics& graphics = state.platform.graphics;
    for (int n = 0; n < time_samples; ++n) {
        // The samples cover one period from t = 0, and those past t_max are shifted back a period
        // to become negative times. Sample 448 of 512 lies at 0.875/df and moves to -0.125/df, the
        // left edge; sample 256 moves to -0.5/df and the x test drops it.
        double t = n / (time_samples * df);
        if (t > range.t_max) {
            t -= 1.0 / df;
        }
        const double y_n = samples[static_cast<std::size_t>(n)];
        // Written as a negated range test so that a NaN sample is skipped too, before it is
        // rounded to a pixel.
        if (!(y_n >= -sr - margin && y_n <= sr + margin)) {
            continue;
        }
        const long x = area.left + round_half_even((t - range.t_min) * x_scale);
        const long y = area.bottom - round_half_even((y_n + sr) * y_scale);
        if (x >= area.left && x <= area.right) {
            graphics.put_pixel(static_cast<int>(x), static_cast<int>(y), draw_colour(state, colour));
        }
    }
}

}  // namespace

void weighted_spectrum(const TimeGrid& grid, const Complex* values, bool step,
                       std::array<Complex, spectrum_points>& spectrum) {
    // Harmonics below k0, and the even ones of a step response, are not assigned below and must
    // read as zero.
    spectrum.fill(Complex{});
    const double e = normalisation(grid, step);
    for (int k = grid.k0; k <= grid.k_last; ++k) {
        const Complex& s = values[k - grid.k0];
        const double w = weight(k, grid.k_last);
        Complex& x = spectrum[static_cast<std::size_t>(k)];
        if (!step) {
            x = Complex{w * s.re / e, w * s.im / e};
        } else if (k % 2 == 1) {
            // Multiplying by -j turns re + j·im into im - j·re, hence the swapped parts. Harmonic
            // 0 is even, so k is not zero in this division.
            x = Complex{w * s.im / (k * e), -w * s.re / (k * e)};
        }
    }
}

void time_domain_command(ProgramState& state, std::uint8_t key) {
    clear_message(state);
    if (state.sweep_mode) {
        set_message(state, {"Frequency", "sweep needed", "for time plot"});
        return;
    }
    if (state.large_chart_shown) {
        set_message(state, {"Unavailable", "with large", "Smith chart"});
        return;
    }
    // Set before the sweep because time_domain_response reads it to choose the weighting.
    state.plot_view.step_response = key == 's' || key == 'S';
    plot_command(state, PlotRequest{.time_domain = true});
    if (state.sdata_present) {
        time_domain_response(state);
    }
}

void time_domain_response(ProgramState& state) {
    const SweepValues& sweep = state.sweep;
    // Rounded because the quotient of two doubles can fall just beside the whole harmonic number.
    const TimeGrid grid{static_cast<int>(std::lround(sweep.start / sweep.step)), 0};
    const int k_last = grid.k0 + sweep.last_index;
    // Checked before the arrays are filled or the axes redrawn: a start at harmonic 10 with
    // last_index 250 would end at 260 and is refused.
    if (k_last > highest_harmonic) {
        clear_message(state);
        state.messages.set(2, "fmax/df too large");
        return;
    }
    const TimeGrid full{grid.k0, k_last};
    state.plot_shown = false;
    draw_axes(state, true);
    Graphics& graphics = state.platform.graphics;
    // draw_samples computes its pixels from the screen's corner, so the viewport must be the whole
    // screen.
    graphics.set_viewport(0, 0, graphics.max_x(), graphics.max_y(), true);
    // The fixed working arrays of one field at a time: nothing is allocated.
    std::array<Complex, spectrum_points> values{};
    std::array<Complex, spectrum_points> spectrum{};
    std::array<double, time_samples> samples{};
    for (int q = 0; q < s_field_count; ++q) {
        if (!s_field(state, q).enabled) {
            continue;
        }
        const SweepPoint* point = state.results.head(q);
        for (int j = 0; j <= sweep.last_index && point != nullptr; ++j, point = point->next) {
            values[static_cast<std::size_t>(j)] = Complex{point->re, point->im};
        }
        weighted_spectrum(full, values.data(), state.plot_view.step_response, spectrum);
        inverse_real_fft(spectrum, samples);
        draw_samples(state, samples, curve_colour(q + 1, false));
    }
    show_lines(state, {"Type any key", "to return to the", "frequency domain"});
    // The key only ends the view; the window goes on with the command's key.
    const std::uint8_t key = state.last_key;
    get_key(state);
    state.last_key = key;
    clear_message(state);
    draw_axes(state);
}

}  // namespace quib
