// i, I, s, S: the impulse and step responses of the plotted S-parameters.
#pragma once

#include <array>
#include <cstdint>

#include "core/complex.h"
#include "plot/inverse_fft.h"

namespace quib {

struct ProgramState;

// i, I, s, S: the impulse or step response of the plotted S-parameters. A swept part
// quantity or the large chart refuses it; otherwise the circuit is swept on the harmonics of
// df and time_domain_response follows.
void time_domain_command(ProgramState& state, std::uint8_t key);

// After a sweep on the time-domain grid: each plotted field's spectrum weighted, transformed
// to 512 samples over one period and drawn as dots from -1/(8·df) to 3/(8·df) within ±sr;
// then one key returns to the frequency plot. "fmax/df too large" when the highest harmonic
// passes 256.
void time_domain_response(ProgramState& state);

// The weighted one-sided spectrum of one field whose sweep started at harmonic k0 and
// ended at K (at most 256): impulse X_k = w_k·S_k/E, step X_k = w_k·(-j)·S_k/(k·E) for odd k,
// with w_k = cos(k·π/(K + 1)) + 1 and E the normalisation of each response.
struct TimeGrid {
    int k0 = 0;
    int k_last = 0;
};
void weighted_spectrum(const TimeGrid& grid, const Complex* values, bool step,
                       std::array<Complex, spectrum_points>& spectrum);

}  // namespace quib
