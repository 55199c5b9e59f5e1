// In-place editing of the one-line text fields of the parts, board and plot windows.
#pragma once

#include <cstdint>

#include "core/records.h"

namespace quib {

struct ProgramState;
struct PlotState;

// In-place editing of the one-line text fields of the parts, board and plot windows.
//
// A field (PartEntry) is written from its column on its row. Its `cursor` is the edit start,
// the first offset that may be edited (2 for parts rows, 4 for board fields, the length of
// the label for plot fields), and its `last_column` the largest length its text may reach. A
// right-aligned field keeps the cell under the text cursor left of its `anchor_column`.
// The current field is state.current_field and the text cursor state.field_cursor, an offset
// from the field's column; state.insert_mode chooses insert or overwrite.
//
// The plot window's S fields (state.plot_fields 6 to 9) take only a blank and 1 to 4, and one
// that is left with fewer than two subscripts becomes the plain "S".

// Inserts or overwrites state.last_key at the cursor; a text that grows past the field's
// last column loses its last character with "Line too long".
void type_char(ProgramState& state, PartEntry& field);
// Del: removes the character under the cursor.
void delete_char(ProgramState& state);
// Backspace: the character left of the cursor, never one before the edit start.
void backspace_char(ProgramState& state);
// Ins.
void toggle_insert(ProgramState& state);
// dx = ±1: within the field (at most one place past the text's end, never before the edit
// start). dy = ±1: the previous or next field (a beep at either end of the list, and in the
// parts window past the rows shown); the message area is cleared. (0, 0) only parks the cursor
// before a window acts on its fields.
void move_cursor(ProgramState& state, int dx, int dy);
// Enter in the parts and board windows: the next field, after the last one the first.
void next_field(ProgramState& state);
// Backspace, Del, Ins and the four arrows, which edit the current field or move between
// fields in every window that has them.
bool is_field_editing_key(std::uint8_t key);
// Carries out one of those keys (nothing when no field is current); false for any other key.
bool edit_field(ProgramState& state, std::uint8_t key);

// The field's text at its position.
void draw_field(ProgramState& state, int colour, const PartEntry& field);
// S field q (0 to 3) with its curve symbol two columns left of its text.
void draw_s_field(ProgramState& state, int q);
// The index 0 to 3 of a plot S field, or -1 for any other field.
int s_field_index(const PlotState& state, const PartEntry& field);

}  // namespace quib
