// The F4 handler and leaving it: the check, the board set up again, parts re-read, replay.
#include "shell/board_window.h"

#include <string_view>

#include "core/cp437_signs.h"
#include "core/key_codes.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "files/parts_validation.h"
#include "layout/replay.h"
#include "models/line_physics.h"
#include "plot/plot_axes.h"
#include "plot/plot_window.h"
#include "screen/desktop_input.h"
#include "screen/key_input.h"
#include "screen/message_area.h"
#include "screen/text_field.h"
#include "screen/window_keys.h"
#include "shell/board_drawing.h"
#include "shell/board_fields.h"
#include "shell/parts_drawing.h"
#include "shell/window_input.h"

namespace quib {
namespace {

// Characters a board value can hold: digits, blank, point, prefixes and units.
bool typed_into_field(std::uint8_t key) {
    static constexpr std::string_view accepted = "0123456789 .EGHMPTZafhkmnpz" QUIB_MICRO_SIGN QUIB_OHM_SIGN;
    return key != 0 && accepted.find(static_cast<char>(key)) != std::string_view::npos;
}

// Mark every description for reading, as a new board can change what each part is.
void mark_all_parts_changed(PartsState& state) {
    for (PartEntry& row : state.parts) {
        row.changed = true;
    }
}

// After a key the window stays and shows the message lines, stays with them already shown,
// or is left.
enum class Outcome { stay, stay_reported, leave };

// F1, F2 or F3: the fields checked; a changed board is set up again, every part read again
// on it and the layout replayed, which then carries on with the key. A part the new board
// refuses keeps its messages here and its letter marked in the parts window (refused).
Outcome leave_with_check(ProgramState& state, PartEntry*& refused) {
    if (refused != nullptr) {
        mark_parts_row(state, *refused, false);
        refused = nullptr;
    }
    clear_message(state);
    state.reparse_mode = true;
    const char old_frequency_prefix = state.board.fd_prefix;
    check_board_fields(state);
    if (state.error_flag) {
        keep_cursor_in_field(state);
        return Outcome::stay;
    }
    if (!state.replay.board_changed) {
        return Outcome::leave;
    }
    board_setup(state);
    // Results are kept in the frequency unit of the board: under another unit they would
    // stand at the wrong frequencies, on the plot and in the saved file.
    if (state.board.fd_prefix != old_frequency_prefix && state.sdata_present) {
        state.sdata_present = false;
        state.plot_shown = false;
        draw_empty_plot(state);
    }
    write_x_axis_label(state);
    mark_all_parts_changed(state);
    // A refused part names its row, but the board window keeps its own field.
    PartEntry* const field = state.current_field;
    if (PartEntry* const row = parse_all_parts(state)) {
        state.current_field = field;
        mark_parts_row(state, *row, true);
        refused = row;
        return Outcome::stay_reported;
    }
    start_replay(state);
    return Outcome::leave;
}

Outcome handle_key(ProgramState& state, const WindowViews& views, PartEntry*& refused) {
    if (shared_window_key(state, views)) {
        return state.last_key == key_code::esc ? Outcome::leave : Outcome::stay;
    }
    const std::uint8_t key = state.last_key;
    switch (key) {
    case key_code::f1:
    case key_code::f2:
    case key_code::f3: return leave_with_check(state, refused);
    case key_code::f4: return Outcome::stay;
    default: break;
    }
    // The help covers the fields: a key that edits one acts on the fields the user then sees.
    const bool edits =
        is_field_editing_key(key) || key == key_code::enter || key == key_code::tab || typed_into_field(key);
    if (edits && state.help_shown) {
        toggle_help(state, views);
    }
    switch (key) {
    case key_code::tab:
        toggle_board_type(state);
        write_board_type_line(state);
        return Outcome::stay;
    default: break;
    }
    if (!edit_field_or_enter(state, key) && !(typed_into_field(key) && type_into_current(state))) {
        beep(state);
    }
    return Outcome::stay;
}

}  // namespace

void board_window(ProgramState& state) {
    state.insert_mode = false;
    draw_board_window(state);
    highlight_window_label(state, window_board);
    enter_field(state, state.board_fields.front());
    const WindowViews views{show_board_help, draw_board_fields};
    PartEntry* refused = nullptr;
    state.desktop.actions = WindowDesktopActions{};
    state.desktop.actions.takes = typed_into_field;
    for (;;) {
        get_window_key(state);
        clear_message(state);
        const Outcome outcome = handle_key(state, views, refused);
        if (outcome == Outcome::leave) {
            break;
        }
        if (outcome == Outcome::stay) {
            show_message(state);
        }
    }
    if (state.help_shown) {
        toggle_help(state, views);
    }
    park_field_cursor(state);
    if (state.extra_parts_shown) {
        draw_parts_window(state, parts_row_count);
    }
}

}  // namespace quib
