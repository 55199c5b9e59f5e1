// The board window drawn: frame, label, fields, type line and help text.
#include "shell/board_drawing.h"

#include <array>
#include <string>
#include <string_view>

#include "core/program_state.h"
#include "screen/text_cells.h"
#include "shell/board_fields.h"
#include "shell/window_input.h"

namespace quib {
namespace {

// Draws the board window's contents from the program state without changing the fields or the
// board. The whole window is the frame and label plus the inner area, and that area holds either
// the fields with the type line or the help text. Both of these clear the area first, so each can
// replace the other when the help is toggled, leaving frame and label alone.
constexpr int field_colour = 7;
constexpr int type_line_row = board_field_count;  // below the six fields

}  // namespace

void write_board_type_line(ProgramState& state) {
    const CellArea& area = state.screen_layout.board_window;
    // Names are padded to ten characters, so after Tab "Manhattan " covers all of "microstrip"
    // without clearing the row.
    write_at(state, area.left, area.top + type_line_row, field_colour, std::string("Tab  ") + board_type_name(state));
}

void draw_board_fields(ProgramState& state) {
    const CellArea& area = state.screen_layout.board_window;
    clear_cells(state, area.left, area.top, area.right, area.bottom);
    // Each field carries its own row and column, so rebuild_board_fields must have placed them
    // before this runs.
    for (const PartEntry& field : state.board_fields) {
        write_field(state, field_colour, field);
    }
    write_board_type_line(state);
}

void draw_board_window(ProgramState& state) {
    const CellArea& area = state.screen_layout.board_window;
    const int colour = state.window_colours[window_board];
    draw_frame(state, area.left - 1, area.top - 1, area.right + 1, area.bottom + 1, colour, FrameStyle::double_lines);
    // Labels are indexed from 0 but colours by the window number itself, hence the -1 here only.
    write_field(state, colour, state.window_labels[window_board - 1]);
    draw_board_fields(state);
}

void show_board_help(ProgramState& state) {
    struct HelpLine {
        std::string_view key;
        std::string_view text;
    };
    static constexpr std::array<HelpLine, 7> help_lines{{
        {"zd", " : norm. impedance"},
        {"fd", " : design freq."},
        {"er", " : diel. constant"},
        {"h", "  : sub. thickness"},
        {"s", "  : board size"},
        {"c", "  : conn. separation"},
        {"Tab", " : toggle type"},
    }};
    const CellArea& area = state.screen_layout.board_window;
    clear_cells(state, area.left, area.top, area.right, area.bottom);
    for (std::size_t k = 0; k < help_lines.size(); ++k) {
        const int row = area.top + static_cast<int>(k);
        write_at(state, area.left, row, help_key_colour, help_lines[k].key);
        // The text starts right after its key: "h" is one character and "zd" two, and the text's
        // leading blanks bring both colons to offset 3.
        write_at(state, area.left + static_cast<int>(help_lines[k].key.size()), row, help_text_colour,
                 help_lines[k].text);
    }
}

}  // namespace quib
