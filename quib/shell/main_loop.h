// The main loop over the layout, plot, parts and board windows until Esc is confirmed.
#pragma once

#include <array>
#include <functional>

namespace quib {

struct ProgramState;

// The handlers of the layout, plot, parts and board windows, in that order (F1 to F4). Each
// reads keys with get_key until last_key is another window's key or a confirmed Esc.
using WindowHandler = std::function<void(ProgramState&)>;
using WindowHandlers = std::array<WindowHandler, 4>;

// Runs the window last_key names (F1 to F4) with its label marked, again and again, until a
// handler returns on Esc; then graphics close, the text mode found at start-up comes back on
// a cleared screen and the program ends with exit code 0.
[[noreturn]] void run_main_loop(ProgramState& state, const WindowHandlers& handlers);

}  // namespace quib
