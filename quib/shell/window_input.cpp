// The field input the board and parts windows share: typing into a field, the cursor kept in it.
#include "shell/window_input.h"

#include <algorithm>

#include "core/key_codes.h"
#include "core/program_state.h"
#include "screen/text_field.h"

namespace quib {
// Each function here tests state.current_field for null first and changes nothing without a field.
// With one, Enter moves to the next field, and other keys go to edit_field, whose answer is passed
// on.
bool edit_field_or_enter(ProgramState& state, std::uint8_t key) {
    if (state.current_field == nullptr) {
        return false;
    }
    if (key == key_code::enter) {
        next_field(state);
        return true;
    }
    return edit_field(state, key);
}

bool type_into_current(ProgramState& state) {
    if (state.current_field == nullptr) {
        return false;
    }
    type_char(state, *state.current_field);
    return true;
}

void keep_cursor_in_field(ProgramState& state) {
    const PartEntry* field = state.current_field;
    if (field == nullptr) {
        return;
    }
    const int edit_start = field->cursor;
    // The upper bound is raised to edit_start when the text is shorter, because std::clamp needs
    // low <= high: with edit_start 5 and 3 characters the cursor becomes 5.
    state.field_cursor =
        std::clamp(state.field_cursor, edit_start, std::max(static_cast<int>(field->text.size()), edit_start));
}

void park_field_cursor(ProgramState& state) {
    if (state.current_field != nullptr) {
        move_cursor(state, 0, 0);
    }
}

}  // namespace quib
