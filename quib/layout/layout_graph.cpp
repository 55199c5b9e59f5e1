// The cursor net, `node_ordinal`, `erase_circuit`, and the redraw after removals.
#include "core/arena.h"
#include "core/program_state.h"
#include "layout/layout_drawing.h"
#include "layout/layout_editor.h"
#include "layout/layout_walk.h"
#include "screen/message_area.h"
#include "screen/text_cells.h"

namespace quib {

void find_node_at_cursor(ProgramState& state) {
    LayoutCursor& cursor = state.cursor;
    // Cleared first, so a search that finds nothing leaves null, which the callers test for.
    cursor.net = nullptr;
    for (Net* net = state.circuit_nets; net != nullptr; net = net->next) {
        const Connection* first = net->connections;
        if (is_junction(*net) && first != nullptr &&
            within_resolution(state, first->x_mm, first->y_mm, cursor.x_mm, cursor.y_mm)) {
            cursor.net = net;
            return;
        }
    }
}

void move_cursor_to_connector(LayoutState& state, int n) {
    // An unknown number or empty slot leaves the cursor where it is. `cursor.net` is not touched
    // in either case.
    const Net* port = n >= 0 && n <= state.port_count ? state.port_nets[static_cast<std::size_t>(n)] : nullptr;
    if (port == nullptr) {
        return;
    }
    state.cursor.x_mm = port->x_mm;
    state.cursor.y_mm = port->y_mm;
    // A new circuit starts from the centre: the move read-out counts from there.
    if (n == 0) {
        state.cursor.previous_x_mm = port->x_mm;
        state.cursor.previous_y_mm = port->y_mm;
    }
}

// Counts in list order and skips part nets: in the list part, node, part, node, the second node
// has ordinal 2.
std::int16_t node_ordinal(const LayoutState& state) {
    std::int16_t ordinal = 0;
    for (const Net* net = state.circuit_nets; net != nullptr; net = net->next) {
        if (is_junction(*net)) {
            ++ordinal;
            if (net == state.cursor.net) {
                return ordinal;
            }
        }
    }
    return 0;
}

void redraw_after_removal(ProgramState& state) {
    if (state.circuit_nets == nullptr) {
        // Done in a replay too, since the keys that follow start from this position; only the
        // repaint is kept for live input.
        move_cursor_to_connector(state, 0);
    }
    if (state.live_input) {
        redraw_layout(state);
    }
}

void erase_circuit(ProgramState& state) {
    clear_message(state);
    if (state.current_part != nullptr) {
        write_field(state, 7, *state.current_part);
    }
    state.current_part = &state.parts[0];
    // Gives up the circuit's nets all at once, so each pointer to them must be cleared below
    // before `redraw_layout` walks the list.
    arena_restart_region(state.arena, state.circuit_mark);
    state.replay.position = 0;
    // A replay rebuilds the circuit its key log describes, so that log and what belongs to it
    // stay.
    if (state.live_input) {
        state.sdata_present = false;
        state.circuit_pending = false;
        state.replay.board_changed = false;
        state.plot_shown = false;
        state.layout.extra_parts_used = false;
        state.key_log_count = 0;
    }
    for (PartEntry& row : state.parts) {
        row.placements = 0;
    }
    state.circuit_nets = nullptr;
    state.cursor.net = nullptr;
    state.port_nets.fill(nullptr);
    // Called in a replay as well: with the list empty, this creates the port nets again and puts
    // the cursor on the start point.
    redraw_layout(state);
}

}  // namespace quib
