// The speaker's tone played on SDL audio, the device opened at the first tone.
#include "platform/sdl/sdl_tone.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <span>

namespace quib {
namespace {

// ALSA reports a missing sound card on standard error, which is the program's own
// output; while the device is being looked for, that goes to /dev/null.
class StandardErrorSilenced {
public:
    // Works on the descriptor, so that output from libraries is caught too. The flush comes first
    // so that text already buffered still reaches the real standard error.
    StandardErrorSilenced() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null_fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        // Without a saved copy there would be no way back, so standard error is then left as it
        // is.
        if (saved_ >= 0 && null_fd >= 0) {
            dup2(null_fd, STDERR_FILENO);
        }
        if (null_fd >= 0) {
            ::close(null_fd);
        }
    }
    ~StandardErrorSilenced() {
        if (saved_ >= 0) {
            // Text buffered meanwhile is flushed while the descriptor still points to /dev/null.
            std::fflush(stderr);
            dup2(saved_, STDERR_FILENO);
            ::close(saved_);
        }
    }
    StandardErrorSilenced(const StandardErrorSilenced&) = delete;
    StandardErrorSilenced& operator=(const StandardErrorSilenced&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

SdlTone::~SdlTone() {
    // A device number other than 0 means open succeeded, so its audio start is matched by one
    // quit. Closing the device first ends the callbacks, which use this object.
    if (device_ != 0) {
        sdl_.CloseAudioDevice(device_);
        sdl_.QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlTone::on(int freq_hz) {
    if (!open()) {
        return;
    }
    // Set before playback resumes, so the first callback already finds the new pitch.
    freq_hz_ = freq_hz;
    sdl_.PauseAudioDevice(device_, 0);
}

void SdlTone::off() {
    freq_hz_ = 0;
    if (device_ != 0) {
        sdl_.PauseAudioDevice(device_, 1);
    }
}

bool SdlTone::open() {
    if (device_ != 0) {
        return true;
    }
    if (unavailable_) {
        return false;
    }
    const StandardErrorSilenced quiet;
    if (sdl_.InitSubSystem(SDL_INIT_AUDIO) != 0) {
        unavailable_ = true;
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    wanted.callback = &SdlTone::fill;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // Only the rate may differ from what was asked; fill relies on 16-bit mono samples.
    device_ = sdl_.OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        sdl_.QuitSubSystem(SDL_INIT_AUDIO);
        unavailable_ = true;
        return false;
    }
    // SDL opens the device paused, so the callback is not yet using wave_.
    wave_.sample_rate_hz = obtained.freq;
    return true;
}

// Called on SDL's audio thread, hence the atomic frequency. A buffer of 1024 bytes holds 512
// samples.
void SdlTone::fill(void* self, Uint8* stream, int length_bytes) {
    auto& tone = *static_cast<SdlTone*>(self);
    tone.wave_.freq_hz = tone.freq_hz_;
    const std::span samples(reinterpret_cast<std::int16_t*>(stream),
                            static_cast<std::size_t>(length_bytes) / sizeof(std::int16_t));
    fill_square_wave(tone.wave_, samples);
}

}  // namespace quib
