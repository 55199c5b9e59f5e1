// Circuits of ideal lines as both the sweep and the outside reference build them.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "core/plot_field_index.h"
#include "core/program_state.h"
#include "core/records.h"
#include "models/description.h"
#include "models/transmission_lines.h"
#include "tests/models/line_board.h"
#include "tests/support/circuit_builder.h"

namespace quib::test {

// An ideal line: impedance in ohms, electrical length at fd in degrees.
struct IdealLine {
    double z_ohm = 0.0;
    double degrees = 0.0;
};

// One placed line: which of the circuit's lines (its parts row) and the nodes of its ends.
struct LinePlacement {
    int line = 0;
    int node_1 = 0;
    int node_2 = 0;
};

struct ConnectorAt {
    int port = 0;
    int node = 0;
};

// A circuit of ideal lines with its board and plot settings, as both the sweep and the
// outside reference build it.
struct LineCircuit {
    std::string name;
    double zd_ohm = 50.0;
    double fd = 2.0;  // GHz
    bool four_connectors = false;
    std::vector<IdealLine> lines;
    std::vector<LinePlacement> placements;
    std::vector<ConnectorAt> connectors;
    std::vector<int> grounded_nodes;
    std::vector<std::string> fields;  // up to four, "S21"
    double fl = 0.0;
    double fu = 4.0;
    int points = 51;
};

// The filter of the speed measurement: nine sections alternating 20 Ω and 120 Ω of 30°, 20 Ω
// first and last, with an open 50 Ω 45° stub at the junctions after sections 2, 4, 6 and 8;
// `copies` of it in cascade (13 parts each) measure how the cost grows with the circuit.
inline LineCircuit stepped_impedance_low_pass(int points, int copies = 1) {
    LineCircuit circuit;
    circuit.name = "stepped-impedance low-pass";
    circuit.lines = {{20.0, 30.0}, {120.0, 30.0}, {50.0, 45.0}};
    int stub_end = 100;
    for (int copy = 0; copy < copies; ++copy) {
        for (int section = 1; section <= 9; ++section) {
            const int node = 9 * copy + section;
            circuit.placements.push_back({(section - 1) % 2, node, node + 1});
            if (section % 2 == 0 && section < 9) {
                circuit.placements.push_back({2, node + 1, stub_end++});
            }
        }
    }
    circuit.connectors = {{1, 1}, {2, 9 * copies + 1}};
    circuit.fields = {"S11", "S21"};
    circuit.points = points;
    return circuit;
}

// The circuits checked against the outside reference, each built once from this table.
inline std::vector<LineCircuit> crosscheck_circuits() {
    std::vector<LineCircuit> circuits;
    circuits.push_back(stepped_impedance_low_pass(61));

    LineCircuit coupler;
    coupler.name = "branch-line coupler";
    coupler.four_connectors = true;
    coupler.lines = {{35.355, 90.0}, {50.0, 90.0}};
    coupler.placements = {{0, 1, 2}, {0, 3, 4}, {1, 1, 3}, {1, 2, 4}};
    coupler.connectors = {{1, 1}, {2, 2}, {3, 3}, {4, 4}};
    coupler.fields = {"S11", "S21", "S31", "S41"};
    coupler.fl = 1.0;
    coupler.fu = 3.0;
    circuits.push_back(coupler);

    LineCircuit ring;
    ring.name = "ring of unequal halves";
    // Halves of 90° and 270° would both be whole half-waves at 2·fd, where the loop's join has a
    // vanishing denominator and no two methods agree.
    ring.lines = {{70.0, 80.0}, {70.0, 250.0}, {50.0, 20.0}};
    ring.placements = {{2, 1, 2}, {0, 2, 3}, {1, 3, 2}, {2, 3, 4}};
    ring.connectors = {{1, 1}, {2, 4}};
    ring.fields = {"S11", "S21", "S12", "S22"};
    // At 0 Hz the loop is lossless and of no length: the reference divides by zero there.
    ring.fl = 0.1;
    ring.fu = 5.0;
    circuits.push_back(ring);

    LineCircuit shorted;
    shorted.name = "shorted-stub band-pass";
    shorted.lines = {{50.0, 90.0}, {40.0, 90.0}, {25.0, 60.0}};
    shorted.placements = {{1, 2, 20}, {0, 2, 3}, {1, 3, 30}, {0, 3, 4}, {2, 4, 40}, {0, 1, 2}};
    shorted.connectors = {{1, 1}, {2, 4}};
    shorted.grounded_nodes = {20, 30, 40};
    shorted.fields = {"S21", "S11"};
    shorted.fl = 0.1;
    shorted.fu = 3.9;
    circuits.push_back(shorted);

    LineCircuit unused;
    unused.name = "tee with an unused connector";
    unused.four_connectors = true;
    unused.lines = {{50.0, 60.0}, {35.0, 45.0}, {80.0, 120.0}};
    unused.placements = {{0, 1, 2}, {1, 2, 3}, {2, 2, 4}, {0, 4, 5}};
    unused.connectors = {{1, 1}, {2, 3}, {3, 5}};
    unused.fields = {"S11", "S21", "S22", "S12"};
    circuits.push_back(unused);

    LineCircuit separate;
    separate.name = "separate sub-circuits and a floating loop";
    separate.four_connectors = true;
    separate.lines = {{30.0, 50.0}, {90.0, 70.0}, {60.0, 180.0}};
    separate.placements = {{0, 1, 2}, {1, 2, 3}, {2, 2, 8}, {1, 4, 5}, {2, 5, 6}, {0, 7, 7}, {2, 7, 9}};
    separate.connectors = {{1, 1}, {2, 3}, {3, 4}, {4, 6}};
    separate.fields = {"S21", "S31", "S43", "S33"};
    separate.fl = 0.5;
    circuits.push_back(separate);
    return circuits;
}

inline std::string line_description(const IdealLine& line) {
    std::array<char, 48> text{};
    std::snprintf(text.data(), text.size(), "tline %gΩ %g°", line.z_ohm, line.degrees);
    return text.data();
}

// Board, the line kinds, the parsed rows, the drawn circuit and the
// plot settings; false (with the message lines) when a row does not parse.
inline bool set_up_line_circuit(ProgramState& state, const LineCircuit& circuit) {
    LineBoard board;
    board.zd = circuit.zd_ohm;
    board.fd = circuit.fd;
    board.s = 100.0;
    board.c = circuit.four_connectors ? 50.0 : 0.0;
    board.r = 0.001;
    board.r_text = "0.001";
    set_up_board(state, board);
    add_line_kinds(state.part_kinds);
    for (std::size_t k = 0; k < circuit.lines.size(); ++k) {
        PartEntry& row = set_row(state, static_cast<int>(k), line_description(circuit.lines[k]));
        state.error_flag = false;
        state.part_kinds.find(row.kind)->parse(state, row);
        if (state.error_flag) {
            return false;
        }
        row.changed = false;
        row.evaluated = true;
    }
    CircuitBuilder builder(state);
    for (const LinePlacement& placement : circuit.placements) {
        builder.part(placement.line, {placement.node_1, placement.node_2});
    }
    for (const ConnectorAt& connector : circuit.connectors) {
        builder.connector(connector.port, connector.node);
    }
    for (int node : circuit.grounded_nodes) {
        builder.ground(node);
    }
    builder.build();

    state.plot.fl = circuit.fl;
    state.plot.fu = circuit.fu;
    state.plot_fields[points_field].text.assign("Points " + std::to_string(circuit.points));
    for (int q = 0; q < s_field_count; ++q) {
        const std::size_t index = static_cast<std::size_t>(q);
        state.plot_fields[first_s_field + q].text.assign(index < circuit.fields.size() ? circuit.fields[index] : "S");
    }
    state.current_window = window_plot;
    state.reparse_mode = false;
    return true;
}

}  // namespace quib::test
