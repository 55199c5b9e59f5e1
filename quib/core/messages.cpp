#include "core/messages.h"

#include "core/program_state.h"

namespace quib {

void set_message(ProgramState& state, MessageTexts lines) {
    state.messages.clear();
    int k = 1;
    for (const std::string_view line : lines) {
        if (k > 3) {
            break;
        }
        state.messages.set(k++, line);
    }
}

void show_message(ProgramState& state) { state.hooks.show_message(state); }

void clear_message(ProgramState& state) { state.hooks.clear_message(state); }

void show_lines(ProgramState& state, MessageTexts lines) {
    set_message(state, lines);
    show_message(state);
}

void fail(ProgramState& state, MessageTexts lines) {
    set_message(state, lines);
    state.error_flag = true;
}

}  // namespace quib
