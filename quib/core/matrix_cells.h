// Small helpers the reduction shares for walking and growing scattering-matrix cell lists.
#pragma once

#include "core/arena.h"
#include "core/complex.h"
#include "core/program_state.h"
#include "core/records.h"

namespace quib {

// Small helpers the reduction shares for walking and growing SEntry lists.

// The cell at a position (from 1), null when the list is shorter.
inline SEntry* cell_at(SEntry* head, int position) {
    while (head != nullptr && position > 1) {
        head = head->next;
        --position;
    }
    return head;
}

// A cell with a fresh value, or a null cell (an exact zero) when the value is never needed.
inline SEntry* new_cell(ProgramState& state, bool needed) {
    SEntry* cell = arena_new<SEntry>(state);
    if (needed) {
        cell->value = arena_new<Complex>(state);
    }
    return cell;
}

// The value of a cell that takes part in a formula as a factor; a null cell is exactly 0.
inline Complex factor_of(const SEntry* cell) {
    return cell != nullptr && cell->value != nullptr ? *cell->value : Complex{};
}

// The nets whose cells the part matrices fill at every point: those of placed parts.
inline bool filled_by_part(const Net& net) {
    return !net.node && net.part != nullptr && net.connections != nullptr;
}

// A connection's list is kept up to date only when some plotted value may be read from it:
// it is not a board connector, or its connector is the second subscript of a plotted field.
inline bool list_needed(const SweepState& state, const Connection& con) {
    return con.port_number == 0 || state.needed_as_column[con.port_number];
}

}  // namespace quib
