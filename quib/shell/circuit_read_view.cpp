// Shows in the windows what a read of a circuit file changed.
#include "shell/circuit_read_view.h"

#include "core/program_state.h"
#include "files/circuit_file.h"
#include "plot/plot_window.h"
#include "shell/board_drawing.h"
#include "shell/board_fields.h"
#include "shell/parts_drawing.h"

namespace quib {

void show_circuit_read(ProgramState& state, const CircuitFileChanges& changes) {
    if (changes.board_taken) {
        rebuild_board_fields(state);
    }
    if (changes.file_taken) {
        draw_parts_window(state, state.extra_parts_shown ? parts_row_count : parts_row_count / 2);
        // The extra parts rows, when shown, cover the board window.
        if (!state.extra_parts_shown) {
            draw_board_window(state);
        }
    }
    show_read_plot(state, changes);
}

}  // namespace quib
