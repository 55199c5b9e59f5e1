// The switch to graphics after the first board: screen, fixed records, frames; exit code 4.
#pragma once

#include "core/screen_layout.h"

namespace quib {

struct ProgramState;
struct CircuitFile;

// The screen the board's display option asks for: 0 takes VGA when the adapter is one (the
// program's choice), 1 EGA.
struct GraphicsChoice {
    int driver = 0;
    int mode = 0;
    bool vga = true;
};
GraphicsChoice choose_graphics(int display_option, int detected_driver);

// Switches to graphics the first time a board has been read: the screen layout, the fixed
// records (sweep results for max_points, the plot texts and fields), the frames of the message
// area and the plot fields; last_key F3 and parts row a current. A driver that cannot be
// registered or a mode that cannot be set ends the program with exit code 4.
void init_graphics(ProgramState& state, CircuitFile& file);

// Registers the driver and switches the mode, or restores the text mode and ends with exit
// code 4 and the graphics library's text for what failed.
void open_graphics(ProgramState& state, int driver, int mode);

}  // namespace quib
