// Text of the layout drawing, justified and in a drawing colour.
#pragma once

#include <string_view>

#include "platform/graphics.h"

namespace quib {

struct ProgramState;

// Text of the layout drawing in the 8×8 font, centred vertically on y and justified on x as
// asked, in a drawing colour (mapped for black and white). The justification is left at
// left/top afterwards, as the other callers of the text service expect it.
void write_board_text(ProgramState& state, int x, int y, int colour, HorizontalJustify justify, std::string_view text);

}  // namespace quib
