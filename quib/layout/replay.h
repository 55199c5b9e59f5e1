// The layout window's keys: the replay of the key log, and the reader that shows the layout cursor.
#pragma once

namespace quib {

struct ProgramState;

// Sets last_key in the layout window: from the key log while it is replayed (with the ordinal
// check and the end of the replay), else as get_key does, but with the layout cursor shown
// instead of the field cursor while waiting.
void get_layout_key(ProgramState& state);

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

// The replay's part of get_layout_key: the ordinal check of the key just carried out ("Circuit
// changed" stops the replay), then the next key of the log, or the end of the replay, which
// brings back the saved key with the rebuilt layout drawn.
void replay_next_key(ProgramState& state);

}  // namespace quib
