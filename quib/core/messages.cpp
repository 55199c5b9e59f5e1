// The message operations: setting, showing and clearing lines, and reporting a failure.
#include "core/messages.h"

#include <cmath>

#include "core/program_state.h"

namespace quib {

// Stores the message lines, has them shown or cleared through hooks, and marks failed checks.
// Setting lines or failing only changes state; the show hook is called from show_message alone.
// Clearing a message leaves error_flag as it was, so a failure stays marked after its text is
// gone.
void set_message(MessageState& state, MessageTexts lines) {
    state.messages.clear();
    set_message_lines(state, 1, lines);
}

void set_message_lines(MessageState& state, int first, MessageTexts lines) {
    int k = first;
    for (const std::string_view line : lines) {
        if (k > 3) {
            break;
        }
        state.messages.set(k++, line);
    }
}

void show_message(ProgramState& state) {
    call_hook(state.hooks.show_message, state);
}

void clear_message(ProgramState& state) {
    state.messages.clear();
    state.plot_view.impedance_shown = false;
    call_hook(state.hooks.clear_message, state);
}

void show_message_for(ProgramState& state, double seconds) {
    show_message(state);
    state.platform.clock.delay_ms(static_cast<int>(std::lround(seconds * 1000.0)));
    clear_message(state);
}

void show_lines(ProgramState& state, MessageTexts lines) {
    set_message(state, lines);
    show_message(state);
}

void fail(MessageState& state, MessageTexts lines) {
    set_message(state, lines);
    state.error_flag = true;
}

void fail_lines(MessageState& state, int first, MessageTexts lines) {
    set_message_lines(state, first, lines);
    state.error_flag = true;
}

}  // namespace quib
