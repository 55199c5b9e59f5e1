// How both hard-copy commands refuse, and the mitering fraction both refuse.
#pragma once

#include "core/messages.h"
#include "core/program_state.h"

namespace quib {

// A hard-copy command that does nothing says why at once; error_flag tells the window so.
inline void refuse(ProgramState& state, MessageTexts lines) {
    fail(state, lines);
    show_message(state);
}

// The mitre cut is m times a line's width on each leg: from 1 on it would cut the lines
// themselves away and below 0 notch them, so the artwork is refused rather than drawn wrong.
inline bool mitering_fraction_usable(ProgramState& state) {
    const double m = state.board.m;
    if (m >= 0.0 && m < 1.0) {
        return true;
    }
    refuse(state, {"Mitering fraction", "must be 0<=m<1", "Edit .qib file"});
    return false;
}

}  // namespace quib
