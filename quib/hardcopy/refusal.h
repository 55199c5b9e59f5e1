#pragma once

#include "core/messages.h"
#include "core/program_state.h"

namespace quib {

// A hard-copy command that does nothing says why at once; error_flag tells the window so.
inline void refuse(ProgramState& state, MessageTexts lines) {
    fail(state, lines);
    show_message(state);
}

}  // namespace quib
