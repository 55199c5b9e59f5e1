// One keystroke as the PC keyboard buffer holds it, and the scan codes the program names.
#pragma once

#include <cstdint>
#include <deque>

namespace quib {

// One key as the PC keyboard buffer holds it: the character code (0 for an extended key)
// and the scan code, with the state of the Shift keys when it was typed.
struct Keystroke {
    std::uint8_t ch = 0;
    std::uint8_t scan = 0;
    bool shift = false;
    friend bool operator==(const Keystroke&, const Keystroke&) = default;
};

// PC scan codes (set 1) of the keys the program names.
namespace scan {
inline constexpr std::uint8_t esc = 1;
inline constexpr std::uint8_t backspace = 14;
inline constexpr std::uint8_t tab = 15;
inline constexpr std::uint8_t enter = 28;
inline constexpr std::uint8_t space = 57;
inline constexpr std::uint8_t f1 = 59;  // F1 to F10 are 59 to 68
inline constexpr std::uint8_t f10 = 68;
inline constexpr std::uint8_t home = 71;
inline constexpr std::uint8_t up = 72;
inline constexpr std::uint8_t page_up = 73;
inline constexpr std::uint8_t left = 75;
inline constexpr std::uint8_t right = 77;
inline constexpr std::uint8_t end = 79;
inline constexpr std::uint8_t down = 80;
inline constexpr std::uint8_t page_down = 81;
inline constexpr std::uint8_t insert = 82;
inline constexpr std::uint8_t del = 83;
}  // namespace scan

// The keyboard buffer that the backends fill and the program reads.
using KeyQueue = std::deque<Keystroke>;

}  // namespace quib
