// A design opened as at start-up, a window run over keys, its messages read.
#include "tests/shell/window_fixture.h"

#include "core/key_codes.h"
#include "layout/layout_editor.h"
#include "shell/board_window.h"
#include "shell/parts_window.h"
#include "shell/program_arguments.h"
#include "shell/start_up.h"
#include "tests/files/file_fixture.h"

namespace quib::test {

std::string drawn_design() {
    return board_lines() + text_of({"\\p", "tline 50O 30D", "tline 30O 45D", "\\c", "  97   0  a", " 205   2  right"});
}

void WindowTest::open_design(const std::string& text) {
    write_file("design.qib", text);
    ProgramArguments arguments;
    arguments.file_name = "design.qib";
    start_up(*state, file, arguments);
    read_first_file(*state, file, arguments.file_name);
    if (!state->live_input) {
        // As the main loop does: the parts window takes F3 as its leaving key and replays.
        run_window(window_parts, "");
        finish_replay();
    }
    state->messages.clear();
    test_platform->backend.tones.clear();
}

int WindowTest::run_window(int window, std::string_view keys) {
    queue_keys(keys);
    state->current_window = window;
    return exit_code_of([&] {
        switch (window) {
        case window_layout: layout_window(*state); break;
        case window_parts: parts_window(*state, file, parts_memory); break;
        case window_board: board_window(*state); break;
        default: FAIL() << "no such window " << window;
        }
    });
}

void WindowTest::finish_replay() {
    if (state->last_key == key_code::f1 && !state->live_input) {
        state->current_window = window_layout;
        // Ended by F1 the layout window goes on reading keys after the replay, up to the end
        // of the input.
        exit_code_of([&] { layout_window(*state); });
    }
}

std::string WindowTest::messages() const {
    return std::string(state->messages.line(1)) + "|" + std::string(state->messages.line(2)) + "|" +
           std::string(state->messages.line(3));
}

}  // namespace quib::test
