// `select_part`, `draw_or_step`, `erase_or_move`: the layout editor's commands.
#include <array>
#include <string>

#include "core/circuit_graph.h"
#include "core/program_state.h"
#include "layout/layout_editor.h"
#include "layout/layout_walk.h"
#include "layout/replay.h"
#include "screen/text_cells.h"

namespace quib {
namespace {

// The arrow that crosses from a coupled-line terminal to its partner on the other line, by
// the node terminal's direction d and the part port k of its mate.
struct Crossing {
    std::uint8_t d = 0;
    std::array<std::uint8_t, 4> arrow_by_port{};  // k = 1 … 4
};
constexpr std::array<Crossing, 4> crossings{{
    {direction_up, {direction_left, direction_right, direction_right, direction_left}},
    {direction_right, {direction_down, direction_up, direction_up, direction_down}},
    {direction_left, {direction_up, direction_down, direction_down, direction_up}},
    {direction_down, {direction_right, direction_left, direction_left, direction_right}},
}};

bool crosses(std::uint8_t d, int k, std::uint8_t arrow) {
    for (const Crossing& crossing : crossings) {
        if (crossing.d == d && k >= 1 && k <= 4) {
            return crossing.arrow_by_port[static_cast<std::size_t>(k - 1)] == arrow;
        }
    }
    return false;
}

// An arrow needs a valid current part; a replay that meets one no longer valid stops.
bool refuse_invalid_part(ProgramState& state) {
    const PartEntry* part = state.current_part;
    if (part != nullptr && part->evaluated && !state.layout.failed_selection) {
        return false;
    }
    state.layout.log_key = false;
    if (state.live_input) {
        set_message_lines(state, 2, {"Invalid part"});
    } else {
        stop_replay(state);
        set_message(state, {"Part used in", "layout has been", "deleted"});
    }
    return true;
}

// The cursor net's first terminal on the side of the direction, null when that side is free.
Connection* terminal_toward(const LayoutState& state, std::uint8_t direction) {
    if (state.cursor.net == nullptr) {
        return nullptr;
    }
    for (Connection* con = state.cursor.net->connections; con != nullptr; con = con->next) {
        if ((con->direction & direction) != 0) {
            return con;
        }
    }
    return nullptr;
}

// What an arrow or Shift+arrow finds on its side of the cursor net.
struct Side {
    bool refused = false;
    Connection* part_terminal = nullptr;  // of the part that lies that way; null: the side is free
};

Side start_walk(ProgramState& state, std::uint8_t direction) {
    Side side;
    side.refused = refuse_invalid_part(state);
    if (side.refused) {
        return side;
    }
    state.cursor.direction = direction;
    state.layout.path_to_port = false;
    const Connection* toward = terminal_toward(state, direction);
    if (toward != nullptr && toward->port_number != 0) {
        set_message_lines(state, 1, {"Cannot go over", "path to port"});
        state.layout.path_to_port = true;
        state.layout.log_key = false;
        side.refused = true;
    } else if (toward != nullptr) {
        side.part_terminal = toward->mate;
    }
    return side;
}

Connection* previous_terminal(const Net& part_net, const Connection& terminal) {
    for (Connection* con = part_net.connections; con != nullptr; con = con->next) {
        if (con->next == &terminal) {
            return con;
        }
    }
    return nullptr;
}

// From the part terminal the cursor arrived on to the one it leads to.
Connection* far_terminal(const LayoutState& state, Connection& arrival) {
    const Net& part_net = *arrival.net;
    if (is_device(*part_net.part)) {
        return state.cursor.direction == part_net.connections->direction ? arrival.next
                                                                         : previous_terminal(part_net, arrival);
    }
    const int k = arrival.part_port;
    return terminal_with_part_port(part_net, k == 2 ? 1 : k == 4 ? 3 : k + 1);
}

void step_over(ProgramState& state, Connection& arrival) {
    if (terminal_count(*arrival.net) == 1) {
        set_message_lines(state, 1, {"Cannot step", "over 1 port"});
        state.cursor.net = arrival.mate->net;
        state.layout.log_key = false;
        return;
    }
    const Connection* target = far_terminal(state, arrival);
    put_cursor_on(state, *(target != nullptr ? target : &arrival)->mate->net);
}

bool cross_coupled_lines(LayoutState& state, std::uint8_t arrow) {
    for (const Connection* con = state.cursor.net != nullptr ? state.cursor.net->connections : nullptr; con != nullptr;
         con = con->next) {
        const Connection* mate = con->mate;
        if (mate == nullptr || !is_coupled_line(*mate->net->part) || !crosses(con->direction, mate->part_port, arrow)) {
            continue;
        }
        const Connection* partner = terminal_with_part_port(*mate->net, coupled_partner_port(mate->part_port));
        if (partner != nullptr && partner->mate != nullptr) {
            put_cursor_on(state, *partner->mate->net);
            return true;
        }
    }
    return false;
}

void erase_part(ProgramState& state, Net& part_net) {
    PartEntry& part = *part_net.part;
    --part.placements;
    // The cursor goes back by the part's length, so the replay of this key needs the row as
    // it is now: a later change to it must rebuild the layout, or the saved key log would
    // replay to another layout than the one shown (or stop at a row since cleared).
    part.stepped = true;
    Net* remembered = nullptr;
    for (Connection* con = part_net.connections; con != nullptr; con = con->next) {
        Net& node = *con->mate->net;
        dispose_con(state, con->mate);
        if (node.connection_count == 1 && node.connections->port_number != 0) {
            detach_connector(state, node, *node.connections);
        }
        if (node.connection_count == 0) {
            // A part whose two terminals shared this node has just removed it.
            if (remembered == &node) {
                remembered = nullptr;
            }
            continue;
        }
        remembered = &node;
    }
    const UnitSteps steps = unit_steps(state.cursor.direction);
    state.cursor.x_mm += steps.dx * part.model.length;
    state.cursor.y_mm += steps.dy * part.model.length;
    dispose_net(state, &part_net);
    find_node_at_cursor(state);
    if (state.cursor.net == nullptr && remembered != nullptr) {
        put_cursor_on(state, *remembered);
    }
    redraw_after_removal(state);
}

// Half the current part's length along the direction and half its pitch across.
void move_cursor(ProgramState& state) {
    const PartModel& model = state.current_part->model;
    const UnitSteps steps = unit_steps(state.cursor.direction);
    const double x = state.cursor.x_mm + (steps.dx * model.length + steps.dy * model.pitch) / 2;
    const double y = state.cursor.y_mm + (steps.dy * model.length + steps.dx * model.pitch) / 2;
    const double s = state.board.value(BoardParam::s);
    if (x < 0.0 || x > s || y < 0.0 || y > s) {
        refuse_outside_board(state);
        return;
    }
    state.current_part->stepped = true;
    state.cursor.x_mm = x;
    state.cursor.y_mm = y;
    find_node_at_cursor(state);
}

}  // namespace

void select_part(ProgramState& state, char letter) {
    const char lower = letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
    const int index = lower - 'a';
    const bool valid = index >= 0 && index < parts_row_count && state.parts[index].evaluated &&
                       (index < first_extra_row || state.extra_parts_shown);
    if (!valid) {
        set_message_lines(state, 1, {std::string(1, lower) + " is not a", "valid part"});
        state.layout.log_key = false;
        state.layout.failed_selection = true;
        return;
    }
    if (state.current_part != nullptr) {
        write_field(state, 7, *state.current_part);
    }
    state.current_part = &state.parts[index];
    write_field(state, 15, *state.current_part);
    state.layout.failed_selection = false;
}

void draw_or_step(ProgramState& state, std::uint8_t direction) {
    const Side side = start_walk(state, direction);
    if (side.refused) {
        return;
    }
    if (side.part_terminal != nullptr) {
        step_over(state, *side.part_terminal);
    } else if (!cross_coupled_lines(state, direction)) {
        lay_current_part(state);
    }
}

void erase_or_move(ProgramState& state, std::uint8_t direction) {
    const Side side = start_walk(state, direction);
    if (side.refused) {
        return;
    }
    if (side.part_terminal != nullptr) {
        erase_part(state, *side.part_terminal->net);
    } else {
        move_cursor(state);
    }
}

}  // namespace quib
