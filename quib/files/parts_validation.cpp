// `parse_all_parts`: every changed row read again, a to r, to the first that fails.
#include "files/parts_validation.h"

#include "core/network.h"
#include "core/program_state.h"

namespace quib {

PartEntry* parse_all_parts(ProgramState& state) {
    state.reparse_mode = true;
    evaluate_parts(state);
    if (!state.error_flag) {
        return nullptr;
    }
    // In the parts window the failing row is already the current field. A second swept
    // quantity marks the first one's row changed again, so there the first marked row may lie
    // before the one that failed.
    if (state.current_window == window_parts && state.current_field != nullptr) {
        return state.current_field;
    }
    // Otherwise rows before the failing one lost their changed mark when they parsed, and rows
    // after it were not reached, so the first row still marked is the one that failed.
    for (PartEntry& row : state.parts) {
        if (row.changed) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace quib
