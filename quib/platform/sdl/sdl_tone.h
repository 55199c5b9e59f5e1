// The PC speaker's tone on SDL audio, silent for good where there is no device.
#pragma once

#include <atomic>

#include "platform/sdl/sdl_library.h"
#include "platform/sdl/square_wave.h"

namespace quib {

// The speaker's tone on SDL audio. The device is opened at the first tone; when there is
// none the tone is silent, for good.
class SdlTone {
public:
    explicit SdlTone(const SdlLibrary& sdl) : sdl_(sdl) {}
    ~SdlTone();
    SdlTone(const SdlTone&) = delete;
    SdlTone& operator=(const SdlTone&) = delete;

    void on(int freq_hz);
    void off();

private:
    bool open();
    static void fill(void* self, Uint8* stream, int length_bytes);

    const SdlLibrary& sdl_;
    SDL_AudioDeviceID device_ = 0;
    bool unavailable_ = false;
    std::atomic<int> freq_hz_ = 0;
    SquareWave wave_{};  // used by the audio thread only
};

}  // namespace quib
