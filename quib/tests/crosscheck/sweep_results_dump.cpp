// Sweeps every circuit of the cross-check table and writes, as JSON on standard output, each
// circuit's description with the frequencies and the values of its enabled fields, for a
// reference built independently from the same description.

#include <cstdio>
#include <string>
#include <vector>

#include "core/arena.h"
#include "core/model_constants.h"
#include "core/plot_field_index.h"
#include "core/program_state.h"
#include "core/sweep.h"
#include "tests/crosscheck/line_circuits.h"
#include "tests/support/test_platform.h"

namespace quib::test {
namespace {

// This is the room reserved for results, not the number swept. A circuit added to the table must
// ask for no more points than this.
constexpr int max_points = 1000;

// `field` is the zero-based position among the S fields, not a subscript; `sweep_json` uses it to
// sort the points by field.
struct StoredPoint {
    int field = 0;
    double frequency = 0.0;
    double re = 0.0;
    double im = 0.0;
};

// Nothing is escaped, so the text must hold no quotes, backslashes or control characters.
std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string real(double value) {
    char text[32];
    // Seventeen significant digits let a reader recover the exact double. The longest finite
    // result has 24 characters, which fits the buffer.
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// `write` must return a std::string, since the separator in front of it is a plain character
// pointer and the sum needs a string on one side. No items give "[]".
template <typename Item, typename Write>
std::string list(const std::vector<Item>& items, Write write) {
    std::string text = "[";
    for (std::size_t k = 0; k < items.size(); ++k) {
        text += (k > 0 ? ", " : "") + write(items[k]);
    }
    return text + "]";
}

// The members come back without enclosing braces, so that the caller can add the fields to the
// same object. The program's own pi goes along so that the reference can compute with the same
// value.
std::string description_json(const LineCircuit& circuit) {
    std::string text = "\"name\": " + quoted(circuit.name) + ", \"zd\": " + real(circuit.zd_ohm) +
                       ", \"fd\": " + real(circuit.fd) + ", \"pi\": " + real(model_constant::pi);
    text += ", \"lines\": " + list(circuit.lines, [](const IdealLine& line) {
                return "{\"z\": " + real(line.z_ohm) + ", \"degrees\": " + real(line.degrees) + "}";
            });
    // The first number is a zero-based index into the "lines" list above, so the order of that
    // list matters.
    text += ", \"placements\": " + list(circuit.placements, [](const LinePlacement& placement) {
                return "[" + std::to_string(placement.line) + ", " + std::to_string(placement.node_1) + ", " +
                       std::to_string(placement.node_2) + "]";
            });
    text += ", \"connectors\": " + list(circuit.connectors, [](const ConnectorAt& connector) {
                return "[" + std::to_string(connector.port) + ", " + std::to_string(connector.node) + "]";
            });
    text += ", \"grounded\": " + list(circuit.grounded_nodes, [](int node) { return std::to_string(node); });
    return text;
}

// The circuit swept by the program; false with the reason on standard error when it failed.
bool sweep_json(const LineCircuit& circuit, std::string& json) {
    // Each circuit gets a state of its own, so no parts, messages or results carry over from the
    // circuit before.
    TestPlatform platform;
    ProgramState state(platform.platform);
    arena_init(state);
    allocate_sweep_results(state, max_points);
    if (!set_up_line_circuit(state, circuit)) {
        std::fprintf(stderr, "%s: a row does not parse: %s\n", circuit.name.c_str(),
                     std::string(state.messages.line(1)).c_str());
        return false;
    }
    std::vector<StoredPoint> points;
    // The points are collected as they are drawn. The frequency is taken from the sweep state
    // during the call, because by the end of the run it would no longer be that of this point.
    // `points` is captured by reference and must outlive the sweep.
    state.hooks.draw_point = [&points](ProgramState& s, int field, const SweepPoint& point) {
        points.push_back(StoredPoint{field, s.sweep.frequency, point.re, point.im});
    };
    run_sweep(state, false, circuit.points, true);
    // Both flags are checked, so a sweep that ends without a valid analysis is refused even if no
    // error was raised.
    if (state.error_flag || !state.analysis_valid) {
        std::fprintf(stderr, "%s: the sweep failed: %s / %s\n", circuit.name.c_str(),
                     std::string(state.messages.line(1)).c_str(), std::string(state.messages.line(2)).c_str());
        return false;
    }
    json = "{" + description_json(circuit) + ", \"fields\": [";
    bool first_field = true;
    for (int q = 0; q < s_field_count; ++q) {
        // Fields the circuit does not name were set to a bare "S", which the sweep set-up leaves
        // disabled.
        if (!state.plot_fields[first_s_field + q].enabled) {
            continue;
        }
        std::vector<StoredPoint> field_points;
        // The fields' points lie mixed in one list; picking them out in order keeps each field in
        // the order it was drawn.
        for (const StoredPoint& point : points) {
            if (point.field == q) {
                field_points.push_back(point);
            }
        }
        // The separator depends on the first field written, not on q, because field 0 may be
        // disabled.
        json += first_field ? "" : ", ";
        first_field = false;
        json += "{\"i\": " + std::to_string(state.plot.first_subscript[q]) +
                ", \"j\": " + std::to_string(state.plot.second_subscript[q]) + ", \"points\": " +
                list(field_points,
                     [](const StoredPoint& point) {
                         return "[" + real(point.frequency) + ", " + real(point.re) + ", " + real(point.im) + "]";
                     }) +
                "}";
    }
    json += "]}";
    return true;
}

}  // namespace
}  // namespace quib::test

int main() {
    std::string all = "[\n";
    bool first = true;
    for (const quib::test::LineCircuit& circuit : quib::test::crosscheck_circuits()) {
        std::string json;
        if (!quib::test::sweep_json(circuit, json)) {
            // Nothing has been printed yet, so a failure leaves standard output empty instead of
            // holding half a JSON list.
            return 1;
        }
        all += (first ? "" : ",\n") + json;
        first = false;
    }
    std::fputs((all + "\n]\n").c_str(), stdout);
    return 0;
}
