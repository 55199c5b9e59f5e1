// The layout window's help text, and the plot fields it covers drawn again.
#include "layout/layout_help.h"

#include <array>
#include <string_view>

#include "core/program_state.h"
#include "layout/layout_drawing.h"
#include "screen/text_cells.h"
#include "screen/window_keys.h"

namespace quib {
namespace {

// The arrows are code page 437's ←, →, ↑, ↓. The ground line ends in the layout's own
// ground mark, drawn into the cell after its text (code page 437 has no such sign).
constexpr std::array<HelpLine, 9> help_lines{{
    {"\x1b \x1a \x18 \x19", " draw part"},
    {"=", "  ground "},
    {"1..4", " connect path"},
    {"a..r", "  select part"},
    {"Ctrl-e", " erase crct"},
    {"Ctrl-n", " go to node"},
    {"Shift", " move/erase"},
    {"F10", "  toggle help"},
    {"Esc", "  exit        "},
}};

constexpr int ground_line = 1;

}  // namespace

void draw_layout_help(ProgramState& state) {
    draw_help_lines(state, help_lines);
    const CellArea& area = state.screen_layout.plot_fields;
    const HelpLine& line = help_lines[ground_line];
    const int column = area.left + static_cast<int>(line.key.size() + line.text.size());
    draw_ground_mark_at(state, PixelPoint{cell_width_px * (column - 1) + cell_width_px / 2,
                                          cell_height_px * (area.top + ground_line - 1) + 4});
}

void draw_fields_under_help(ProgramState& state) {
    call_hook(state.plot_view.draw_fields, state);
}

}  // namespace quib
