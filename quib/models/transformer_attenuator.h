// The ideal transformer (x) and the matched attenuator (a).
#pragma once

namespace quib {

struct ProgramState;
struct PartEntry;
class PartKindTable;

// The ideal transformer (kind x): turns ratio n:1 in z_even, port 1 on the n side.
void parse_transformer(ProgramState& state, PartEntry& row);
void eval_transformer(ProgramState& state, PartEntry& row);

// The matched attenuator (kind a): attenuation in dB in z_even.
void parse_attenuator(ProgramState& state, PartEntry& row);
void eval_attenuator(ProgramState& state, PartEntry& row);

// Puts x and a into the table of part models.
void add_transformer_attenuator_kinds(PartKindTable& table);

}  // namespace quib
