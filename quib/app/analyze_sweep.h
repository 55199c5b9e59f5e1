// The analysis sweep: the parameters asked for and each point handed to a sink.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "core/complex.h"
#include "core/sweep.h"

namespace quib {

struct ProgramState;
struct PlotState;
struct LayoutState;
class MessagePrinter;

// Every Sij, row by row, between the given board connectors.
std::vector<std::string> every_pair_of(const std::vector<int>& connectors);
// The board connectors 1 to port_count that are joined to the circuit.
std::vector<int> joined_connectors(const LayoutState& state);
// The texts of the plot window's S fields that are not empty, in field order.
std::vector<std::string> file_fields(const PlotState& state);

// What is done with each point: its x value (a frequency, or the value of the swept part
// quantity) and the values of the parameters, in the order asked for.
using PointSink = std::function<void(double x, std::span<const Complex> values)>;

// Sweeps the drawn circuit once over the plot settings, of `points` points, and hands every point, with the given
// S-parameters (any number of them; the first four stand in the plot window's S fields), to
// the sink as it is computed. False when the sweep cannot run or stops (the program's
// messages) or a parameter names a connector that is missing or not joined (a note saying so).
bool sweep_fields(ProgramState& state, const std::vector<std::string>& fields, PointCount points, const PointSink& sink,
                  MessagePrinter& printer);

}  // namespace quib
