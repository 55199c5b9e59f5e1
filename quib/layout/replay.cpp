#include <string_view>

#include "core/key_codes.h"
#include "core/program_state.h"
#include "layout/key_input.h"
#include "layout/layout_drawing.h"
#include "layout/layout_editor.h"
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

void end_replay(ProgramState& state) {
    state.live_input = true;
    state.last_key = state.replay.saved_key;
    state.circuit_pending = false;
    state.replay.board_type_changed = false;
    write_status(state, checking_blank);
    redraw_layout(state);
}

}  // namespace

void start_replay(ProgramState& state) {
    state.live_input = false;
    erase_circuit(state);
    state.replay.saved_key = state.last_key;
    state.last_key = key_code::f1;
    write_status(state, checking_text);
}

void stop_replay(ProgramState& state, bool redraw) {
    state.live_input = true;
    state.last_key = key_code::f3;
    state.current_field = state.current_part;
    write_status(state, checking_blank);
    if (redraw) {
        redraw_layout(state);
    }
}

void replay_next_key(ProgramState& state) {
    ReplayState& replay = state.replay;
    if (replay.position > 0 && node_ordinal(state) != state.key_log[static_cast<std::size_t>(replay.position)].node_ordinal) {
        stop_replay(state, true);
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
