// The square wave of the speaker's tone, continued from one buffer to the next.
#include "platform/sdl/square_wave.h"

#include <algorithm>
#include <cmath>

namespace quib {

void fill_square_wave(SquareWave& wave, std::span<std::int16_t> samples) {
    if (wave.freq_hz <= 0 || wave.sample_rate_hz <= 0) {
        std::fill(samples.begin(), samples.end(), std::int16_t{0});
        return;
    }
    // The share of a period per sample: 441 Hz at 44100 gives 0.01, about 50 samples high and 50
    // low.
    const double step = static_cast<double>(wave.freq_hz) / wave.sample_rate_hz;
    for (auto& sample : samples) {
        sample = wave.phase < 0.5 ? square_wave_amplitude : static_cast<std::int16_t>(-square_wave_amplitude);
        wave.phase += step;
        // Keeps only the fraction, even when a step spans more than a whole period.
        wave.phase -= std::floor(wave.phase);
    }
}

}  // namespace quib
