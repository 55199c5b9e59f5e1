// A key read in a window: translated for it, from the demonstration input or the keyboard.
#pragma once

#include <cstdint>

namespace quib {

struct ProgramState;

// The program's code of a key read from the keyboard in a window (1 layout … 4 board):
// `code` is the character, or 0 for an extended key whose scan code then gives scan + 128
// (0 above 127); `scan_code` is the scan code of the key just read and `shift` whether
// either Shift key was held. Applies the translations in their order (Shift + number row in
// the layout window, Alt+O, Alt+D, Alt+S / Alt+M by window, Alt+P, Shift + arrows).
std::uint8_t translate_key(int window, std::uint8_t code, bool extended, std::uint8_t scan_code, bool shift);

// Sets last_key from the demonstration input, else from the keyboard with the blinking field
// cursor shown while waiting. The layout window reads its keys with get_layout_key
// (layout/replay.h), which adds the replay of the key log and the layout cursor.
void get_key(ProgramState& state);

// The next key typed, translated for the current window; nothing is shown while waiting.
std::uint8_t read_translated_key(ProgramState& state);

}  // namespace quib
