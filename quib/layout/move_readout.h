// The cursor's move in the message area after a typed key.
#pragma once

namespace quib {

struct ProgramState;

// The cursor's displacement since the previous key in the message area when the key was
// typed; the previous position becomes the cursor's after every key, so that the first key
// typed after a replay shows its own move only.
void update_move_readout(ProgramState& state, bool typed);

}  // namespace quib
