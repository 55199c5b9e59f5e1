// The drawn circuit written out so that graphs built in different runs compare.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/program_state.h"

namespace quib::test {

// The drawn circuit written out with nets numbered in list order, so two graphs built in
// different runs compare equal when they have the same nets, terminals, matings and places.
inline std::vector<std::string> graph_listing(const ProgramState& state) {
    // All nets are numbered before any line is written, because a mate may belong to a net further
    // down the list. Numbers stand in for addresses, which differ from run to run.
    std::map<const Net*, int> number;
    int count = 0;
    for (const Net* net = state.circuit_nets; net != nullptr; net = net->next) {
        number[net] = ++count;
    }
    // The port nets are searched first, so a net held there is named by its slot, slot 0 included,
    // even if it also has a number. A net found in neither place reads "none".
    const auto name = [&](const Net* net) {
        for (std::size_t k = 0; k < state.port_nets.size(); ++k) {
            if (net == state.port_nets[k]) {
                return "port " + std::to_string(k);
            }
        }
        return number.contains(net) ? "net " + std::to_string(number.at(net)) : std::string("none");
    };
    std::vector<std::string> lines;
    for (const Net* net = state.circuit_nets; net != nullptr; net = net->next) {
        // std::to_string writes six decimals, so places that differ by less than about a millionth
        // of a millimetre list alike. The part shows only as the first character of its text.
        std::string line = name(net) +
                           (net->part != nullptr ? " part " + std::string(1, net->part->text.view()[0]) : "") +
                           " node " + std::to_string(net->node) + " ground " + std::to_string(net->ground) + " at " +
                           std::to_string(net->x_mm) + "," + std::to_string(net->y_mm) + " count " +
                           std::to_string(net->connection_count) + " ports " + std::to_string(net->port_field);
        // Connections are written in list order, so two graphs with the same connections in
        // another order do not compare equal.
        for (const Connection* con = net->connections; con != nullptr; con = con->next) {
            line += " | port " + std::to_string(con->port_number) + " part port " + std::to_string(con->part_port) +
                    " dir " + std::to_string(con->direction) + " at " + std::to_string(con->x_mm) + "," +
                    std::to_string(con->y_mm) + " mate " + (con->mate != nullptr ? name(con->mate->net) : "none");
        }
        lines.push_back(line);
    }
    // Slot 0 gets no line of its own here, and empty slots are passed over.
    for (std::size_t k = 1; k < state.port_nets.size(); ++k) {
        if (state.port_nets[k] != nullptr) {
            lines.push_back(name(state.port_nets[k]) + " joined " + std::to_string(state.port_nets[k]->node));
        }
    }
    // The cursor and the placement counts belong to the listing too, so runs that draw the same
    // nets but end elsewhere or count differently are told apart.
    lines.push_back("cursor " + std::to_string(state.cursor.x_mm) + "," + std::to_string(state.cursor.y_mm) + " at " +
                    name(state.cursor.net));
    for (const PartEntry& row : state.parts) {
        lines.push_back(std::string(1, row.text.view()[0]) + " placed " + std::to_string(row.placements));
    }
    return lines;
}

}  // namespace quib::test
