/*
 * Replaces the message lines and shows them through a hook; a refusal then raises the error flag,
 * and a timed notice waits and clears the lines again.
 */
#include "hardcopy/hardcopy_messages.h"

#include "core/program_state.h"

namespace quib {

void show_hardcopy_lines(ProgramState& state, std::initializer_list<std::string_view> lines) {
    state.messages.clear();
    int k = 1;
    for (const std::string_view line : lines) {
        // Only message slots 1 to 3 are filled, so a fourth line given is dropped.
        if (k <= 3) {
            state.messages.set(k++, line);
        }
    }
    if (state.hooks.show_message) {
        state.hooks.show_message(state);
    }
}

void refuse_hardcopy(ProgramState& state, std::initializer_list<std::string_view> lines) {
    show_hardcopy_lines(state, lines);
    state.error_flag = true;
}

void show_hardcopy_lines_for(ProgramState& state, std::initializer_list<std::string_view> lines, int ms) {
    show_hardcopy_lines(state, lines);
    state.platform.clock.delay_ms(ms);
    if (state.hooks.clear_message) {
        state.hooks.clear_message(state);
    } else {
        state.messages.clear();
    }
}

}  // namespace quib
