// The halt key between two steps of a long command: h halts, anything else beeps.
#include "core/halt_key.h"

#include "core/program_state.h"

namespace quib {

bool halt_key_pressed(ProgramState& state) {
    Keyboard& keyboard = state.platform.keyboard;
    if (!keyboard.key_waiting()) {
        return false;
    }
    const std::uint8_t key = keyboard.read_key();
    // Left unread, the scan code would pass for a key on the next call: Up's 72 equals 'H' and
    // would halt.
    if (key == 0) {
        keyboard.read_key();  // the scan code of an extended key
    }
    if (key == 'h' || key == 'H') {
        return true;
    }
    call_hook(state.hooks.beep, state);
    return false;
}

}  // namespace quib
