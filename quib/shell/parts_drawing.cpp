// The parts window drawn with 9 or 18 rows, its help, and the mark of a refused row.
#include "shell/parts_drawing.h"

#include <array>
#include <string_view>

#include "core/cp437_signs.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "screen/text_cells.h"
#include "screen/window_keys.h"
#include "shell/board_drawing.h"
#include "shell/window_input.h"

namespace quib {
namespace {

// Draws the parts window at its two heights and puts the help text over its lower half. The rows j
// to r share their place on the screen with the help and the board window, so whichever of them
// goes away, what belongs there has to be drawn again. state.extra_parts_shown holds the current
// height: toggle_extra_rows flips it, while hide_parts_help and mark_parts_row go by it.
constexpr int row_colour = 7;
constexpr int rows_per_block = parts_row_count / 2;
// Indices count from 0: rows a to i are 0 to 8, so with 18 rows in all, j is index 9.
constexpr int row_j = rows_per_block;

bool vga_screen(const ProgramState& state) {
    return state.screen_layout.text_rows >= vga_text_rows;
}

// A help line is a key in colour 15, what it does in colour 7, and so on.
using HelpLine = std::array<std::string_view, 4>;

// The arrows are code page 437's ←, →, ↑, ↓.
constexpr std::array<HelpLine, 9> help_lines{{
    {"\x1b \x1a \x18 \x19", "   cursor ", "", ""},
    {"Del,Backspace,Ins", "", "", ""},
    {"Alt-o ", QUIB_OHM_SIGN, "   Alt-m ", QUIB_MICRO_SIGN},
    {"Alt-d ", QUIB_DEGREE_SIGN, "   Alt-p ", QUIB_PARALLEL_SIGN},
    {"Ctrl-e", " erase crct", "", ""},
    {"Ctrl-r", " read file ", "", ""},
    {"Tab", "  extra parts", "", ""},
    {"F10", "  toggle help", "", ""},
    {"Esc", "  exit        ", "", ""},
}};

// The top edge is the same for both heights; only the bottom moves, from the end of parts_rows to
// the end of extra_parts_rows.
void draw_frame_for(ProgramState& state, int rows) {
    const ScreenLayout& layout = state.screen_layout;
    const CellArea& last = rows > rows_per_block ? layout.extra_parts_rows : layout.parts_rows;
    draw_frame(state, layout.parts_rows.left - 1, layout.parts_rows.top - 1, layout.parts_rows.right + 1,
               last.bottom + 1, state.window_colours[window_parts], FrameStyle::double_lines);
    write_field(state, state.window_colours[window_parts], state.window_labels[window_parts - 1]);
}

void draw_rows(ProgramState& state, int rows) {
    for (int k = 0; k < rows; ++k) {
        write_field(state, row_colour, state.parts[static_cast<std::size_t>(k)]);
    }
}

void write_help_line(ProgramState& state, int column, int row, const HelpLine& line) {
    for (std::size_t k = 0; k < line.size(); ++k) {
        write_at(state, column, row, k % 2 == 0 ? help_key_colour : help_text_colour, line[k]);
        // Each piece starts where the last one ended, and an empty piece takes no room.
        column += static_cast<int>(line[k].size());
    }
}

}  // namespace

void draw_parts_window(ProgramState& state, int rows) {
    draw_frame_for(state, rows);
    draw_rows(state, rows);
}

void show_parts_help(ProgramState& state) {
    const bool vga = vga_screen(state);
    // On VGA row j stays visible above the seven lines; on EGA the nine lines cover j to r.
    const int rows_kept = vga ? row_j + 1 : rows_per_block;
    const PartEntry* current = state.current_field;
    // Only a current row that the help will cover is left, on VGA index 10 (row k) onwards; a row
    // that stays visible keeps the cursor.
    if (current >= &state.parts[static_cast<std::size_t>(rows_kept)] && current <= &state.parts.back()) {
        enter_field(state, state.parts.front());
    }
    // The frame takes its full height even when the extra rows are hidden, since the help lines
    // stand in their area.
    draw_frame_for(state, parts_row_count);
    draw_rows(state, rows_kept);
    // VGA leaves out the last two lines of the table, those for F10 and Esc.
    const int line_count = vga ? 7 : static_cast<int>(help_lines.size());
    const CellArea& area = state.screen_layout.extra_parts_rows;
    // Both ends count, hence the + 1: seven lines ending at row 20 start at row 14.
    const int first_row = area.bottom - line_count + 1;
    for (int k = 0; k < line_count; ++k) {
        write_help_line(state, area.left, first_row + k, help_lines[static_cast<std::size_t>(k)]);
    }
}

void hide_parts_help(ProgramState& state) {
    if (state.extra_parts_shown) {
        draw_parts_window(state, parts_row_count);
        return;
    }
    draw_parts_window(state, rows_per_block);
    // With the extra rows hidden, the help had covered the board window, so that is drawn again
    // too.
    draw_board_window(state);
}

void mark_parts_row(ProgramState& state, const PartEntry& row, bool marked) {
    const bool extra = &row >= &state.parts[static_cast<std::size_t>(row_j)];
    // The - 1 takes in the line above the board window's area, where its frame runs.
    const bool under_board_window = row.row >= state.screen_layout.board_window.top - 1;
    if ((extra && !state.extra_parts_shown) || under_board_window) {
        return;
    }
    write_at(state, row.column, row.row, marked ? state.message_colour : row_colour, row.text.view().substr(0, 1));
}

void toggle_extra_rows(ProgramState& state) {
    if (state.layout.extra_parts_used) {
        set_message(state, {"Cannot Toggle.", "Extra parts used", "in Layout."});
        return;
    }
    if (state.extra_parts_shown) {
        const CellArea& area = state.screen_layout.extra_parts_rows;
        // Clearing comes before both windows are drawn, as it would otherwise wipe out parts of
        // them.
        clear_cells(state, area.left - 1, area.top, area.right + 1, area.bottom + 1);
        draw_board_window(state);
        draw_parts_window(state, rows_per_block);
        // The current row may be one of those just hidden, so the cursor goes back to row a.
        enter_field(state, state.parts.front());
    } else {
        draw_parts_window(state, parts_row_count);
    }
    // Drawing the frame wrote the label in its plain colour, so the mark has to be set again
    // afterwards.
    highlight_window_label(state, window_parts);
    state.extra_parts_shown = !state.extra_parts_shown;
    // The rows just drawn cover the help text, so the next F10 shows it again.
    state.help_shown = false;
}

}  // namespace quib
