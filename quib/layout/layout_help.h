// The layout window's help text, and the plot fields it covers.
#pragma once

namespace quib {

struct ProgramState;

// The window's help text in place of its fields (shown and removed by toggle_help).
void draw_layout_help(ProgramState& state);
// The layout window's help covers the plot fields; the plot window shows them again as they
// were, with the marker's read-outs.
void draw_fields_under_help(ProgramState& state);

}  // namespace quib
