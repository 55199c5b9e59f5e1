// The plot window's mouse and clipboard: markers moved by a click, the read-outs copied.
#pragma once

#include <string>

namespace quib {

struct ProgramState;

// A click on the Smith chart or the dB plot moves the markers to the sweep point nearest to
// it (on the chart the nearest plotted value, on the plot the nearest frequency); elsewhere,
// or without a plot, nothing happens.
void move_markers_to_click(ProgramState& state, int x_px, int y_px);

// The marker read-outs, and the impedance read-out when the message lines show it.
std::string plot_copy_text(ProgramState& state);

}  // namespace quib
