// The speaker's square wave: its frequency across blocks, and silence at zero.
#include "platform/sdl/square_wave.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace quib {
namespace {

// One second of the wave, filled in blocks of an audio callback's size.
std::vector<std::int16_t> one_second(int freq_hz, int sample_rate_hz, std::size_t block) {
    // The wave outlives the loop, so its position in the period carries over from block to block.
    // Restarting it each time would break the frequency, most plainly with blocks of one sample.
    SquareWave wave{sample_rate_hz, freq_hz, 0.0};
    std::vector<std::int16_t> samples(static_cast<std::size_t>(sample_rate_hz));
    for (std::size_t at = 0; at < samples.size(); at += block) {
        // The last block may be shorter: 44100 samples in blocks of 512 leave 68.
        const std::size_t count = std::min(block, samples.size() - at);
        fill_square_wave(wave, std::span(samples).subspan(at, count));
    }
    return samples;
}

TEST(SquareWave, HasTheRequestedFrequencyAcrossBlocks) {
    struct Case {
        int freq_hz;
        int sample_rate_hz;
        std::size_t block;
    };
    const Case cases[] = {{250, 44100, 512}, {250, 48000, 333}, {1000, 44100, 1}, {37, 22050, 4096}};
    for (const auto& c : cases) {
        const auto samples = one_second(c.freq_hz, c.sample_rate_hz, c.block);
        int sign_changes = 0;
        for (std::size_t at = 0; at < samples.size(); ++at) {
            EXPECT_EQ(std::abs(samples[at]), square_wave_amplitude) << c.freq_hz << " Hz, sample " << at;
            // The start at sample 0 is not counted as a change, so 250 Hz ideally gives 499
            // changes, within the tolerance of 1 around 500.
            if (at > 0 && (samples[at] > 0) != (samples[at - 1] > 0)) {
                ++sign_changes;
            }
        }
        // Two changes a period; the last period of the second may be cut short.
        EXPECT_NEAR(sign_changes, 2 * c.freq_hz, 1) << c.freq_hz << " Hz at " << c.sample_rate_hz << " Hz";
    }
}

TEST(SquareWave, ZeroFrequencyIsSilence) {
    for (const auto sample : one_second(0, 44100, 512)) {
        ASSERT_EQ(sample, 0);
    }
}

}  // namespace
}  // namespace quib
