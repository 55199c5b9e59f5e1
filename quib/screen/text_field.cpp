// Editing a field in place: typing, Del, Backspace, Ins, the cursor walk, the S fields.
#include "screen/text_field.h"

#include <algorithm>
#include <string>

#include "core/key_codes.h"
#include "core/plot_field_index.h"
#include "core/program_state.h"
#include "screen/colours.h"
#include "screen/message_area.h"
#include "screen/text_cells.h"

namespace quib {
namespace {

// Edits the text of state.current_field and moves between the fields linked by previous and next.
// edit_field sends the editing keys to their functions, while type_char takes its character from
// last_key. All share field_cursor, an offset from the field's first cell, and insert_mode.
// Drawing moves the console's cursor, so an edit changes the text, redraws it and only then puts
// the cursor back. In the plot window the S fields have their own rules for characters, for being
// left and for drawing.
constexpr int field_colour = 7;
// Row indexes count from 0, so row a is 0 and row i is 8.
constexpr int row_i = 8;
constexpr int row_j = 9;

int text_length(const PartEntry& field) {
    return static_cast<int>(field.text.size());
}

bool in_plot_window(const ProgramState& state) {
    return state.current_window == window_plot;
}

bool accepted_by_s_field(std::uint8_t key) {
    return key == ' ' || (key >= '1' && key <= '4');
}

void place_screen_cursor(ProgramState& state, const PartEntry& field) {
    state.platform.console.go_to(field.column + state.field_cursor, field.row);
}

// A right-aligned field moves left while the cursor's cell or its text's last cell would
// reach the anchor; the cell it uncovers is blanked first.
void keep_left_of_anchor(ProgramState& state, PartEntry& field) {
    if (!field.right_aligned) {
        return;
    }
    bool moved = false;
    // With the anchor at column 20, a field at 17 holding three characters and the cursor at
    // offset 3 reaches 20, so it moves to 16 and stops. Column 1 is the limit, and nothing here
    // moves a field back to the right.
    while (field.column > 1 &&
           field.column + std::max(text_length(field) - 1, state.field_cursor) >= field.anchor_column) {
        write_at(state, field.column + std::max(text_length(field) - 1, 0), field.row, field_colour, " ");
        --field.column;
        moved = true;
    }
    if (moved) {
        draw_field(state, field_colour, field);
    }
}

// Gives -1 for a field outside the parts array, which ends_shown_list then judges by its next link
// alone.
int parts_row_index(const PartsState& state, const PartEntry& field) {
    const PartEntry* first = state.parts.data();
    if (&field < first || &field >= first + parts_row_count) {
        return -1;
    }
    return static_cast<int>(&field - first);
}

// The parts row below which Down and Enter may not go: row i while rows j to r are hidden,
// and the last row above the help text while it covers the extra rows.
int last_parts_row_shown(const ProgramState& state) {
    if (state.current_window != window_parts) {
        return parts_row_count - 1;
    }
    if (state.help_shown) {
        return state.screen_layout.text_rows >= vga_text_rows ? row_j : row_i;
    }
    return state.extra_parts_shown ? parts_row_count - 1 : row_i;
}

bool ends_shown_list(const ProgramState& state, const PartEntry& field) {
    const int row = parts_row_index(state, field);
    // While rows j to r are hidden, row i ends the list although its next link may lead on. The >=
    // also holds for a cursor already below the last row shown.
    return field.next == nullptr || (row >= 0 && row >= last_parts_row_shown(state));
}

PartEntry& first_of_list(PartEntry& field) {
    PartEntry* first = &field;
    // The plot fields form a ring; the walk stops when it comes round.
    while (first->previous != nullptr && first->previous != &field) {
        first = first->previous;
    }
    // A ring has no first field, so the field itself is returned.
    return first->previous == &field ? field : *first;
}

// An S field left with fewer than two subscripts, or a blank among them, becomes "S" and its
// symbol and text are erased.
void tidy_s_field_left(ProgramState& state, PartEntry& field) {
    if (!in_plot_window(state) || s_field_index(state, field) < 0) {
        return;
    }
    const std::string_view text = field.text.view();
    // "S21" is kept, while "S2" and "S 1" go back to "S".
    if (text.size() >= 3 && text.find(' ') == std::string_view::npos) {
        return;
    }
    field.text.assign("S");
    // Five blanks cover the two cells kept for the symbol and the three of the text; settle_cursor
    // draws both again when the cursor next arrives.
    write_at(state, field.column - 2, field.row, field_colour, "     ");
}

// The cursor within the field the cursor has arrived on.
void settle_cursor(ProgramState& state, PartEntry& field) {
    if (in_plot_window(state)) {
        state.field_cursor = field.cursor;
    }
    // Outside the plot window the offset is carried over: 5 becomes 3 on a text of three
    // characters. The upper bound is never below field.cursor, as std::clamp requires, even when
    // the text is shorter.
    state.field_cursor =
        std::clamp(state.field_cursor, static_cast<int>(field.cursor), std::max<int>(text_length(field), field.cursor));
    if (in_plot_window(state)) {
        const int q = s_field_index(state, field);
        if (q >= 0 && field.text.view() == "S") {
            draw_s_field(state, q);
        }
    }
}

}  // namespace

int s_field_index(const PlotState& state, const PartEntry& field) {
    const PartEntry* first = &state.plot_fields[first_s_field];
    if (&field < first || &field >= first + s_field_count) {
        return -1;
    }
    return static_cast<int>(&field - first);
}

void type_char(ProgramState& state, PartEntry& field) {
    const std::uint8_t key = state.last_key;
    if (in_plot_window(state) && s_field_index(state, field) >= 0 && !accepted_by_s_field(key)) {
        beep(state);
        return;
    }
    std::string text(field.text.view());
    const auto at = static_cast<std::size_t>(std::clamp(state.field_cursor, 0, text_length(field)));
    // Overwriting removes the character under the cursor before the new one goes in; at the end of
    // the text both modes append.
    if (!state.insert_mode && at < text.size()) {
        text.erase(at, 1);
    }
    text.insert(at, 1, static_cast<char>(key));
    // Measured before the text is stored: a field as long as the text can hold would
    // otherwise lose its last character to the cut without a word.
    if (static_cast<int>(text.size()) > field.last_column) {
        clear_message(state);
        state.messages.set(2, "Line too long");
        // The last character goes, not always the typed one: with last_column 3, inserting x
        // before "abc" leaves "xab", but typing d after it leaves "abc".
        text.pop_back();
        show_message(state);
    }
    field.text.assign(text);  // cut at the field text's capacity
    if (state.field_cursor < field.last_column) {
        ++state.field_cursor;
    }
    // This must follow the cursor's step, because the new offset decides whether the field has to
    // move.
    keep_left_of_anchor(state, field);
    draw_field(state, field_colour, field);
    field.changed = true;
    place_screen_cursor(state, field);
}

void delete_char(ProgramState& state) {
    PartEntry* field = state.current_field;
    if (field == nullptr) {
        return;
    }
    // The field counts as changed even when the cursor stands past the text and nothing is
    // removed.
    field->changed = true;
    std::string text(field->text.view());
    if (state.field_cursor >= 0 && state.field_cursor < text_length(*field)) {
        text.erase(static_cast<std::size_t>(state.field_cursor), 1);
    }
    field->text.assign(text);
    draw_field(state, field_colour, *field);
    // Redrawing the shorter text leaves its old last character on the screen: "abcd" without its b
    // is "acd", and the d in the fourth cell is blanked here.
    write_at(state, field->column + text_length(*field), field->row, field_colour, " ");
    place_screen_cursor(state, *field);
}

void backspace_char(ProgramState& state) {
    const PartEntry* field = state.current_field;
    // field->cursor is the lowest offset the cursor may take, so characters before it cannot be
    // erased.
    if (field == nullptr || state.field_cursor <= field->cursor) {
        return;
    }
    --state.field_cursor;
    delete_char(state);
}

// These are the same keys that edit_field handles; a key added to one switch belongs in the other
// too.
bool is_field_editing_key(std::uint8_t key) {
    switch (key) {
    case key_code::backspace:
    case key_code::del:
    case key_code::ins:
    case key_code::left:
    case key_code::right:
    case key_code::up:
    case key_code::down: return true;
    default: return false;
    }
}

// True means the key was an editing key, even if it had no effect, such as Left at the start;
// false leaves it to the caller.
bool edit_field(ProgramState& state, std::uint8_t key) {
    switch (key) {
    case key_code::backspace: backspace_char(state); return true;
    case key_code::del: delete_char(state); return true;
    case key_code::ins: toggle_insert(state); return true;
    case key_code::left: move_cursor(state, -1, 0); return true;
    case key_code::right: move_cursor(state, 1, 0); return true;
    case key_code::up: move_cursor(state, 0, -1); return true;
    case key_code::down: move_cursor(state, 0, 1); return true;
    default: return false;
    }
}

void toggle_insert(ProgramState& state) {
    state.insert_mode = !state.insert_mode;
}

void move_cursor(ProgramState& state, int dx, int dy) {
    PartEntry* field = state.current_field;
    if (field == nullptr) {
        return;
    }
    // A sideways step stays within the field, from field->cursor to just past the text. When dy is
    // not 0, dx is ignored.
    if (dy == 0 && dx != 0) {
        state.field_cursor = std::clamp(state.field_cursor + dx, static_cast<int>(field->cursor),
                                        std::max<int>(text_length(*field), field->cursor));
        keep_left_of_anchor(state, *field);
        place_screen_cursor(state, *field);
        return;
    }
    clear_message(state);
    tidy_s_field_left(state, *field);
    // A call with both steps 0 clears the message and tidies the S field without leaving it.
    if (dy == 0) {
        return;
    }
    PartEntry* arrived = nullptr;
    // Going up needs no check for hidden rows, since those lie below the ones shown.
    if (dy < 0) {
        arrived = field->previous;
    } else if (!ends_shown_list(state, *field)) {
        arrived = field->next;
    }
    if (arrived == nullptr) {
        beep(state);
        return;
    }
    state.current_field = arrived;
    settle_cursor(state, *arrived);
    place_screen_cursor(state, *arrived);
}

void next_field(ProgramState& state) {
    PartEntry* field = state.current_field;
    if (field == nullptr) {
        return;
    }
    // Where move_cursor beeps at the end of the list, this goes round to the first field.
    // ends_shown_list is true for a null next link, so the link followed here is never null.
    PartEntry& arrived = ends_shown_list(state, *field) ? first_of_list(*field) : *field->next;
    state.current_field = &arrived;
    settle_cursor(state, arrived);
    place_screen_cursor(state, arrived);
}

void draw_field(ProgramState& state, int colour, const PartEntry& field) {
    write_field(state, colour, field);
}

void draw_s_field(ProgramState& state, int q) {
    const PartEntry& field = state.plot_fields[static_cast<std::size_t>(first_s_field + q)];
    state.platform.graphics.set_viewport(0, 0, state.platform.graphics.max_x(), state.platform.graphics.max_y(), true);
    write_at(state, field.column - 2, field.row, field_colour, "  ");
    // The marker is centred in the cell two columns left of the text: for column 60 and row 15,
    // with cells of 8 by 14 pixels, that is (460, 203). The blanks must be written first or they
    // would erase it.
    draw_marker_in(state, curve_colour(q + 1, false), cell_width_px * (field.column - 2) - cell_width_px / 2,
                   cell_height_px * field.row - cell_height_px / 2, q + 1);
    draw_field(state, field_colour, field);
}

}  // namespace quib
