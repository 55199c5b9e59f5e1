// The circuit graph built and taken apart: nets, terminals, the port nets, junction places.
#include "core/circuit_graph.h"

#include "core/arena.h"
#include "core/fatal.h"
#include "core/program_state.h"

namespace quib {
namespace {

void move_to_mean_of_connections(Net& net) {
    double sum_x = 0.0;
    double sum_y = 0.0;
    int count = 0;
    for (const Connection* con = net.connections; con != nullptr; con = con->next) {
        sum_x += con->x_mm;
        sum_y += con->y_mm;
        ++count;
    }
    // The mean is taken over the terminals actually linked, not over connection_count; an empty
    // list leaves the net where it is instead of dividing by zero.
    if (count > 0) {
        net.x_mm = sum_x / count;
        net.y_mm = sum_y / count;
    }
}

// Unit steps of a direction of travel: right +x, left −x, down +y, up −y.
void direction_steps(std::uint8_t direction, double& dx, double& dy) {
    // At most one of the two steps is non-zero, and a direction that is none of the four gives 0
    // for both.
    dx = direction == direction_right ? 1.0 : direction == direction_left ? -1.0 : 0.0;
    dy = direction == direction_down ? 1.0 : direction == direction_up ? -1.0 : 0.0;
}

}  // namespace

// The count is stored as given while the list starts empty: the terminals come afterwards through
// new_con, which does not change the count.
Net* new_net(ProgramState& state, std::int16_t connection_count, bool node) {
    Net* net = arena_new<Net>(state);
    net->connection_count = connection_count;
    net->node = node;
    net->x_mm = state.cursor.x_mm;
    net->y_mm = state.cursor.y_mm;
    if (!node) {
        net->part = state.current_part;
        if (net->part != nullptr && net->part->kind == 'c') {
            double dx = 0.0;
            double dy = 0.0;
            direction_steps(state.cursor.direction, dx, dy);
            const double pitch = net->part->model.pitch;
            Net* second = arena_new<Net>(state);
            second->part = net->part;
            // Laid right the second line lies toward larger y, laid down toward larger x.
            second->x_mm = state.cursor.x_mm + dy * pitch;
            // The steps trade axes to go across the travel: at (10, 10) with pitch 2, laying right
            // gives dx = 1, dy = 0 and a second line at (10, 12). The second record is reached
            // through second_line alone and is not linked into circuit_nets.
            second->y_mm = state.cursor.y_mm + dx * pitch;
            net->second_line = second;
        }
    }
    // Appending at the tail keeps the nets in order of creation, which matters to choose_join: of
    // equally small joins it takes the first it meets.
    Net** link = &state.circuit_nets;
    while (*link != nullptr) {
        link = &(*link)->next;
    }
    *link = net;
    return net;
}

Connection* new_con(ProgramState& state, Net* net, std::uint8_t direction) {
    Connection* con = arena_new<Connection>(state);
    con->net = net;
    con->x_mm = state.cursor.x_mm;
    con->y_mm = state.cursor.y_mm;
    con->direction = direction;
    Connection** link = &net->connections;
    while (*link != nullptr) {
        link = &(*link)->next;
    }
    *link = con;
    const int n = net->connection_count;
    // n already includes this terminal, so the old mean weighs n - 1: with n = 3, an old x of 4
    // and a new one at 10 give (2 * 4 + 10) / 3 = 6. At n = 1 the node stays where new_net put it.
    if (net->node && n > 1) {
        net->x_mm = ((n - 1) * net->x_mm + con->x_mm) / n;
        net->y_mm = ((n - 1) * net->y_mm + con->y_mm) / n;
    }
    return con;
}

void dispose_con(ProgramState& state, Connection* con) {
    Net* owner = con->net;
    Connection** link = &owner->connections;
    while (*link != nullptr && *link != con) {
        link = &(*link)->next;
    }
    // Reaching the end means the terminal is not in the list of the net it names; fatal_error does
    // not return, so the unlinking below has a valid link.
    if (*link == nullptr) {
        fatal_error(state, "dispose_con");
    }
    *link = con->next;
    // The count is lowered here, whereas new_con leaves raising it to its caller.
    --owner->connection_count;
    if (owner->connection_count == 0) {
        dispose_net(state, owner);
    } else if (owner->node) {
        move_to_mean_of_connections(*owner);
    }
}

// The record itself stays intact: join_nets still reads the connection count of the net after this
// call.
void dispose_net(ProgramState& state, Net* net) {
    Net** link = &state.circuit_nets;
    while (*link != nullptr && *link != net) {
        link = &(*link)->next;
    }
    if (*link == nullptr) {
        fatal_error(state, "dispose_net");
    }
    *link = net->next;
}

void create_port_nets(ProgramState& state) {
    const double s = state.board.value(BoardParam::s);
    const double c = state.board.value(BoardParam::c);
    state.port_count = c != 0.0 ? 4 : 2;
    struct Place {
        double x_mm;
        double y_mm;
    };
    const std::array<Place, 5> places{{
        {s / 2, s / 2},
        {0.0, (s - c) / 2},
        {s, (s - c) / 2},
        {0.0, (s + c) / 2},
        {s, (s + c) / 2},
    }};
    // With c = 0 the loop below stops at port 2, so entries 3 and 4 stay null.
    state.port_nets.fill(nullptr);
    for (int k = 0; k <= state.port_count; ++k) {
        // Port nets are made directly, not with new_net, which would place them at the cursor and
        // link them into circuit_nets.
        Net* port = arena_new<Net>(state);
        // For s = 10 and c = 4 the start is at (5, 5) and the connectors lie at y = 3 and y = 7 on
        // the edges x = 0 and x = 10.
        port->x_mm = places[k].x_mm;
        port->y_mm = places[k].y_mm;
        port->port_field = static_cast<std::int16_t>(k);
        state.port_nets[k] = port;
    }
}

}  // namespace quib
