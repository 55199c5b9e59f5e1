// The BIOS keyboard as the program reads it: a buffer of keystrokes the backend fills.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/backend.h"
#include "platform/desktop_input.h"
#include "platform/keystroke.h"
#include "platform/screen.h"

namespace quib {

// The BIOS keyboard as the program reads it: a buffer of keystrokes filled by the backend.
// Before looking for a key the screen is presented, so the window is current while waiting.
// The desktop's events wait in the same buffer; a reader of keys passes over them (a close
// is read as Esc), so only a window that asks for them with take_event sees them.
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

    // True when a key or a desktop event is in the buffer (polls without waiting).
    bool input_waiting();
    // Polls the backend, waiting up to wait_ms when the buffer is empty; false when no input
    // will ever come again.
    bool poll_input(int wait_ms);
    // The desktop event at the front of the buffer, taken out; none when a key comes first
    // or the buffer is empty.
    std::optional<DesktopEvent> take_event();
    // Puts a keystroke or an event at the front of the buffer, to be read next.
    void put_first(Input input);

private:
    void present();
    void present_when_due();
    // Events before the first key are passed over, a close becoming Esc.
    void keys_first();

    Backend& backend_;
    const Screen& screen_;
    std::function<void()> on_input_end_;
    InputQueue queue_;
    Keystroke last_{};
    bool extended_pending_ = false;
    bool presented_ = false;
    std::uint64_t last_present_ms_ = 0;  // backend clock of the latest present
};

}  // namespace quib
