// The BIOS keyboard as the program reads it: a buffer of keystrokes the backend fills.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/backend.h"
#include "platform/keystroke.h"
#include "platform/screen.h"

namespace quib {

// The BIOS keyboard as the program reads it: a buffer of keystrokes filled by the backend.
// Before looking for a key the screen is presented, so the window is current while waiting.
class Keyboard {
public:
    // on_input_end runs when the program waits for a key that will never come (the
    // headless script is used up); it must not return.
    Keyboard(Backend& backend, const Screen& screen, std::function<void()> on_input_end);

    // True when a key is in the buffer (polls the backend without waiting).
    bool key_waiting();
    // Waits for a key and returns its character code; an extended key gives 0 and its scan
    // code on the next call.
    std::uint8_t read_key();
    // Either Shift key was held when the key just read was typed.
    bool shift_held() const;
    // Scan code of the key just read.
    std::uint8_t last_scan_code() const;
    // Puts a keystroke at the end of the buffer (as if typed).
    void type(Keystroke key);

private:
    void present();

    Backend& backend_;
    const Screen& screen_;
    std::function<void()> on_input_end_;
    KeyQueue queue_;
    Keystroke last_{};
    bool extended_pending_ = false;
    bool presented_ = false;
    std::uint64_t last_present_ms_ = 0;  // backend clock of the latest present
};

}  // namespace quib
