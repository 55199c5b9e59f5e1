// The field input the board and parts windows share, and the colours of their help texts.
#pragma once

#include <cstdint>

#include "core/program_state.h"

namespace quib {

// Colours of the help texts: the key, then what it does.
inline constexpr int help_key_colour = 15;
inline constexpr int help_text_colour = 7;

// The editing keys the parts and board windows share, edit_field's and Enter for the next
// field; false for any other key or when no field is current.
bool edit_field_or_enter(ProgramState& state, std::uint8_t key);
// Types last_key into the current field; false when there is none.
bool type_into_current(ProgramState& state);
// The field becomes current with the text cursor at its edit start.
inline void enter_field(ProgramState& state, PartEntry& field) {
    state.current_field = &field;
    state.field_cursor = field.cursor;
}
// After a failed check has made its failing field current, the cursor stays within that
// field's text, where the editing keys act.
void keep_cursor_in_field(ProgramState& state);
// The text cursor parked before a window acts on its fields or is left.
void park_field_cursor(ProgramState& state);

}  // namespace quib
