// Board connectors joined and unjoined, nodes grounded and ungrounded, going to a node.
#include <cmath>
#include <limits>
#include <string>

#include "core/circuit_graph.h"
#include "core/program_state.h"
#include "layout/layout_drawing.h"
#include "layout/layout_editor.h"
#include "layout/layout_walk.h"

namespace quib {
namespace {

bool connector_exists(const LayoutState& state, int n) {
    return n >= 1 && n <= state.port_count && state.port_nets[static_cast<std::size_t>(n)] != nullptr;
}

// The side of the cursor on which the path to the connector leaves: up or down to the
// connector's height, or straight out to the board edge when it is level within w/2.
std::uint8_t path_direction(const ProgramState& state, const Net& connector, int n) {
    // y grows downwards, so a cursor at y 30 and a connector at y 10 give dy 20 and the path goes
    // up.
    const double dy = state.cursor.y_mm - connector.y_mm;
    if (std::fabs(dy) < state.derived.ref_width_mm / 2) {
        return n == 1 || n == 3 ? direction_left : direction_right;
    }
    return dy > 0 ? direction_up : direction_down;
}

Connection* connector_terminal(const Net& node, int n) {
    for (Connection* con = node.connections; con != nullptr; con = con->next) {
        if (con->port_number == n) {
            return con;
        }
    }
    return nullptr;
}

// The junction node nearest the cursor among those at least r/2 away; a later node wins only
// when it is closer by r/2 or more.
Net* nearest_other_node(const ProgramState& state) {
    const double half_r = state.board.value(BoardParam::r) / 2;
    Net* best = nullptr;
    double best_distance = std::numeric_limits<double>::infinity();
    for (Net* net = state.circuit_nets; net != nullptr; net = net->next) {
        if (!is_junction(*net)) {
            continue;
        }
        const double distance = std::hypot(net->x_mm - state.cursor.x_mm, net->y_mm - state.cursor.y_mm);
        // The first node at least half_r away passes, as infinity less half_r is still infinity.
        // With r 2 and a best distance of 5, a node at 4.5 is passed over and one at 4 is taken.
        if (distance >= half_r && distance <= best_distance - half_r) {
            best = net;
            best_distance = distance;
        }
    }
    return best;
}

Net* node_with_ordinal(const LayoutState& state, int ordinal) {
    int count = 0;
    for (Net* net = state.circuit_nets; net != nullptr; net = net->next) {
        if (is_junction(*net) && ++count == ordinal) {
            return net;
        }
    }
    return nullptr;
}

}  // namespace

void join_connector(ProgramState& state, int n) {
    if (!connector_exists(state, n)) {
        return;
    }
    Net& connector = *state.port_nets[static_cast<std::size_t>(n)];
    if (connector.node) {
        set_message_lines(state, 1, {"Port " + std::to_string(n) + " is", "already joined"});
        return;
    }
    const std::uint8_t direction = path_direction(state, connector, n);
    if (state.cursor.net == nullptr) {
        // A join without a node at the cursor starts a new one; this comes after the refusal
        // above, so a refused join adds no net.
        state.cursor.net = new_net(state, 0, true);
    }
    Net& node = *state.cursor.net;
    connector.node = true;
    if (drawing_live(state)) {
        draw_path(state, node, n);
    }
    ++node.connection_count;
    Connection* terminal = new_con(state, &node, direction);
    terminal->port_number = static_cast<std::int16_t>(n);
    ++node.port_field;
}

void detach_connector(ProgramState& state, Net& node, Connection& terminal) {
    // The number is read first, since the terminal must not be used after dispose_con.
    const int n = terminal.port_number;
    --node.port_field;
    dispose_con(state, &terminal);
    state.port_nets[static_cast<std::size_t>(n)]->node = false;
}

void unjoin_connector(ProgramState& state, int n) {
    if (!connector_exists(state, n)) {
        return;
    }
    Net* node = state.cursor.net;
    Connection* terminal = node != nullptr ? connector_terminal(*node, n) : nullptr;
    // Without a terminal for n at this node nothing is removed; the cursor goes to the connector
    // instead.
    if (terminal == nullptr) {
        move_cursor_to_connector(state, n);
        find_node_at_cursor(state);
        return;
    }
    detach_connector(state, *node, *terminal);
    find_node_at_cursor(state);
    redraw_after_removal(state);
}

void ground_node(ProgramState& state) {
    Net* node = state.cursor.net;
    if (node == nullptr || node->ground) {
        return;
    }
    node->ground = true;
    if (drawing_live(state)) {
        draw_ground_mark(state, node->x_mm, node->y_mm);
    }
}

void unground_node(ProgramState& state) {
    Net* node = state.cursor.net;
    if (node == nullptr || !node->ground) {
        return;
    }
    node->ground = false;
    // A drawn mark is taken away by redrawing the whole layout, while ground_node just adds one.
    if (state.live_input) {
        redraw_layout(state);
    }
}

// A replayed key finds its node by the ordinal in its log entry, not by distance from the cursor.
void go_to_node(ProgramState& state) {
    Net* node =
        state.live_input
            ? nearest_other_node(state)
            : node_with_ordinal(state, state.key_log[static_cast<std::size_t>(state.replay.position)].node_ordinal);
    if (node != nullptr) {
        put_cursor_on(state, *node);
    } else {
        // Nothing moved, so there is nothing a replay could repeat.
        state.layout.log_key = false;
    }
}

}  // namespace quib
