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

// Sets last_key: from the key log while it is replayed (with the ordinal check and the end of
// the replay), else from the demonstration input, else from the keyboard (with the layout
// cursor or the blinking field cursor shown while waiting).
void get_key(ProgramState& state);

// Starts rebuilding the layout from the key log: the circuit is erased, last_key is saved and
// becomes F1, and "Checking Circuit." is shown.
void start_replay(ProgramState& state);

// Ends a replay that cannot go on: keys come from the keyboard again, last_key is F3, the
// parts window's current row is the current part and the layout as far as rebuilt is drawn.
void stop_replay(ProgramState& state);

// Run by whoever called the window a replay ran in, once that window has returned: a replay
// the window left before the log's end (keys still from the log) is ended there, with keys
// from the keyboard again, circuit_pending cleared and the layout drawn; last_key stays.
// True when there was such a replay to end.
bool close_replay(ProgramState& state);

// The replay's part of get_key: the ordinal check of the key just carried out ("Circuit
// changed" stops the replay), then the next key of the log, or the end of the replay, which
// brings back the saved key with the rebuilt layout drawn.
void replay_next_key(ProgramState& state);

}  // namespace quib
