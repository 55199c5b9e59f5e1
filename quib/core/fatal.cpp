// The fatal path: graphics closed, the text mode restored, "FATAL ERROR:" shown, exit code 3.
#include "core/fatal.h"

#include "core/program_state.h"

namespace quib {

void fatal_error(ProgramState& state) {
    Platform& platform = state.platform;
    platform.graphics.close();
    platform.console.set_text_mode(state.saved_text_mode);
    platform.console.set_window(1, 1, text_columns, text_rows);
    set_message_lines(state, 1, {"FATAL ERROR:"});
    platform.console.set_text_colour(state.message_colour);
    for (int k = 1; k <= 3; ++k) {
        const std::string_view text = state.messages.line(k);
        // An empty line is skipped but keeps its row, because the row follows from k.
        if (text.empty()) {
            continue;
        }
        platform.console.go_to(centred_column(state.message_area, static_cast<int>(text.size())),
                               state.message_area.top + k - 1);
        platform.console.write(text);
    }
    platform.console.go_to(1, 23);
    // The function is declared noreturn, so end_program must not come back here.
    platform.end_program(exit_fatal);
}

void fatal_error(ProgramState& state, std::string_view line2, std::string_view line3) {
    // The caller's lines must be set first, because the call below shows them and does not return.
    set_message_lines(state, 2, {line2, line3});
    fatal_error(state);
}

}  // namespace quib
