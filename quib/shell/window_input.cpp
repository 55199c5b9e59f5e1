/*
 * Routes the editing keys to the text-field operations and moves the text cursor back into the
 * span those operations work on. All of it depends on state.current_field: when that is null the
 * functions change nothing, and those with a bool result return false so that the caller can try
 * the key elsewhere.
 */
#include "shell/window_input.h"

#include <algorithm>

#include "core/key_codes.h"
#include "core/program_state.h"
#include "screen/text_field.h"

namespace quib {
bool edit_field(ProgramState& state, std::uint8_t key) {
    if (state.current_field == nullptr) {
        return false;
    }
    switch (key) {
    case key_code::backspace: backspace_char(state); return true;
    case key_code::del: delete_char(state); return true;
    case key_code::ins: toggle_insert(state); return true;
    case key_code::left: move_cursor(state, -1, 0); return true;
    case key_code::right: move_cursor(state, 1, 0); return true;
    case key_code::up: move_cursor(state, 0, -1); return true;
    case key_code::down: move_cursor(state, 0, 1); return true;
    case key_code::enter: next_field(state); return true;
    default: return false;
    }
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
    // The field's own cursor is the lowest position allowed. std::clamp needs its upper bound at
    // or above the lower one, so a short text raises it: start 3 with empty text gives 3 to 3.
    const int edit_start = field->cursor;
    state.field_cursor =
        std::clamp(state.field_cursor, edit_start, std::max(static_cast<int>(field->text.size()), edit_start));
}

void park_field_cursor(ProgramState& state) {
    if (state.current_field != nullptr) {
        move_cursor(state, 0, 0);
    }
}

}  // namespace quib
