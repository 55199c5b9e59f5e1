// The keystroke the PC BIOS stores for a scan code and modifiers; scan codes by key name.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/keystroke.h"

namespace quib {

struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// The keystroke the PC BIOS puts into the keyboard buffer when the key with the given
// (set 1) scan code is pressed with these modifiers, on a US layout: characters for the
// printable keys, 0 + scan code for F-keys, arrows, Ins, Del, Home, End, PgUp, PgDn and
// Alt+letter (Shift+F1 84…, Ctrl+F1 94…, Alt+F1 104…, Ctrl+Left 115 and the rest), 1–26 for
// Ctrl+A…Ctrl+Z, 27 Esc, 8 Backspace, 9 Tab, 13 Enter. Empty for a combination the BIOS ignores.
std::optional<Keystroke> pc_keystroke(std::uint8_t scan_code, KeyModifiers modifiers);

// The scan code of a key named as in key scripts and xdotool: "F1"…"F10", "Esc", "Enter",
// "Tab", "BackSpace", "Up", "Down", "Left", "Right", "Home", "End", "Prior"/"PgUp",
// "Next"/"PgDn", "Insert"/"Ins", "Delete"/"Del", "space", a single letter, digit or
// punctuation character of the US layout. Names are matched without regard to case.
std::optional<std::uint8_t> scan_code_of_key_name(std::string_view name);

// The scan code of the US-layout key that types an ASCII character, and whether Shift is
// needed for it; empty for characters no key types.
struct KeyForChar {
    std::uint8_t scan = 0;
    bool shift = false;
};
std::optional<KeyForChar> key_for_char(char ch);

}  // namespace quib
