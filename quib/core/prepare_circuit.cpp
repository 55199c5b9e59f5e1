// `prepare_circuit`, `fill_part_matrices`: the reduction's pre-pass and the part matrices.
#include "core/circuit_graph.h"
#include "core/matrix_cells.h"
#include "core/model_constants.h"
#include "core/network.h"

namespace quib {
namespace {

// A two-way junction of two part terminals, or of one part terminal and a board connector, is
// a plain through connection: it is removed and its terminals meet directly.
bool is_through_node(const Net& net) {
    return net.node && net.connection_count == 2 && !net.ground && net.port_field != 2;
}

void eliminate_through_node(ProgramState& state, Net& node) {
    Connection* first = node.connections;
    Connection* second = first->next;
    if (first->port_number == 0 && second->port_number == 0) {
        first->mate->mate = second->mate;
        second->mate->mate = first->mate;
    } else {
        const Connection* connector = first->port_number != 0 ? first : second;
        Connection* part_terminal = (connector == first ? second : first)->mate;
        part_terminal->port_number = connector->port_number;
        part_terminal->mate = nullptr;
        part_terminal->net->port_field = 1;
    }
    dispose_net(state, &node);
}

void eliminate_through_nodes(ProgramState& state) {
    Net* net = state.circuit_nets;
    while (net != nullptr) {
        Net* next = net->next;
        if (is_through_node(*net)) {
            eliminate_through_node(state, *net);
        }
        net = next;
    }
}

// Marks board connectors needed only one way and removes those no plotted field names: a
// removed connector is left terminated in the reference impedance.
void trim_connectors(ProgramState& state, Net& net) {
    int position = 1;
    Connection* con = net.connections;
    while (con != nullptr) {
        Connection* next = con->next;
        con->leaving_only = false;
        con->incident_only = false;
        if (con->port_number != 0) {
            const bool as_row = state.needed_as_row[con->port_number];
            const bool as_column = state.needed_as_column[con->port_number];
            if (!as_row && !as_column) {
                get_c_and_remove(state, position, net.connections);
                --net.connection_count;
                con = next;
                continue;
            }
            con->leaving_only = as_row && !as_column;
            con->incident_only = as_column && !as_row;
        }
        ++position;
        con = next;
    }
}

// The ideal junction of `size` terminals (those trimmed still count: they are terminated,
// not gone), or a short to ground.
Complex junction_value(const Net& net, bool diagonal, int size) {
    using model_constant::near_one;
    if (net.ground) {
        return Complex{diagonal ? -near_one : 0.0, 0.0};
    }
    const double through = 2.0 / size;
    return Complex{near_one * (diagonal ? through - 1.0 : through), 0.0};
}

// Every cell of the net's matrix: column by column, one list per connection.
void allocate_net_matrix(ProgramState& state, Net& net, int junction_size) {
    for (Connection* owner = net.connections; owner != nullptr; owner = owner->next) {
        SEntry** tail = &owner->matrix_row;
        for (const Connection* at = net.connections; at != nullptr; at = at->next) {
            SEntry* cell = new_cell(state, !at->incident_only && !owner->leaving_only);
            if (net.node && cell->value != nullptr) {
                *cell->value = junction_value(net, at == owner, junction_size);
            }
            *tail = cell;
            tail = &cell->next;
        }
        *tail = nullptr;
    }
}

// An open end reflects, a grounded end short-circuits; a one-port part overwrites its cell.
void allocate_end_matrix(ProgramState& state, Net& net) {
    Connection& only = *net.connections;
    only.leaving_only = false;
    only.incident_only = false;
    SEntry* cell = new_cell(state, true);
    *cell->value = Complex{net.node && net.ground ? -model_constant::near_one : model_constant::near_one, 0.0};
    only.matrix_row = cell;
}

// The element of a part's list with incident port `incident` and leaving port `leaving`;
// a null or missing cell is an exact zero.
Complex part_element(const PartEntry& part, int incident, int leaving) {
    return factor_of(cell_at(part.part_matrix, (incident - 1) * part.ports + leaving));
}

void fill_net_from_part(Net& net) {
    const PartEntry& part = *net.part;
    for (Connection* q = net.connections; q != nullptr; q = q->next) {
        SEntry* cell = q->matrix_row;
        for (const Connection* r = net.connections; r != nullptr && cell != nullptr; r = r->next, cell = cell->next) {
            if (cell->value != nullptr) {
                *cell->value = part_element(part, q->part_port, r->part_port);
            }
        }
    }
}

}  // namespace

void prepare_circuit(ProgramState& state) {
    eliminate_through_nodes(state);
    for (Net* net = state.circuit_nets; net != nullptr; net = net->next) {
        const int size = net->connection_count;
        if (size == 1) {
            allocate_end_matrix(state, *net);
        } else if (size > 1) {
            trim_connectors(state, *net);
            allocate_net_matrix(state, *net, size);
        }
    }
}

void fill_part_matrices(ProgramState& state) {
    state.reparse_mode = false;
    evaluate_parts(state);
    if (!state.error_flag) {
        copy_part_matrices(state);
    }
}

void copy_part_matrices(LayoutState& state) {
    for (Net* net = state.circuit_nets; net != nullptr; net = net->next) {
        if (filled_by_part(*net)) {
            fill_net_from_part(*net);
        }
    }
}

}  // namespace quib
