// The whole program after the long options: start-up, first read, main loop.
#include "shell/run_quib.h"

#include <string>

#include "core/program_state.h"
#include "files/circuit_file.h"
#include "layout/layout_editor.h"
#include "platform/text_files.h"
#include "plot/plot_window.h"
#include "shell/board_window.h"
#include "shell/main_loop.h"
#include "shell/parts_window.h"
#include "shell/start_up.h"

namespace quib {

void run_quib(ProgramState& state, CircuitFile& file, const ProgramArguments& arguments,
              const AfterFirstRead& after_first_read) {
    start_up(state, file, arguments);
    attach_plot_window(state, file);
    read_first_file(state, file, state.file_name.str());
    if (after_first_read) {
        after_first_read(state, file);
    }
    // The title names the file, not the folders a dropped one came from.
    state.desktop.design_name = [&file](const ProgramState&) {
        return std::string(own_name(file.current_file_name.view()));
    };
    mark_design_saved(state);
    PartsWindowMemory parts_memory;
    const WindowHandlers handlers{
        layout_window,
        plot_window,
        [&file, &parts_memory](ProgramState& s) { parts_window(s, file, parts_memory); },
        board_window,
    };
    run_main_loop(state, handlers);
}

}  // namespace quib
