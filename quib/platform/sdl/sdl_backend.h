// The real window as a backend, SDL kept out of this header.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/keystroke.h"
#include "platform/screen.h"

namespace quib {

// The window, the sound and the key translation, kept out of this header so that nothing
// outside this library sees SDL.
struct SdlBackendParts;
struct SdlLibrary;

struct SdlOptions {
    int scale = 2;  // whole factor from 1 to max_sdl_scale
    std::string title = "QUIB";
    // The factor follows the display's usable size instead, with scale as the default.
    bool scale_from_display = false;
    Image icon;  // none when empty
};

inline constexpr int max_sdl_scale = 8;

// The real window: the picture of render_screen, scaled by a whole factor, resizable with
// the aspect kept; keys from SDL's key and text events, the mouse, the clipboard and dropped
// files as desktop events. One at a time per process.
class SdlBackend final : public Backend {
public:
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    void present(const Screen& screen) override;
    // Keys only: the desktop's events are passed over.
    bool poll_keys(KeyQueue& queue, int wait_ms) override;
    // Keys, and the left button, the wheel, Ctrl+Shift+C and V (the clipboard's, never the
    // keyboard's), a dropped file and the close button as desktop events.
    bool poll_input(InputQueue& queue, int wait_ms) override;
    void set_clipboard(std::string_view utf8) override;
    void set_title(std::string_view utf8) override;
    std::uint64_t now_ms() override;
    void sleep_ms(int ms) override;
    void tone_on(int hz) override;
    void tone_off() override;
    void shut_down(const Screen& screen) override;

    // For tests: the window's whole picture as it is drawn now, borders included, and the
    // window's SDL id.
    Image read_back_pixels();
    std::uint32_t window_id() const;

private:
    SdlBackend(const SdlLibrary& sdl, std::unique_ptr<SdlBackendParts> parts);
    friend std::unique_ptr<Backend> create_sdl_backend(const SdlOptions& options, std::string& error);

    const SdlLibrary& sdl_;
    std::unique_ptr<SdlBackendParts> parts_;
};

// Whether SDL's video driver shows a real window: its offscreen and dummy drivers, which SDL
// falls back to when no display can be reached, show one only when asked for by name.
bool shows_a_window(const char* driver, const char* asked_for);

// Opens the window; null, with the reason in error, when there is no display to open it on
// or SDL cannot be loaded.
std::unique_ptr<Backend> create_sdl_backend(const SdlOptions& options, std::string& error);

}  // namespace quib
