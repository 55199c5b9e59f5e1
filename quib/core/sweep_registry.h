// The one part quantity that may be swept instead of frequency, and how it reaches its owner.
#pragma once

namespace quib {

struct ProgramState;
struct SweepState;
struct PartEntry;

// The one part quantity that may be swept instead of frequency.

// Called by a model while it parses a value carrying "?". A second registration is refused:
// the earlier owner is marked changed, the registry emptied and "Parts list has", "multiple
// sweep", "parameters" reported with error_flag set.
void register_sweep(ProgramState& state, PartEntry& owner, char quantity, char prefix, char unit);
// How a swept value maps onto the owner's model fields (called right after registering).
void set_sweep_factors(SweepState& state, double first, double second);
void set_sweep_index(SweepState& state, int quantity_index);
// Empties the registry and leaves sweep mode.
void clear_sweep(SweepState& state);
// Empties the registry when this row owns it and its description has changed.
void release_sweep_of(SweepState& state, PartEntry& row);
// Writes the swept value x (in the units of the registered prefix) into the owner's fields.
void apply_sweep_value(ProgramState& state, double x);

}  // namespace quib
