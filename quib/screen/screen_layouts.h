// Where the windows stand on the VGA and the EGA screen, and taking a layout.
#pragma once

#include "core/screen_layout.h"

namespace quib {

struct ProgramState;

ScreenLayout vga_screen_layout();
// The 640×350 screen with 25 text rows.
ScreenLayout ega_screen_layout();

// Takes the layout: the message area, the window labels' and the parts rows' positions, the
// board area's pixel rows and aspect for the layout scale, the number of text rows.
void load_screen_layout(ProgramState& state, const ScreenLayout& layout);

}  // namespace quib
