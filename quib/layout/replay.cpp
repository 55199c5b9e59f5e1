// `start_replay`, `replay_next_key`, `stop_replay`: the layout rebuilt from the key log.
#include <string_view>

#include "core/key_codes.h"
#include "core/program_state.h"
#include "layout/layout_drawing.h"
#include "layout/layout_editor.h"
#include "layout/replay.h"
#include "screen/desktop_input.h"
#include "screen/key_input.h"
#include "screen/text_cells.h"

namespace quib {
namespace {

constexpr int status_colour = 12;
constexpr std::string_view checking_text = "Checking Circuit.";
constexpr std::string_view checking_blank = "                 ";
static_assert(checking_text.size() == checking_blank.size());

// The status text is not written in demonstration mode, so it is not blanked there either.
void write_status(ProgramState& state, std::string_view text) {
    if (!state.demonstration) {
        const CellPosition& at = state.screen_layout.status;
        write_at(state, at.column, at.row, status_colour, text);
    }
}

// The status is written over the file name, which comes back when the status goes.
void clear_status(ProgramState& state) {
    write_status(state, checking_blank);
    if (!state.large_chart_shown) {
        call_hook(state.plot_view.show_file_name, state);
    }
}

// The layout as the replay left it. The cursor stays where the last key put it: a redraw of
// a circuit without parts would send it to the start point, where typing did not, and the
// keys typed next would then be laid elsewhere when the log is replayed again.
void draw_replayed_layout(ProgramState& state) {
    const double x_mm = state.cursor.x_mm;
    const double y_mm = state.cursor.y_mm;
    redraw_layout(state);
    state.cursor.x_mm = x_mm;
    state.cursor.y_mm = y_mm;
    const PixelPoint at = board_to_pixel(state, x_mm, y_mm);
    state.cursor.pixel_x = at.x;
    state.cursor.pixel_y = at.y;
}

void end_replay(ProgramState& state) {
    state.live_input = true;
    state.last_key = state.replay.saved_key;
    state.circuit_pending = false;
    state.replay.board_changed = false;
    clear_status(state);
    draw_replayed_layout(state);
}

}  // namespace

void get_layout_key(ProgramState& state) {
    if (!state.live_input) {
        replay_next_key(state);
    } else if (state.demonstration) {
        get_key(state);
    } else {
        show_layout_cursor(state);
        get_window_key(state, false);
        hide_layout_cursor(state);
    }
}

void start_replay(ProgramState& state) {
    state.live_input = false;
    erase_circuit(state);
    state.replay.saved_key = state.last_key;
    state.last_key = key_code::f1;
    write_status(state, checking_text);
}

// The graph holds what the replay rebuilt so far; the screen must show that, not the erased
// board.
void stop_replay(ProgramState& state) {
    state.live_input = true;
    state.last_key = key_code::f3;
    state.current_field = state.current_part;
    clear_status(state);
    draw_replayed_layout(state);
}

bool close_replay(ProgramState& state) {
    if (state.live_input) {
        return false;
    }
    state.live_input = true;
    state.circuit_pending = false;
    state.replay.board_changed = false;
    clear_status(state);
    draw_replayed_layout(state);
    return true;
}

void replay_next_key(ProgramState& state) {
    ReplayState& replay = state.replay;
    if (replay.position > 0 &&
        node_ordinal(state) != state.key_log[static_cast<std::size_t>(replay.position)].node_ordinal) {
        stop_replay(state);
        set_message(state, {"Circuit changed", "Edit part or", "erase circuit"});
        return;
    }
    ++replay.position;
    if (replay.position > state.key_log_count) {
        end_replay(state);
        return;
    }
    state.last_key = state.key_log[static_cast<std::size_t>(replay.position)].key;
}

}  // namespace quib
