// `lay_current_part`: a part laid from the cursor, coupled pairs continued, the board edge.
#include <cstddef>

#include "core/circuit_graph.h"
#include "core/program_state.h"
#include "layout/layout_drawing.h"
#include "layout/layout_editor.h"
#include "layout/layout_walk.h"
#include "layout/replay.h"

namespace quib {
namespace {

// Where and how the part goes: its first terminal's position and the direction of travel;
// when a coupled pair continues another on one centre line, the nodes its terminals 1 and 3
// join.
struct LayingPlan {
    double x_mm = 0.0;
    double y_mm = 0.0;
    std::uint8_t direction = direction_right;
    Net* node_1 = nullptr;
    Net* node_3 = nullptr;
};

std::uint8_t direction_of(double dx, double dy) {
    if (dx != 0.0) {
        return dx > 0.0 ? direction_right : direction_left;
    }
    return dy > 0.0 ? direction_down : direction_up;
}

// The cursor node's terminal toward a coupled-line part; the last such one counts.
const Connection* terminal_toward_coupled_lines(const Net& node) {
    const Connection* found = nullptr;
    for (const Connection* con = node.connections; con != nullptr; con = con->next) {
        if (con->mate != nullptr && con->mate->net->part != nullptr && is_coupled_line(*con->mate->net->part)) {
            found = con;
        }
    }
    return found;
}

// A coupled pair laid from the end of another: along the existing lines on the side away
// from the other line it joins both ends and shares their centre line; toward the side away
// from both lines it turns and lays the new pair beside them.
void continue_coupled_lines(const ProgramState& state, LayingPlan& plan) {
    Net* a = state.cursor.net;
    if (a == nullptr || !is_coupled_line(*state.current_part)) {
        return;
    }
    const Connection* toward = terminal_toward_coupled_lines(*a);
    if (toward == nullptr) {
        return;
    }
    const Connection& existing = *toward->mate;
    const Connection* partner = terminal_with_part_port(*existing.net, coupled_partner_port(existing.part_port));
    if (partner == nullptr || partner->mate == nullptr) {
        return;
    }
    Net* b = partner->mate->net;
    const double po = existing.net->part->model.pitch;
    const double pn = state.current_part->model.pitch;
    // u: the unit step from A across the existing lines toward B.
    double ux = 0.0;
    double uy = 0.0;
    if (within_resolution(state, a->x_mm, 0.0, b->x_mm, 0.0)) {
        uy = a->y_mm > b->y_mm ? -1.0 : 1.0;
    } else {
        ux = a->x_mm > b->x_mm ? -1.0 : 1.0;
    }
    // A pair laid in direction d has its second line toward (dy, dx) of d's steps.
    const std::uint8_t second_line_away = direction_of(-uy, -ux);
    const std::uint8_t second_line_toward = reversed(second_line_away);
    const std::uint8_t away_from_both = direction_of(-ux, -uy);
    if (plan.direction == second_line_away) {
        plan.x_mm += ux * (po + pn) / 2;
        plan.y_mm += uy * (po + pn) / 2;
        plan.node_1 = b;
        plan.node_3 = a;
    } else if (plan.direction == second_line_toward) {
        plan.x_mm += ux * (po - pn) / 2;
        plan.y_mm += uy * (po - pn) / 2;
        plan.node_1 = a;
        plan.node_3 = b;
    } else if (plan.direction == away_from_both) {
        if (toward->direction == reversed(second_line_toward)) {
            plan.direction = second_line_toward;
            plan.x_mm -= ux * pn;
            plan.y_mm -= uy * pn;
        } else {
            plan.direction = second_line_away;
        }
    }
}

bool within_board(double coordinate_mm, double s) {
    return coordinate_mm >= 0.0 && coordinate_mm <= s;
}

// The far end of the first line along the direction, and its edges across it (W/2 to one
// side, W/2 + P to the second line's side), lie on the board.
bool far_end_on_board(const ProgramState& state, const LayingPlan& plan) {
    const PartModel& model = state.current_part->model;
    const double s = state.board.value(BoardParam::s);
    const UnitSteps steps = unit_steps(plan.direction);
    const double end_x = plan.x_mm + steps.dx * model.length;
    const double end_y = plan.y_mm + steps.dy * model.length;
    const bool horizontal = steps.dx != 0.0;
    const double along = horizontal ? end_x : end_y;
    const double across = horizontal ? end_y : end_x;
    const double second_side = horizontal ? steps.dx : steps.dy;
    return within_board(along, s) && within_board(across - second_side * model.width / 2, s) &&
           within_board(across + second_side * (model.width / 2 + model.pitch), s);
}

// A board connector within r of the cursor that is joined (or free).
int connector_at_cursor(const ProgramState& state, bool joined) {
    for (int n = 1; n <= state.port_count; ++n) {
        const Net* port = state.port_nets[static_cast<std::size_t>(n)];
        if (port != nullptr && port->node == joined &&
            within_resolution(state, port->x_mm, port->y_mm, state.cursor.x_mm, state.cursor.y_mm)) {
            return n;
        }
    }
    return 0;
}

// Terminal k's position (from 1): along the first line, or beside it on the second line for
// terminals 3 and 4 of coupled lines.
void move_cursor_to_terminal(ProgramState& state, const LayingPlan& plan, int k) {
    const PartEntry& part = *state.current_part;
    const UnitSteps steps = unit_steps(plan.direction);
    const bool second_line = is_coupled_line(part) && k > 2;
    const int index = second_line ? k - 2 : k;
    const int count = is_coupled_line(part) ? 2 : part.ports;
    const double fraction = count > 1 ? static_cast<double>(index - 1) / (count - 1) : 0.0;
    const double across = second_line ? part.model.pitch : 0.0;
    state.cursor.x_mm = plan.x_mm + steps.dx * part.model.length * fraction + steps.dy * across;
    state.cursor.y_mm = plan.y_mm + steps.dy * part.model.length * fraction + steps.dx * across;
}

// The node terminal k joins, its connection count already raised for the terminal.
Net* node_for_terminal(ProgramState& state, const LayingPlan& plan, int k) {
    Net* node = k == 1 ? plan.node_1 : k == 3 ? plan.node_3 : nullptr;
    if (node == nullptr) {
        find_node_at_cursor(state);
        node = state.cursor.net;
    }
    if (node == nullptr) {
        const int n = connector_at_cursor(state, false);
        if (n == 0) {
            return new_net(state, 1, true);
        }
        join_connector(state, n);
        node = state.cursor.net;
    }
    ++node->connection_count;
    return node;
}

// Inner terminals of a device lie on both sides of it.
std::uint8_t terminal_direction(const PartEntry& part, int k, std::uint8_t direction) {
    if (!is_device(part) || k == 1 || k == part.ports) {
        return direction;
    }
    return direction == direction_up || direction == direction_down ? direction_up_down : direction_left_right;
}

void lay_terminals(ProgramState& state, const LayingPlan& plan, Net& part_net) {
    const PartEntry& part = *state.current_part;
    Net* node = nullptr;
    for (int k = 1; k <= part.ports; ++k) {
        node = node_for_terminal(state, plan, k);
        const std::uint8_t direction = terminal_direction(part, k, state.cursor.direction);
        Connection* part_terminal = new_con(state, &part_net, direction);
        part_terminal->part_port = static_cast<std::int16_t>(k);
        Connection* node_terminal = new_con(state, node, direction);
        part_terminal->mate = node_terminal;
        node_terminal->mate = part_terminal;
        if (k < part.ports) {
            move_cursor_to_terminal(state, plan, k + 1);
            if (!is_device(part) || k + 1 == part.ports) {
                state.cursor.direction = reversed(state.cursor.direction);
            }
        }
    }
    state.cursor.net = node;
}

}  // namespace

void refuse_outside_board(ProgramState& state) {
    state.layout.log_key = false;
    if (!state.live_input) {
        stop_replay(state);
    }
    set_message_lines(state, 1, {"The part lies", "outside the board"});
}

void lay_current_part(ProgramState& state) {
    LayingPlan plan;
    plan.x_mm = state.cursor.x_mm;
    plan.y_mm = state.cursor.y_mm;
    plan.direction = state.cursor.direction;
    continue_coupled_lines(state, plan);
    if (!far_end_on_board(state, plan)) {
        refuse_outside_board(state);
        return;
    }
    state.cursor.x_mm = plan.x_mm;
    state.cursor.y_mm = plan.y_mm;
    state.cursor.direction = plan.direction;
    if (connector_at_cursor(state, true) != 0) {
        go_to_node(state);
        return;
    }
    PartEntry& part = *state.current_part;
    if (&part - state.parts.data() >= first_extra_row) {
        state.layout.extra_parts_used = true;
    }
    ++part.placements;
    Net* part_net = new_net(state, part.ports, false);
    if (drawing_live(state)) {
        draw_part(state, *part_net);
    }
    lay_terminals(state, plan, *part_net);
}

}  // namespace quib
