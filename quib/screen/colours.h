// The colour mapping for black and white, and the primitives and curve symbols in a colour.
#pragma once

namespace quib {

struct ProgramState;

// In black-and-white mode every drawing colour but 0 and 8 becomes 15 (those two 0), every
// text colour but 0 becomes 15 and every fill colour 15; otherwise colours are unchanged.
int draw_colour(const ProgramState& state, int colour);
int text_colour(const ProgramState& state, int colour);
int fill_colour(const ProgramState& state, int colour);

// The graphics primitives in a colour, mapped as above.
void draw_line(ProgramState& state, int colour, int x1, int y1, int x2, int y2);
void draw_rectangle(ProgramState& state, int colour, int left, int top, int right, int bottom);
void draw_bar(ProgramState& state, int colour, int left, int top, int right, int bottom);

// Curve symbols in the accent colour of curve 1 to 4, or in a colour given.
void draw_marker(ProgramState& state, int x, int y, int curve);
void draw_marker_in(ProgramState& state, int colour, int x, int y, int curve);
// A 2×2 dot, placed per curve so that the dots of four coinciding curves stay visible.
void draw_dot(ProgramState& state, int x, int y, int curve);
void draw_dot_in(ProgramState& state, int colour, int x, int y, int curve);

// The plot's colour of curve 1 to 4 (its S field's), or the dimmed one of earlier curves.
int curve_colour(int curve, bool dimmed);

}  // namespace quib
