// `plot_window`: the F2 window's key loop over the plot fields and commands.
#include "plot/plot_window.h"

#include <array>
#include <cstdint>

#include "core/key_codes.h"
#include "core/program_state.h"
#include "files/circuit_file.h"
#include "hardcopy/artwork.h"
#include "hardcopy/gerber.h"
#include "hardcopy/hpgl.h"
#include "plot/chart_toggles.h"
#include "plot/impedance.h"
#include "plot/markers.h"
#include "plot/plot_axes.h"
#include "plot/plot_command.h"
#include "plot/plot_desktop.h"
#include "plot/plot_fields.h"
#include "plot/smith_chart.h"
#include "plot/time_domain.h"
#include "screen/desktop_input.h"
#include "screen/key_input.h"
#include "screen/message_area.h"
#include "screen/text_field.h"
#include "screen/window_keys.h"

namespace quib {
namespace {

// The arrows are code page 437's ←, →, ↑, ↓. The nine rows are full (VGA shows seven), so o,
// which tunes the design to its goals file, shares the plot's line.
constexpr std::array<HelpLine, 9> help_lines{{
    {"\x1b \x1a \x18 \x19", "   cursor "},
    {"p,Ctrl-p,o", " plot, tune"},
    {"PgUp,PgDn", " marker "},
    {"Ctrl-s", "  save file"},
    {"Ctrl-a", "  artwork  "},
    {"i,s", " impulse, step"},
    {"Tab", " toggle Smith"},
    {"F10", " toggle help"},
    {"Esc", " exit        "},
}};

void draw_plot_help(ProgramState& state) {
    draw_help_lines(state, help_lines);
}

// The list clears its whole area first, so the read-outs beside the S texts have to be written
// after it.
void draw_fields_again(ProgramState& state) {
    draw_plot_field_list(state);
    write_marker_readouts(state);
}

// Only characters of a plain decimal number count, which leaves the letters free for commands. The
// desktop input gets this same test as its `takes` action.
bool typed_into_field(std::uint8_t key) {
    return (key >= '0' && key <= '9') || key == ' ' || key == '+' || key == '-' || key == '.';
}

void save_circuit(ProgramState& state) {
    if (state.plot_view.save_circuit) {
        state.plot_view.save_circuit(state);
    }
    // Editing resumes at the start of the current field's editable part, wherever the cursor stood
    // before the save.
    state.field_cursor = state.current_field != nullptr ? state.current_field->cursor : 0;
}

// The artwork goes where the board's artwork format says.
void artwork(ProgramState& state) {
    if (state.board.artwork_format == ArtworkFormat::hpgl_file) {
        hpgl_command(state);
    } else if (state.board.artwork_format == ArtworkFormat::gerber_files) {
        if (state.plot_view.gerber_files) {
            state.plot_view.gerber_files(state);
        }
    } else {
        artwork_command(state);
    }
}

// The order decides who gets a key: number characters go to the field, then the keys shared by the
// windows, then field editing, and only what is left reaches the plot commands. A number character
// is used up even when there is no current field.
void handle_key(ProgramState& state, const WindowViews& views) {
    // The choices below go by this copy, but the loop in plot_window tests state.last_key after
    // the return, so its value at that moment decides whether the window ends.
    const std::uint8_t k = state.last_key;
    // The help covers the fields: a key that edits one acts on the fields the user then sees.
    if (state.help_shown && (typed_into_field(k) || is_field_editing_key(k))) {
        toggle_help(state, views);
    }
    if (typed_into_field(k)) {
        if (state.current_field != nullptr) {
            type_char(state, *state.current_field);
        }
        return;
    }
    if (shared_window_key(state, views)) {
        // The help toggle writes the window's label on the plot's frame, under the large chart.
        if (k == key_code::f10 && state.large_chart_shown) {
            redraw_large_chart(state);
        }
        return;
    }
    if (edit_field(state, k)) {
        return;
    }
    switch (k) {
    // Listed only to keep them from beeping: F1, F3 and F4 end the loop in plot_window, and F2
    // stays in this window.
    case key_code::f1:
    case key_code::f2:
    case key_code::f3:
    case key_code::f4: return;
    case 'p':
    case 'P': plot_command(state, PlotRequest{}); return;
    case 'q':
    case 'Q': plot_command(state, PlotRequest{.draw_as_computed = false}); return;
    // The sweep stays on by default, so the stored curves are drawn dimmed first and the new ones
    // computed over them. The named members must keep the order in which PlotRequest declares
    // them.
    case key_code::ctrl_p: plot_command(state, PlotRequest{.keep_previous = true, .symbols = true}); return;
    case key_code::ctrl_q:
        plot_command(state, PlotRequest{.keep_previous = true, .symbols = true, .draw_as_computed = false});
        return;
    case 'i':
    case 'I':
    case 's':
    // One command serves both responses; the key passed on tells impulse from step.
    case 'S': time_domain_command(state, k); return;
    case key_code::page_up: step_marker(state, 1); return;
    case key_code::page_down: step_marker(state, -1); return;
    case '=': show_impedance(state); return;
    case key_code::tab: toggle_chart_type(state); return;
    case key_code::plot_alt_s: toggle_large_chart(state, k); return;
    case key_code::ctrl_s: save_circuit(state); return;
    case key_code::ctrl_a: artwork(state); return;
    case 'o':
    case 'O':
        // attach_plot_window does not set this hook, so the key beeps until something else has.
        if (state.plot_view.optimize) {
            state.plot_view.optimize(state);
        } else {
            beep(state);
        }
        return;
    default: beep(state); return;
    }
}

bool ends_window(std::uint8_t key) {
    return key == key_code::f1 || key == key_code::f3 || key == key_code::f4 || key == key_code::esc;
}

}  // namespace

void plot_window(ProgramState& state) {
    state.insert_mode = false;
    state.current_field = &plot_field(state, points_field);
    state.field_cursor = state.current_field->cursor;
    const WindowViews views{draw_plot_help, draw_fields_again};
    // The wheel is turned into the page keys' scan codes, so it steps the markers just as PgUp and
    // PgDn do.
    state.desktop.actions = WindowDesktopActions{.click = move_markers_to_click,
                                                 .copy_text = plot_copy_text,
                                                 .takes = typed_into_field,
                                                 .wheel_up_scan = scan::page_up,
                                                 .wheel_down_scan = scan::page_down};
    do {
        get_window_key(state);
        // F2 leaves the message lines as they are; any other key clears them before it is handled,
        // so that a message it produces is the one shown.
        if (state.last_key != key_code::f2) {
            clear_message(state);
        }
        handle_key(state, views);
        show_message(state);
    } while (!ends_window(state.last_key));
    // Kept before the help and the chart are put back, since the steps below still depend on which
    // key ended the loop.
    const std::uint8_t leaving = state.last_key;
    if (state.help_shown) {
        toggle_help(state, views);
    }
    move_cursor(state, 0, 0);
    if (leaving != key_code::esc) {
        clear_message(state);
        // A confirmed Esc ends the program, which needs no layout rebuilt.
        if (state.large_chart_shown) {
            toggle_large_chart(state, leaving);
        }
    }
}

// A failing field check makes the bad field current and moves the cursor to it, so both are saved
// and put back. Without a sweep, the stored results are drawn dimmed with their symbols and then
// again as the current curves.
void plot_stored_results(ProgramState& state) {
    PartEntry* const field = state.current_field;
    const int cursor = state.field_cursor;
    plot_command(state, PlotRequest{.sweep = false, .keep_previous = true, .draw_as_computed = false});
    state.current_field = field;
    state.field_cursor = cursor;
}

// Skips the field check that plot_command and redraw_plot start with, so no message appears and
// the fields' texts need not be valid.
void draw_empty_plot(ProgramState& state) {
    draw_chart(state);
    if (!state.large_chart_shown) {
        draw_axes(state);
    }
}

void show_read_plot(ProgramState& state, const CircuitFileChanges& changes) {
    // Placing comes first because the column of a right-aligned field follows from the length of
    // its new text. It happens even when the file was not taken, in which case nothing is plotted.
    if (changes.plot_texts_read) {
        rebuild_plot_fields(state);
    }
    if (!changes.file_taken) {
        return;
    }
    if (state.sdata_present) {
        plot_stored_results(state);
    } else {
        draw_empty_plot(state);
    }
}

// The hooks hold the file by reference, so it must outlive them. Its name is read at each call, so
// a name changed later is the one used.
void attach_plot_window(PlotState& state, CircuitFile& file) {
    state.plot_view.save_circuit = [&file](ProgramState& s) { save_circuit_file(s, file); };
    state.plot_view.show_file_name = [&file](ProgramState& s) {
        show_file_name(s, file, file.current_file_name.view());
    };
    state.plot_view.gerber_files = [&file](ProgramState& s) { gerber_command(s, file.current_file_name.view()); };
    state.plot_view.draw_fields = draw_fields_again;
}

}  // namespace quib
