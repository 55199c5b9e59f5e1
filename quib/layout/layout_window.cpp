// `layout_window`: the F1 window's key loop, keys recorded only when carried out.
#include <cstdint>

#include "core/key_codes.h"
#include "core/layout_keys.h"
#include "core/program_state.h"
#include "files/circuit_file.h"
#include "layout/layout_editor.h"
#include "layout/layout_help.h"
#include "layout/layout_walk.h"
#include "layout/move_readout.h"
#include "layout/replay.h"
#include "screen/message_area.h"
#include "screen/text_cells.h"
#include "screen/window_keys.h"

namespace quib {
namespace {

constexpr int normal_colour = 7;
constexpr int current_colour = 15;

// Carries out the command of a layout key.
void run_command(ProgramState& state, const LayoutKey& entry) {
    const auto argument = static_cast<std::uint8_t>(entry.argument);
    switch (entry.command) {
    case LayoutCommand::none: break;
    case LayoutCommand::select_part: select_part(state, static_cast<char>(argument)); break;
    case LayoutCommand::draw_or_step: draw_or_step(state, argument); break;
    case LayoutCommand::erase_or_move: erase_or_move(state, argument); break;
    case LayoutCommand::join_connector: join_connector(state, entry.argument); break;
    case LayoutCommand::unjoin_connector: unjoin_connector(state, entry.argument); break;
    case LayoutCommand::ground_node: ground_node(state); break;
    case LayoutCommand::unground_node: unground_node(state); break;
    case LayoutCommand::go_to_node: go_to_node(state); break;
    }
}

void show_current_part(ProgramState& state, int colour) {
    if (state.current_part != nullptr) {
        write_field(state, colour, *state.current_part);
    }
}

// A command key is recorded only when it was typed and the command did not refuse it. Once
// the key log is full a typed key is not carried out at all, so that the saved log always
// rebuilds what is on the screen.
void carry_out(ProgramState& state, const LayoutKey& entry, bool typed) {
    if (typed && state.key_log_count >= key_log_capacity) {
        set_message(state, {"Circuit is too", "complex for", "redraw"});
        return;
    }
    state.layout.log_key = typed;
    run_command(state, entry);
    if (state.layout.log_key) {
        append_key(state, node_ordinal(state));
    }
}

void handle_key(ProgramState& state, const WindowViews& views, bool typed) {
    if (shared_window_key(state, views)) {
        return;
    }
    switch (state.last_key) {
    case key_code::f1:
    case key_code::f2:
    case key_code::f3:
    case key_code::f4: return;
    case key_code::ctrl_e:
        erase_circuit(state);
        mark_design_saved(state);
        show_current_part(state, current_colour);
        return;
    default: break;
    }
    const LayoutKey entry = layout_key(state.last_key);
    if (entry.command == LayoutCommand::none) {
        beep(state);
        return;
    }
    carry_out(state, entry, typed);
}

bool ends_window(std::uint8_t key) {
    return key == key_code::f2 || key == key_code::f3 || key == key_code::f4 || key == key_code::esc;
}

}  // namespace

void layout_window(ProgramState& state) {
    state.insert_mode = false;
    state.layout.failed_selection = false;
    show_current_part(state, current_colour);
    const WindowViews views{draw_layout_help, draw_fields_under_help, get_layout_key};
    // Clicks only choose another window: parts are laid by the keys alone.
    state.desktop.actions = WindowDesktopActions{};
    do {
        // A key from the replay (also the one that ends or stops it) keeps the messages of
        // the replay and shows no read-out.
        const bool typed = state.live_input;
        get_layout_key(state);
        if (state.last_key != key_code::f3 && typed) {
            clear_message(state);
        }
        handle_key(state, views, typed);
        update_move_readout(state, typed);
        show_message(state);
    } while (!ends_window(state.last_key));
    if (state.help_shown) {
        toggle_help(state, views);
    }
    show_current_part(state, normal_colour);
}

}  // namespace quib
