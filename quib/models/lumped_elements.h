// The lumped element (l): parse, evaluation and its entry in the part-kind table.
#pragma once

namespace quib {

struct ProgramState;
struct PartEntry;
class PartKindTable;

// Scanner, sweep registration, drawn size and the normalised fields z_even (plain), z_odd
// (growing), wavelengths (falling) and lumped_form.
void parse_lumped(ProgramState& state, PartEntry& row);
// The series element's 2×2 part matrix at the current analysis frequency, from the arena.
void eval_lumped(ProgramState& state, PartEntry& row);

// Puts l into the table of part models.
void add_lumped_kinds(PartKindTable& table);

}  // namespace quib
