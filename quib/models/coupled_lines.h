// clines (c), a pair of coupled strips given by even- and odd-mode impedances and a length.
#pragma once

namespace quib {

struct ProgramState;
struct PartEntry;
class PartKindTable;

// clines (c): a pair of equal parallel strips given by their even- and odd-mode impedances
// and a common length, a four-port. Ports 1 and 2 are the ends of one strip, 3 and 4 those of
// the other, 3 beside 1.
void parse_clines(ProgramState& state, PartEntry& row);
// The row's 4×4 part matrix at the current analysis frequency, from the arena.
void eval_clines(ProgramState& state, PartEntry& row);

// Puts c into the table of part models.
void add_coupled_line_kinds(PartKindTable& table);

}  // namespace quib
