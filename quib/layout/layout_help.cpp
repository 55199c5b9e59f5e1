#include "layout/layout_help.h"

#include <array>
#include <string_view>

#include "core/program_state.h"
#include "layout/layout_drawing.h"
#include "screen/text_cells.h"

namespace quib {
namespace {

struct HelpLine {
    std::string_view key;
    std::string_view text;
};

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
constexpr int key_colour = 15;
constexpr int description_colour = 7;
constexpr int vga_text_rows = 34;

// The help lines fit the plot fields' rows: seven on the VGA screen, all nine on EGA.
int help_line_count(const ProgramState& state) {
    return state.screen_layout.text_rows >= vga_text_rows ? 7 : static_cast<int>(help_lines.size());
}

void clear_plot_fields_area(ProgramState& state) {
    const CellArea& area = state.screen_layout.plot_fields;
    clear_cells(state, area.left, area.top, area.right, area.bottom);
}

}  // namespace

void draw_layout_help(ProgramState& state) {
    clear_plot_fields_area(state);
    const CellArea& area = state.screen_layout.plot_fields;
    for (int k = 0; k < help_line_count(state); ++k) {
        const HelpLine& line = help_lines[static_cast<std::size_t>(k)];
        write_at(state, area.left, area.top + k, key_colour, line.key);
        const int text_column = area.left + static_cast<int>(line.key.size());
        write_at(state, text_column, area.top + k, description_colour, line.text);
        if (k == ground_line) {
            const int column = text_column + static_cast<int>(line.text.size());
            draw_ground_mark_at(state, PixelPoint{cell_width_px * (column - 1) + cell_width_px / 2,
                                                  cell_height_px * (area.top + k - 1) + 4});
        }
    }
}

void draw_fields_under_help(ProgramState& state) {
    clear_plot_fields_area(state);
    for (const PartEntry& field : state.plot_fields) {
        write_field(state, description_colour, field);
    }
}

}  // namespace quib
