// A square-wave generator for the speaker's tone, free of the audio device.
#pragma once

#include <cstdint>
#include <span>

namespace quib {

// A square wave generator for the PC speaker's tone, kept free of the audio device so
// its output can be checked sample by sample.
struct SquareWave {
    int sample_rate_hz = 44100;
    int freq_hz = 0;     // 0: silence
    double phase = 0.0;  // fraction of the current period, 0 to 1
};

// A quiet level: the speaker's beep is a signal, not music.
inline constexpr std::int16_t square_wave_amplitude = 4000;

// Fills the samples with the wave, continuing from where the last call stopped.
void fill_square_wave(SquareWave& wave, std::span<std::int16_t> samples);

}  // namespace quib
