// Nets and terminals of the circuit graph, added at the layout cursor and unlinked.
#pragma once

#include <cstdint>

#include "core/records.h"

namespace quib {

struct ProgramState;

// Appends a net at the layout cursor to the circuit list. A part net takes the current part
// (and, for coupled lines, a second-line record displaced by the part's pitch across the
// direction of travel); a junction node starts ungrounded.
Net* new_net(ProgramState& state, std::int16_t connection_count, bool node);

// Appends a terminal at the layout cursor to the net's list. A junction node whose count
// (already raised by the caller) is n > 1 moves to the running mean of its terminals.
Connection* new_con(ProgramState& state, Net* net, std::uint8_t direction);

// Unlinks the terminal from its net; a net left without terminals leaves the circuit list, a
// junction node with terminals left moves to their mean. Nothing is freed.
void dispose_con(ProgramState& state, Connection* con);

// Unlinks the net from the circuit list.
void dispose_net(ProgramState& state, Net* net);

// The five port nets of an empty circuit: 0 the start point in the board centre, 1 and 2 the
// left and right connectors, 3 and 4 the lower pair when the connector separation c is not 0.
void create_port_nets(ProgramState& state);

}  // namespace quib
