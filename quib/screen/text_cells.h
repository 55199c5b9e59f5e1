// The 8 by 14 text cells: clearing, frames of box characters, text and fields at a cell.
#pragma once

#include <string_view>

namespace quib {

struct ProgramState;
struct PartEntry;

enum class FrameStyle : int { double_lines = 0, single_sides = 1 };

// Fills the pixels of the cells (8 by 14 pixels, columns and rows from 1) with colour 0;
// the text window is reset to the whole screen first.
void clear_cells(ProgramState& state, int left, int top, int right, int bottom);

// Clears the cells and draws a frame of code page 437 box characters around them: double
// lines all round, or single vertical sides with double horizontal lines.
void draw_frame(ProgramState& state, int left, int top, int right, int bottom, int colour, FrameStyle style);

// Writes text at a cell in a text colour (mapped for black and white).
void write_at(ProgramState& state, int column, int row, int colour, std::string_view text);

// A field's text at its column and row; or only its first count characters.
void write_field(ProgramState& state, int colour, const PartEntry& field);
void write_field_start(ProgramState& state, int count, int colour, const PartEntry& field);

}  // namespace quib
