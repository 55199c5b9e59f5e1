#pragma once

#include <string>
#include <vector>

#include "app/analyze_table.h"

namespace quib {

struct ProgramState;
class MessagePrinter;

// Every Sij, row by row, between the given board connectors.
std::vector<std::string> every_pair_of(const std::vector<int>& connectors);
// The board connectors 1 to port_count that are joined to the circuit.
std::vector<int> joined_connectors(const ProgramState& state);
// The texts of the plot window's S fields that are not empty, in field order.
std::vector<std::string> file_fields(const ProgramState& state);

// Sweeps the drawn circuit once over the plot settings and takes the given S-parameters, any
// number of them, from every point into the table; the first four stand in the plot window's
// S fields. False when the sweep cannot run (the program's messages) or a parameter names a
// connector that is missing or not joined (a note saying so).
bool sweep_fields(ProgramState& state, const std::vector<std::string>& fields, SweepTable& table,
                  MessagePrinter& printer);

}  // namespace quib
