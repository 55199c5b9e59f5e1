#include <array>
#include <string_view>

#include "core/program_state.h"
#include "layout/layout_editor.h"
#include "layout/layout_walk.h"
#include "layout/window_keys.h"
#include "screen/text_cells.h"

namespace quib {
namespace {

// The arrows are code page 437's ←, →, ↑, ↓; 132 is the ground sign.
constexpr std::array<HelpLine, 9> help_lines{{
    {"\x1b \x1a \x18 \x19", " draw part"},
    {"=", "  ground \x84"},
    {"1..4", " connect path"},
    {"a..r", "  select part"},
    {"Ctrl-e", " erase crct"},
    {"Ctrl-n", " go to node"},
    {"Shift", " move/erase"},
    {"F10", "  toggle help"},
    {"Esc", "  exit        "},
}};

constexpr int description_colour = 7;

void clear_plot_fields_area(ProgramState& state) {
    const CellArea& area = state.screen_layout.plot_fields;
    clear_cells(state, area.left, area.top, area.right, area.bottom);
}

}  // namespace

void draw_layout_help(ProgramState& state) { draw_help_lines(state, help_lines); }

void draw_fields_under_help(ProgramState& state) {
    clear_plot_fields_area(state);
    for (const PartEntry& field : state.plot_fields) {
        write_field(state, description_colour, field);
    }
}

}  // namespace quib
