// The main loop: the window last_key names, its label marked, until Esc.
#include "shell/main_loop.h"

#include "core/fatal.h"
#include "core/key_codes.h"
#include "core/program_state.h"
#include "layout/replay.h"
#include "screen/window_keys.h"

namespace quib {

void run_main_loop(ProgramState& state, const WindowHandlers& handlers) {
    do {
        const int window = state.last_key - key_code::f1 + 1;
        if (window < window_layout || window > window_board) {
            fatal_error(state, "main loop", "no window key");
        }
        state.current_window = window;
        state.help_shown = false;
        highlight_window_label(state, window);
        handlers[static_cast<std::size_t>(window - 1)](state);
        // Replays run in the layout window; one it left before the log's end is ended here,
        // so keys come from the keyboard again whatever window comes next.
        if (window == window_layout) {
            close_replay(state);
        }
        // The board window's label lies under the extra parts rows, which its exit redrew.
        if (!(window == window_board && state.extra_parts_shown)) {
            unhighlight_window_label(state, window);
        }
    } while (state.last_key != key_code::esc);
    Platform& platform = state.platform;
    platform.graphics.close();
    platform.console.set_text_mode(state.saved_text_mode);
    platform.console.clear_screen();
    platform.end_program(exit_normal);
}

}  // namespace quib
