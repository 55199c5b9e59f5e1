// Reading back text and colours drawn into the graphics screen's 8×14 cells.
#pragma once

#include <string>

#include "platform/screen.h"

namespace quib::test {

// Reads back the characters drawn into the graphics screen's 8×14 cells by recognising the
// glyphs (any non-zero pixel counts as ink); a cell that matches no glyph reads as '?'.
// Columns first to last of one row, trailing blanks cut.
std::string cell_text(const Screen& screen, int row, int first_column = 1, int last_column = text_columns);

// The colour of the first inked pixel of a cell, 0 for a blank cell.
int cell_colour(const Screen& screen, int column, int row);

}  // namespace quib::test
