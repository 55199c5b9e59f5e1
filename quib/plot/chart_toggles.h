// Tab (the chart's grid) and Alt+S (the enlarged Smith chart, VGA only).
#pragma once

#include <cstdint>

namespace quib {

struct ProgramState;

// Tab: the impedance grid or its mirror, the admittance grid; the views are drawn anew.
void toggle_chart_type(ProgramState& state);

// Alt+S, and leaving the window while the chart is enlarged (VGA only; a beep on EGA): the
// Smith chart over the layout and plot windows with the plot fields beside it, or back. The
// enlarged chart covered the layout, so shrinking rebuilds it by the replay, which ends with
// `key` (F2 for Alt+S, which brings the plot window back).
void toggle_large_chart(ProgramState& state, std::uint8_t key);

// The enlarged chart drawn anew with what stands beside it.
void redraw_large_chart(ProgramState& state);

}  // namespace quib
