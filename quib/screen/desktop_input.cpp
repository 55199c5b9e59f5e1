// The desktop's events carried out while a window waits for a key, and the window's title.
#include "screen/desktop_input.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/key_codes.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "platform/utf8_text.h"
#include "screen/field_cursor.h"
#include "screen/key_input.h"
#include "screen/message_area.h"
#include "screen/text_field.h"

namespace quib {
namespace {

// Both edges belong to the area, and cells count from 1.
bool in_cells(const CellArea& area, int column, int row) {
    return column >= area.left && column <= area.right && row >= area.top && row <= area.bottom;
}

// Windows count from 1 but their labels from 0. A label of 5 characters at column 10 covers
// columns 10 to 14.
bool on_label(const ProgramState& state, int window, int column, int row) {
    const PartEntry& label = state.window_labels[static_cast<std::size_t>(window - 1)];
    return row == label.row && column >= label.column && column < label.column + static_cast<int>(label.text.size());
}

// Called before every wait in get_window_key, so the title is compared with the last one set and
// the backend is called just for a change.
void update_title(ProgramState& state) {
    std::string title = window_title(state);
    if (title != state.desktop.title) {
        state.platform.backend.set_title(title);
        state.desktop.title = std::move(title);
    }
}

// Waits for a key or an event; false when none will ever come.
bool wait_for_input(ProgramState& state, bool field_cursor) {
    Keyboard& keyboard = state.platform.keyboard;
    if (field_cursor) {
        wait_with_field_cursor(state);
    }
    constexpr int poll_wait_ms = 50;
    while (!keyboard.input_waiting()) {
        // A failed poll ends the wait only if nothing is queued: the second test keeps input that
        // arrived together with the end.
        if (!keyboard.poll_input(poll_wait_ms) && !keyboard.input_waiting()) {
            return false;
        }
    }
    return true;
}

// The current field's list, from its first field (or from the current one in a ring).
std::vector<PartEntry*> current_fields(const ProgramState& state) {
    std::vector<PartEntry*> fields;
    PartEntry* first = state.current_field;
    if (first == nullptr) {
        return fields;
    }
    // Stops at the head of an open list, or in a ring before coming round to the current field. In
    // a ring A, B, C with A current the walk back ends at B, so the result is B, C, A.
    while (first->previous != nullptr && first->previous != state.current_field) {
        first = first->previous;
    }
    for (PartEntry* field = first; field != nullptr; field = field->next) {
        fields.push_back(field);
        // A ring has no null end, so arriving at the first field again ends the list.
        if (field->next == first) {
            break;
        }
    }
    return fields;
}

// Steps from the current field to the target along next (dy +1) or previous (dy -1); -1 when
// the target cannot be reached that way.
int steps_to(const ProgramState& state, const PartEntry* target, int dy) {
    // Returns 0 when the target is already current. In a ring the walk gives up on coming back to
    // the current field, so a target outside the list cannot make it endless.
    int steps = 0;
    for (const PartEntry* field = state.current_field; field != nullptr;) {
        if (field == target) {
            return steps;
        }
        field = dy > 0 ? field->next : field->previous;
        ++steps;
        if (field == state.current_field) {
            break;
        }
    }
    return -1;
}

// The field cursor moved to the field and column as the arrows move it, so that every rule of
// leaving and entering a field holds; it stops where an arrow would beep.
void move_to(ProgramState& state, PartEntry& target, int column) {
    const int forward = steps_to(state, &target, 1);
    const int backward = steps_to(state, &target, -1);
    // Takes the shorter way, forward on a tie: in a ring of five, the field just before the
    // current one is 4 steps forward but 1 backward, so it goes back. If neither way reaches the
    // target, both counts are -1 and the loop below does not run.
    const bool go_forward = forward >= 0 && (backward < 0 || forward <= backward);
    const int dy = go_forward ? 1 : -1;
    for (int k = go_forward ? forward : backward; k > 0; --k) {
        const PartEntry* before = state.current_field;
        move_cursor(state, 0, dy);
        // An unchanged current field means the move was refused, for instance by a check on
        // leaving the field, and repeating it would not help.
        if (state.current_field == before) {
            return;
        }
    }
    if (state.current_field != &target) {
        return;
    }
    // field_cursor counts from 0 at the field's first column: a click on column 12 in a field
    // starting at column 10 wants position 2.
    const int wanted = column - target.column;
    while (state.field_cursor != wanted) {
        const int before = state.field_cursor;
        move_cursor(state, state.field_cursor < wanted ? 1 : -1, 0);
        // The cursor could go no further towards the clicked column, so it stays at the nearest
        // place reached.
        if (state.field_cursor == before) {
            return;
        }
    }
}

void click(ProgramState& state, int x_px, int y_px) {
    const int window = window_at(state, x_px, y_px);
    // Clicks on another window were already turned into its function key by carry_out; what
    // remains outside the current window is ignored.
    if (window == 0 || window != state.current_window) {
        return;
    }
    // Fields take clicks where the window edits them and no help text covers them.
    const bool fields_shown = !(state.help_shown && state.current_window != window_parts);
    // A window that sets no takes action has no fields to edit here, so its clicks go on to its
    // own click action below.
    PartEntry* const field = state.desktop.actions.takes && fields_shown ? field_at(state, x_px, y_px) : nullptr;
    if (field != nullptr) {
        move_to(state, *field, x_px / cell_width_px + 1);
        show_message(state);
        return;
    }
    if (state.desktop.actions.click) {
        state.desktop.actions.click(state, x_px, y_px);
        show_message(state);
    }
}

void wheel(ProgramState& state, int steps) {
    const WindowDesktopActions& actions = state.desktop.actions;
    const std::uint8_t scan_code = steps > 0 ? actions.wheel_up_scan : actions.wheel_down_scan;
    // A scan code of 0 means that the window gives this wheel direction no key.
    if (scan_code == 0) {
        return;
    }
    for (int k = std::abs(steps); k > 0; --k) {
        // Each wheel step becomes an extended keystroke, character 0 with a scan code, placed
        // ahead of keys already waiting. get_window_key then reads them as if typed, so the window
        // needs no wheel handling of its own.
        state.platform.keyboard.put_first(Keystroke{0, scan_code, false});
    }
}

void copy(ProgramState& state) {
    const std::string text = state.desktop.actions.copy_text ? state.desktop.actions.copy_text(state) : std::string();
    // With no copy action or nothing to copy, the clipboard keeps its content.
    if (text.empty()) {
        beep(state);
        return;
    }
    state.platform.backend.set_clipboard(utf8_from_cp437(text));
}

// The clipboard's first line typed into the current field; what it cannot take, and any
// further line, is dropped with one beep.
void paste(ProgramState& state, std::string_view utf8) {
    const WindowDesktopActions& actions = state.desktop.actions;
    const bool fields_covered = state.help_shown && state.current_window != window_parts;
    if (state.current_field == nullptr || !actions.takes || fields_covered) {
        beep(state);
        return;
    }
    // Converted first so that one byte is one character, as the loop below and the fields expect.
    const std::string text = cp437_from_utf8(utf8);
    const std::size_t line_end = text.find_first_of("\r\n");
    const std::string_view line = std::string_view(text).substr(0, line_end);
    // A line break at the very end loses nothing: "10" followed by a break counts as complete,
    // while "10", a break and "20" counts as dropped text.
    bool dropped = line_end != std::string::npos && text.find_first_not_of("\r\n", line_end) != std::string::npos;
    // type_char is handed the character through last_key, so the window's own key is kept here and
    // put back after the loop.
    const std::uint8_t key = state.last_key;
    for (const char ch : line) {
        const auto code = static_cast<std::uint8_t>(ch);
        // A refused character is skipped and the rest still typed: "1x2" in a field that takes
        // digits gives "12" and the beep. Code 0 is excluded because it marks an extended key, not
        // a character.
        if (code != 0 && actions.takes(code)) {
            state.last_key = code;
            type_char(state, *state.current_field);
        } else {
            dropped = true;
        }
    }
    state.last_key = key;
    if (dropped) {
        beep(state);
    }
    show_message(state);
}

bool names_circuit_file(std::string_view path) {
    // The length test also keeps the subtraction below from wrapping round.
    if (path.size() < 4) {
        return false;
    }
    std::string extension(path.substr(path.size() - 4));
    // The extension is compared in lower case, so "A.QIB" is accepted. The unsigned char parameter
    // matters because tolower is undefined for negative values.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return extension == ".qib";
}

// True when the drop gave last_key.
bool drop(ProgramState& state, DesktopEvent event) {
    if (!names_circuit_file(event.text)) {
        set_message(state, {"Dropped file", "is no .qib", "circuit file"});
        beep(state);
        show_message(state);
        return false;
    }
    // The name becomes the file's name for the next save, which must not be a shortened one.
    if (event.text.size() > FileNameText::capacity()) {
        set_message(state, {"Dropped file's", "name is too long"});
        beep(state);
        show_message(state);
        return false;
    }
    // A window that reads files gets the name in dropped_file and Ctrl+R as its key, so the drop
    // takes the path of the ordinary read command.
    if (state.desktop.actions.reads_files) {
        state.desktop.dropped_file = event.text;
        state.last_key = key_code::ctrl_r;
        return true;
    }
    // The event was already sent on once and has met another window that reads no files; sending
    // it again could go round without end.
    if (event.passed_on) {
        // The parts window could not be reached (a check kept this window).
        beep(state);
        return false;
    }
    // Marked before it goes back to the front of the queue. F3 makes the current window leave, and
    // the next call of get_window_key takes the same event again, now in the parts window if the
    // change succeeded.
    event.passed_on = true;
    state.platform.keyboard.put_first(std::move(event));
    state.last_key = key_code::f3;
    return true;
}

// Carries out an event; true when it gave last_key.
bool carry_out(ProgramState& state, DesktopEvent event) {
    using Kind = DesktopEvent::Kind;
    switch (event.kind) {
    case Kind::click: {
        const int window = window_at(state, event.x_px, event.y_px);
        if (window != 0 && window != state.current_window) {
            // The function keys' codes follow one another, so window 1 gives F1 and window 2 gives
            // F2. The change of window then runs through the same checks as the typed key.
            state.last_key = static_cast<std::uint8_t>(key_code::f1 + window - 1);
            return true;
        }
        click(state, event.x_px, event.y_px);
        return false;
    }
    case Kind::wheel: wheel(state, event.steps); return false;
    case Kind::copy: copy(state); return false;
    case Kind::paste: paste(state, event.text); return false;
    case Kind::drop: return drop(state, std::move(event));
    case Kind::close:
        // Closing is passed on as Esc, with this flag telling it apart from a typed Esc.
        state.desktop.close_asked = true;
        state.last_key = key_code::esc;
        return true;
    }
    return false;
}

}  // namespace

// Finds the window under a pixel, or 0 for none. The order of the tests decides where areas
// overlap, so whatever covers another window must be tested before it.
int window_at(const ProgramState& state, int x_px, int y_px) {
    const int column = x_px / cell_width_px + 1;
    const int row = y_px / cell_height_px + 1;
    const ScreenLayout& layout = state.screen_layout;
    // The pixels are tested for being negative because integer division rounds towards zero: -1
    // would otherwise land in column 1 or row 1.
    if (x_px < 0 || y_px < 0 || row > layout.text_rows) {
        return 0;
    }
    // The large chart hides the layout and plot windows, so its area reaches from the layout frame
    // to column 80 over all text rows and wins over both.
    const CellArea chart =
        state.large_chart_shown ? CellArea{layout.layout_frame.left, 1, 80, layout.text_rows} : layout.smith_frame;
    // plot_fields holds the inner cells; one more on each side takes in the frame.
    const CellArea plot_field_frame{layout.plot_fields.left - 1, layout.plot_fields.top - 1,
                                    layout.plot_fields.right + 1, layout.plot_fields.bottom + 1};
    if (in_cells(chart, column, row) || in_cells(layout.plot_frame, column, row) ||
        in_cells(plot_field_frame, column, row) || on_label(state, window_plot, column, row)) {
        return window_plot;
    }
    if (in_cells(layout.layout_frame, column, row) || on_label(state, window_layout, column, row)) {
        return window_layout;
    }
    if (in_cells(layout.parts_rows, column, row) || on_label(state, window_parts, column, row) ||
        (state.extra_parts_shown && in_cells(layout.extra_parts_rows, column, row))) {
        return window_parts;
    }
    // While the extra parts are shown, the board window and its label take no clicks.
    if (!state.extra_parts_shown &&
        (in_cells(layout.board_window, column, row) || on_label(state, window_board, column, row))) {
        return window_board;
    }
    return 0;
}

PartEntry* field_at(const ProgramState& state, int x_px, int y_px) {
    const int column = x_px / cell_width_px + 1;
    const int row = y_px / cell_height_px + 1;
    PartEntry* found = nullptr;
    for (PartEntry* const field : current_fields(state)) {
        // The cell after the text counts too, so that a click there can put the cursor behind the
        // last character. last_column serves as a minimum width: a text of 3 characters with
        // last_column 8 gives 8 cells.
        const int width = std::max(static_cast<int>(field->text.size()) + 1, static_cast<int>(field->last_column));
        const bool under = field->row == row && column >= field->column && column < field->column + width;
        // Where widths overlap, the field starting furthest right wins: with fields at columns 10
        // and 15 both reaching column 16, a click there picks the second.
        if (under && (found == nullptr || field->column > found->column)) {
            found = field;
        }
    }
    return found;
}

void get_window_key(ProgramState& state, bool field_cursor) {
    // During a demonstration or while a question is open, the key comes straight from get_key, and
    // no desktop event is carried out here.
    if (state.demonstration || state.desktop.asking) {
        get_key(state);
        return;
    }
    Keyboard& keyboard = state.platform.keyboard;
    for (;;) {
        // Inside the loop because an event just carried out, such as a paste, may have changed
        // what the title shows.
        update_title(state);
        if (wait_for_input(state, field_cursor)) {
            if (std::optional<DesktopEvent> event = keyboard.take_event()) {
                if (carry_out(state, std::move(*event))) {
                    return;
                }
                // The event was dealt with without giving a key, so the wait starts again and the
                // caller notices nothing.
                continue;
            }
        }
        // A key, or the input's end, which read_key reports.
        state.last_key = read_translated_key(state);
        return;
    }
}

}  // namespace quib
