// Everything before the first read of the circuit file, and that first read.
#include "shell/start_up.h"

#include "core/arena.h"
#include "core/fatal.h"
#include "core/program_state.h"
#include "files/circuit_file.h"
#include "files/startup_steps.h"
#include "layout/layout_editor.h"
#include "shell/circuit_read_view.h"
#include "shell/init_graphics.h"
#include "shell/program_arguments.h"
#include "shell/startup_screen.h"

namespace quib {
namespace {

// Prepares the program state for the first circuit file, then reads that file and decides where
// the first key comes from. start_up has to run before read_first_file, because it connects the
// hooks through which the reader starts graphics, sets up circuit memory and erases the layout.
// The max_points it works out is what init_graphics later allocates sweep results for.
constexpr int message_colour_in_use = 12;
constexpr int white = 15;

void take_arguments(ProgramState& state, const ProgramArguments& arguments) {
    state.demonstration = arguments.demonstration;
    state.black_and_white = arguments.black_and_white;
    if (arguments.black_and_white) {
        state.window_colours.fill(white);
        state.accent_colours.fill(white);
    }
    state.file_name.assign(arguments.file_name);
}

void clear_board(Board& board) {
    for (BoardValueText& texts : board.texts) {
        texts.value.assign(" ");
        texts.prefix.assign(" ");
    }
    board.param_valid = 0;
}

// What the circuit-file reader leaves to the windows above it while it reads.
void connect_hooks(CircuitFile& file) {
    // The lambda stored in file refers back to that same object, so file must stay alive and in
    // place as long as the hook can run.
    file.hooks.start_graphics = [&file](ProgramState& state) { init_graphics(state, file); };
    file.hooks.allocate_circuit_memory = arena_init;
    file.hooks.erase_layout = erase_circuit;
}

}  // namespace

void start_up(ProgramState& state, CircuitFile& file, const ProgramArguments& arguments) {
    Console& console = state.platform.console;
    // Read before the next line changes the mode, since the exits restore this value.
    state.saved_text_mode = console.text_mode();
    console.set_text_mode(text_mode_colour_80x25);
    take_arguments(state, arguments);
    const std::size_t free_bytes = state.platform.dos.heap_free_bytes();
    // Goes by the name alone, so typing "setup" as the argument brings up the start-up screen as
    // well.
    if (state.file_name.view() == "setup") {
        show_startup_screen(state, free_bytes);
    }

    console.clear_screen();
    console.set_window(1, 1, text_columns, text_rows);
    state.message_colour = message_colour_in_use;
    state.message_area = MessageArea{};
    state.large_chart_shown = false;
    state.help_shown = false;

    state.max_points = sweep_points_for_free_memory(free_bytes);
    if (state.max_points == 0) {
        clear_message(state);
        fatal_error(state, "Insufficient", "memory to run Quib");
    }
    clear_board(state.board);
    state.layout.shown = true;
    connect_hooks(file);
}

void read_first_file(ProgramState& state, CircuitFile& file, const std::string& name) {
    state.device_mark = ArenaMark{};
    state.circuit_mark = ArenaMark{};
    show_circuit_read(state, read_startup_file(state, file, name));
    // With a recorded layout pending, live_input is false and parts_window takes the F3 already in
    // last_key as its first key, which checks the parts and starts the replay.
    state.live_input = !state.circuit_pending;
}

}  // namespace quib
