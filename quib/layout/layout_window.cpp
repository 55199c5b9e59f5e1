#include <array>
#include <cstdint>

#include "core/key_codes.h"
#include "core/program_state.h"
#include "files/circuit_file.h"
#include "layout/key_input.h"
#include "layout/layout_editor.h"
#include "layout/layout_help.h"
#include "layout/layout_walk.h"
#include "layout/move_readout.h"
#include "layout/window_keys.h"
#include "screen/message_area.h"
#include "screen/text_cells.h"

namespace quib {
namespace {


constexpr int normal_colour = 7;
constexpr int current_colour = 15;

// A layout command and the argument its key gives it.
struct KeyCommand {
    std::uint8_t key = 0;
    void (*run)(ProgramState&, int) = nullptr;
    int argument = 0;
};

void draw_toward(ProgramState& state, int direction) { draw_or_step(state, static_cast<std::uint8_t>(direction)); }
void erase_toward(ProgramState& state, int direction) { erase_or_move(state, static_cast<std::uint8_t>(direction)); }
void ground(ProgramState& state, int) { ground_node(state); }
void unground(ProgramState& state, int) { unground_node(state); }
void next_node(ProgramState& state, int) { go_to_node(state); }

constexpr std::array<KeyCommand, 20> key_commands{{
    {200, draw_toward, direction_up},
    {205, draw_toward, direction_right},
    {203, draw_toward, direction_left},
    {208, draw_toward, direction_down},
    {184, erase_toward, direction_up},
    {182, erase_toward, direction_right},
    {180, erase_toward, direction_left},
    {178, erase_toward, direction_down},
    {230, erase_toward, direction_down},  // Alt+M's µ, which a Shift+Down can become
    {'1', join_connector, 1},
    {'2', join_connector, 2},
    {'3', join_connector, 3},
    {'4', join_connector, 4},
    {'!', unjoin_connector, 1},
    {'@', unjoin_connector, 2},
    {'#', unjoin_connector, 3},
    {'$', unjoin_connector, 4},
    {'=', ground, 0},
    {'+', unground, 0},
    {key_code::ctrl_n, next_node, 0},
}};

void select_row(ProgramState& state, int letter) { select_part(state, static_cast<char>(letter)); }

bool names_row(std::uint8_t key) { return (key >= 'a' && key <= 'r') || (key >= 'A' && key <= 'R'); }

// The command of a key; an empty run for a key that has none.
KeyCommand command_for(std::uint8_t key) {
    if (names_row(key)) {
        return KeyCommand{key, select_row, key};
    }
    for (const KeyCommand& command : key_commands) {
        if (command.key == key) {
            return command;
        }
    }
    return KeyCommand{};
}

void show_current_part(ProgramState& state, int colour) {
    if (state.current_part != nullptr) {
        write_field(state, colour, *state.current_part);
    }
}

// A command key is recorded only when it was typed and the command did not refuse it.
void carry_out(ProgramState& state, const KeyCommand& command, bool typed) {
    state.layout.log_key = typed;
    command.run(state, command.argument);
    if (state.layout.log_key) {
        append_key(state, node_ordinal(state));
    }
}

void handle_key(ProgramState& state, const WindowViews& views, bool typed) {
    switch (state.last_key) {
    case key_code::f1:
    case key_code::f2:
    case key_code::f3:
    case key_code::f4: return;
    case key_code::esc: confirm_exit(state); return;
    case key_code::f5: toggle_background(state); return;
    case key_code::f10: toggle_help(state, views); return;
    case key_code::ctrl_e:
        erase_circuit(state);
        show_current_part(state, current_colour);
        return;
    default: break;
    }
    const KeyCommand command = command_for(state.last_key);
    if (command.run == nullptr) {
        beep(state);
        return;
    }
    carry_out(state, command, typed);
}

bool ends_window(std::uint8_t key) { return key == key_code::f2 || key == key_code::f3 || key == key_code::f4 || key == key_code::esc; }

}  // namespace

void layout_window(ProgramState& state) {
    state.insert_mode = false;
    state.layout.failed_selection = false;
    show_current_part(state, current_colour);
    const WindowViews views{draw_layout_help, draw_fields_under_help};
    do {
        // A key from the replay (also the one that ends or stops it) keeps the messages of
        // the replay and shows no read-out.
        const bool typed = state.live_input;
        get_key(state);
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
