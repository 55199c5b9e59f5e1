// Text of the layout drawing in the 8×8 font.
#include "layout/board_text.h"

#include "core/program_state.h"
#include "screen/colours.h"

namespace quib {

void write_board_text(ProgramState& state, int x, int y, int colour, HorizontalJustify justify, std::string_view text) {
    Graphics& graphics = state.platform.graphics;
    graphics.set_color(draw_colour(state, colour));
    // The justification is kept in the shared graphics object beyond this call, so it has to be
    // set before the text goes out and put back only afterwards.
    graphics.set_text_justify(justify, VerticalJustify::centre);
    graphics.out_text_xy(x, y, text);
    graphics.set_text_justify(HorizontalJustify::left, VerticalJustify::top);
}

}  // namespace quib
