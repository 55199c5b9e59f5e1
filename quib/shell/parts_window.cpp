// The F3 handler, leaving it (`parse_all_parts`, replay), Ctrl+R.
#include "shell/parts_window.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "core/cp437_signs.h"
#include "core/key_codes.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "files/circuit_file.h"
#include "files/parts_validation.h"
#include "layout/layout_editor.h"
#include "layout/replay.h"
#include "screen/desktop_input.h"
#include "screen/key_input.h"
#include "screen/message_area.h"
#include "screen/window_keys.h"
#include "shell/circuit_read_view.h"
#include "shell/part_values.h"
#include "shell/parts_drawing.h"
#include "shell/window_input.h"

namespace quib {
namespace {

// After a key the window stays and shows the message lines, stays with them already shown,
// or is left.
enum class Outcome { stay, stay_reported, leave };

bool is_parts_row(const PartsState& state, const PartEntry* field) {
    return field >= &state.parts.front() && field <= &state.parts.back();
}

// Characters a description can hold: letters, digits, a few signs and ║ µ Ω °.
bool typed_into_row(std::uint8_t key) {
    static constexpr std::string_view signs =
        " !()+,-.:?\\" QUIB_PARALLEL_SIGN QUIB_MICRO_SIGN QUIB_OHM_SIGN QUIB_DEGREE_SIGN;
    const bool letter = (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z');
    const bool digit = key >= '0' && key <= '9';
    return letter || digit || (key != 0 && signs.find(static_cast<char>(key)) != std::string_view::npos);
}

// A row the window itself points at (a file read, a failed check, a stopped replay) wins over
// the one it was left on.
void enter_current_row(ProgramState& state, const PartsWindowMemory& memory) {
    if (is_parts_row(state, state.current_field) && state.current_field != memory.row) {
        enter_field(state, *state.current_field);
    } else if (memory.row != nullptr) {
        state.current_field = memory.row;
        state.field_cursor = memory.cursor;
    } else {
        enter_field(state, state.parts.front());
    }
}

// F1 to F4 (and a file just read): every changed row read again; a part the layout uses that
// changed replays the layout, which then carries on with the key. F3 itself stays unless the
// replay takes it away.
Outcome leave_with_check(ProgramState& state) {
    const std::uint8_t key = state.last_key;
    clear_message(state);
    state.reparse_mode = true;
    if (parse_all_parts(state) != nullptr) {
        keep_cursor_in_field(state);
        state.live_input = true;
        return Outcome::stay_reported;
    }
    const bool board_replays = key == key_code::f4 && state.replay.board_changed;
    if (state.circuit_pending && !board_replays) {
        start_replay(state);
        return Outcome::leave;
    }
    return key == key_code::f3 ? Outcome::stay : Outcome::leave;
}

Outcome read_file(ProgramState& state, CircuitFile& file) {
    // A file dropped on the window is the answer to the question.
    std::string answer = std::exchange(state.desktop.dropped_file, {});
    if (answer.empty()) {
        answer = ask(state, "File to read:", " ");
    }
    if (answer.empty()) {
        return Outcome::stay;
    }
    const FileNameText previous_name = file.current_file_name;
    file.current_file_name.assign(answer);
    state.last_key = 0;
    const CircuitReadResult read = read_circuit_file(state, file, answer, false);
    if (read.outcome == CircuitRead::not_circuit_file) {
        file.current_file_name = previous_name;
        return Outcome::stay_reported;
    }
    show_circuit_read(state, read.changes);
    mark_design_saved(state);
    if (state.last_key != key_code::f3) {
        return Outcome::stay;
    }
    // The reader drew the rows and the board window over any help text.
    state.help_shown = false;
    highlight_window_label(state, window_parts);
    enter_field(state, state.parts.front());
    return leave_with_check(state);
}

// The current row's description, without its letter, for the clipboard.
std::string current_description(ProgramState& state) {
    if (!is_parts_row(state, state.current_field)) {
        return {};
    }
    std::string text = state.current_field->text.str();
    text.erase(0, std::min<std::size_t>(text.size(), 2));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

Outcome handle_key(ProgramState& state, CircuitFile& file, const WindowViews& views) {
    if (shared_window_key(state, views)) {
        return state.last_key == key_code::esc ? Outcome::leave : Outcome::stay;
    }
    const std::uint8_t key = state.last_key;
    switch (key) {
    case key_code::f1:
    case key_code::f2:
    case key_code::f3:
    case key_code::f4: return leave_with_check(state);
    case key_code::tab: toggle_extra_rows(state); return Outcome::stay;
    case '=': show_part_values(state); return Outcome::stay;
    case key_code::ctrl_r: return read_file(state, file);
    case key_code::ctrl_e:
        erase_circuit(state);
        mark_design_saved(state);
        return Outcome::stay;
    default: break;
    }
    if (!edit_field_or_enter(state, key) && !(typed_into_row(key) && type_into_current(state))) {
        beep(state);
    }
    return Outcome::stay;
}

}  // namespace

void parts_window(ProgramState& state, CircuitFile& file, PartsWindowMemory& memory) {
    state.insert_mode = false;
    enter_current_row(state, memory);
    const WindowViews views{show_parts_help, hide_parts_help};
    state.desktop.actions = WindowDesktopActions{};
    state.desktop.actions.copy_text = current_description;
    state.desktop.actions.takes = typed_into_row;
    state.desktop.actions.reads_files = true;
    for (;;) {
        if (state.live_input) {
            get_window_key(state);
            clear_message(state);
        }
        const Outcome outcome = handle_key(state, file, views);
        if (outcome == Outcome::leave) {
            break;
        }
        if (outcome == Outcome::stay) {
            show_message(state);
        }
        // Keys come from the keyboard once the window stays.
        state.live_input = true;
    }
    if (is_parts_row(state, state.current_field)) {
        memory.row = state.current_field;
        memory.cursor = state.field_cursor;
    }
    if (state.help_shown) {
        toggle_help(state, views);
    }
    park_field_cursor(state);
}

}  // namespace quib
