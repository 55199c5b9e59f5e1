// The parameters asked for, checked against the joined connectors, and the analysis sweep.
#include "app/analyze_sweep.h"

#include <string>
#include <string_view>

#include "app/analyze_messages.h"
#include "core/plot_field_index.h"
#include "core/program_state.h"
#include "core/sweep.h"

namespace quib {
namespace {

int digit_value(char ch) {
    return ch >= '0' && ch <= '9' ? ch - '0' : -1;
}

bool joined(const LayoutState& state, int port) {
    return state.port_nets[static_cast<std::size_t>(port)] != nullptr &&
           state.port_nets[static_cast<std::size_t>(port)]->node;
}

// A parameter "Sij": the connector i the wave leaves by and the connector j it comes in by.
struct ConnectorPair {
    int leaving = 0;
    int incident = 0;
};

ConnectorPair pair_named(std::string_view field) {
    return field.size() > 2 ? ConnectorPair{digit_value(field[1]), digit_value(field[2])} : ConnectorPair{-1, -1};
}

// Why the sweep cannot give the parameter; empty when both its connectors are joined.
std::string reason_unavailable(const LayoutState& state, std::string_view field) {
    const ConnectorPair pair = pair_named(field);
    if (pair.leaving < 1 || pair.incident < 1) {
        return std::string(field) + " names no pair of connectors";
    }
    for (const int port : {pair.leaving, pair.incident}) {
        if (port > state.port_count) {
            return std::string(field) + " names connector " + std::to_string(port) + ", but the board has " +
                   std::to_string(state.port_count);
        }
        if (!joined(state, port)) {
            return std::string(field) + " names connector " + std::to_string(port) +
                   ", which is not joined to the circuit";
        }
    }
    return {};
}

// The first four parameters stand in the plot window's S fields, whose set-up must accept the
// sweep; every parameter is then read from the pairs the reduction kept, which are those of
// the joined connectors.
bool fields_available(ProgramState& state, const std::vector<std::string>& fields, PointCount points,
                      MessagePrinter& printer) {
    for (int q = 0; q < s_field_count; ++q) {
        const auto index = static_cast<std::size_t>(q);
        state.plot_fields[static_cast<std::size_t>(first_s_field + q)].text.assign(
            index < fields.size() ? std::string_view(fields[index]) : std::string_view{});
    }
    setup_sweep(state, false, points);
    if (state.error_flag) {
        printer.print(state.messages);
        return false;
    }
    for (const std::string& field : fields) {
        const std::string reason = reason_unavailable(state, field);
        if (!reason.empty()) {
            printer.note(reason);
            return false;
        }
    }
    return true;
}

}  // namespace

std::vector<std::string> every_pair_of(const std::vector<int>& connectors) {
    std::vector<std::string> fields;
    for (const int i : connectors) {
        for (const int j : connectors) {
            fields.push_back("S" + std::to_string(i) + std::to_string(j));
        }
    }
    return fields;
}

std::vector<int> joined_connectors(const LayoutState& state) {
    std::vector<int> connectors;
    for (int port = 1; port <= state.port_count; ++port) {
        if (joined(state, port)) {
            connectors.push_back(port);
        }
    }
    return connectors;
}

std::vector<std::string> file_fields(const PlotState& state) {
    std::vector<std::string> fields;
    for (int q = 0; q < s_field_count; ++q) {
        const std::string_view text = state.plot_fields[static_cast<std::size_t>(first_s_field + q)].text.view();
        if (!text.empty()) {
            fields.emplace_back(text);
        }
    }
    return fields;
}

bool sweep_fields(ProgramState& state, const std::vector<std::string>& fields, PointCount points, const PointSink& sink,
                  MessagePrinter& printer) {
    if (state.circuit_nets == nullptr) {
        // The sweep refuses an empty circuit itself, in its own words.
        run_sweep(state, false, points, false);
        printer.print(state.messages);
        return false;
    }
    // With no field at all the set-up is still asked, so that it says so in its own words.
    if (!fields_available(state, fields, points, printer)) {
        return false;
    }
    std::vector<ConnectorPair> pairs;
    for (const std::string& field : fields) {
        pairs.push_back(pair_named(field));
    }
    std::vector<Complex> point(fields.size());
    state.hooks.point_reduced = [&sink, &pairs, &point](ProgramState& s, const ConnectorValues& values) {
        for (std::size_t n = 0; n < pairs.size(); ++n) {
            point[n] = values[static_cast<std::size_t>(pairs[n].leaving)][static_cast<std::size_t>(pairs[n].incident)];
        }
        sink(s.sweep.frequency, point);
    };
    run_sweep(state, false, points, false);
    state.hooks.point_reduced = nullptr;
    if (state.error_flag || !state.analysis_valid) {
        printer.print(state.messages);
        return false;
    }
    return true;
}

}  // namespace quib
