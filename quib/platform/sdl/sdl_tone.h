#pragma once

#include <SDL.h>

#include <atomic>

#include "platform/sdl/square_wave.h"

namespace quib {

// The speaker's tone on SDL audio. The device is opened at the first tone; when there is
// none the tone is silent, for good.
class SdlTone {
public:
    SdlTone() = default;
    ~SdlTone();
    SdlTone(const SdlTone&) = delete;
    SdlTone& operator=(const SdlTone&) = delete;

    void on(int freq_hz);
    void off();

private:
    bool open();
    static void fill(void* self, Uint8* stream, int length_bytes);

    SDL_AudioDeviceID device_ = 0;
    bool unavailable_ = false;
    std::atomic<int> freq_hz_ = 0;
    SquareWave wave_{};  // used by the audio thread only
};

}  // namespace quib
