// tline (t) and qline (q): a uniform two-port line given by impedance and length.
#pragma once

namespace quib {

struct ProgramState;
struct PartEntry;
class PartKindTable;

// tline (t) and qline (q): a uniform two-port line given by impedance and length.
void parse_tline(ProgramState& state, PartEntry& row);
void parse_qline(ProgramState& state, PartEntry& row);
// The row's 2×2 part matrix at the current analysis frequency, from the arena.
void eval_line(ProgramState& state, PartEntry& row);
void eval_qline(ProgramState& state, PartEntry& row);

// Puts t and q into the table of part models.
void add_line_kinds(PartKindTable& table);

}  // namespace quib
