// The seam between the real window and the headless run: picture, keys, clock, tone, end.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/desktop_input.h"
#include "platform/keystroke.h"
#include "platform/screen.h"

namespace quib {

// What differs between the real window and the headless run. Everything else of the
// platform (rasteriser, console, keyboard buffer, services) is shared code over these.
class Backend {
public:
    virtual ~Backend() = default;

    // Shows the screen as it is now (the window is updated; headless keeps nothing).
    virtual void present(const Screen& screen) = 0;

    // Moves pending key events into the queue; when the queue is still empty, waits up
    // to wait_ms for one (0: do not wait). Returns false when no key will ever come again
    // (headless script used up); the window always returns true.
    virtual bool poll_keys(KeyQueue& queue, int wait_ms) = 0;

    // As poll_keys, with the desktop's events among the keys in the order they came. A
    // backend without them gives its keys only.
    virtual bool poll_input(InputQueue& queue, int wait_ms) {
        KeyQueue keys;
        const bool more = poll_keys(keys, wait_ms);
        queue.insert(queue.end(), keys.begin(), keys.end());
        return more;
    }

    // Puts text (UTF-8) on the desktop's clipboard; nothing where there is none.
    virtual void set_clipboard(std::string_view) {}
    // The window's title (UTF-8); nothing without a window.
    virtual void set_title(std::string_view) {}

    // Milliseconds of a monotonic clock (a virtual clock when headless).
    virtual std::uint64_t now_ms() = 0;

    // Waits; the headless clock advances at once.
    virtual void sleep_ms(int ms) = 0;

    // Starts a square-wave tone of the given frequency; silent when there is no sound device.
    virtual void tone_on(int hz) = 0;
    virtual void tone_off() = 0;

    // Called when the program ends, with the screen as last shown.
    virtual void shut_down(const Screen& screen) = 0;
};

}  // namespace quib
