// The table of layout-window keys and the command each names.
#include "core/layout_keys.h"

#include <array>

#include "core/key_codes.h"
#include "core/records.h"

namespace quib {
namespace {

// Turns one key code into a command and its argument, keeping no state between calls. The letters
// a to r are settled by range before this table is looked at; other codes are searched for here
// from the top. The first row with a matching code wins, so a second row for the same code would
// never be reached.
constexpr std::array<LayoutKey, 20> layout_keys{{
    {key_code::up, LayoutCommand::draw_or_step, direction_up},
    {key_code::right, LayoutCommand::draw_or_step, direction_right},
    {key_code::left, LayoutCommand::draw_or_step, direction_left},
    {key_code::down, LayoutCommand::draw_or_step, direction_down},
    {key_code::shift_up, LayoutCommand::erase_or_move, direction_up},
    {key_code::shift_right, LayoutCommand::erase_or_move, direction_right},
    {key_code::shift_left, LayoutCommand::erase_or_move, direction_left},
    {key_code::shift_down, LayoutCommand::erase_or_move, direction_down},
    {static_cast<std::uint8_t>(micro_sign), LayoutCommand::erase_or_move,
     direction_down},  // Alt+M's µ, which a Shift+Down can become
    {'1', LayoutCommand::join_connector, 1},
    {'2', LayoutCommand::join_connector, 2},
    {'3', LayoutCommand::join_connector, 3},
    {'4', LayoutCommand::join_connector, 4},
    {'!', LayoutCommand::unjoin_connector, 1},
    {'@', LayoutCommand::unjoin_connector, 2},
    {'#', LayoutCommand::unjoin_connector, 3},
    {'$', LayoutCommand::unjoin_connector, 4},
    {'=', LayoutCommand::ground_node, 0},
    {'+', LayoutCommand::unground_node, 0},
    {key_code::ctrl_n, LayoutCommand::go_to_node, 0},
}};

// Letters past r fail both ranges: 's' goes on to the table, has no row there and ends as command
// none.
bool names_row(std::uint8_t key) {
    return (key >= 'a' && key <= 'r') || (key >= 'A' && key <= 'R');
}

}  // namespace

LayoutKey layout_key(std::uint8_t key) {
    if (names_row(key)) {
        // The letter is passed on in the case typed, so 'b' gives argument 98 and 'B' gives 66.
        return LayoutKey{key, LayoutCommand::select_part, key};
    }
    for (const LayoutKey& entry : layout_keys) {
        if (entry.key == key) {
            return entry;
        }
    }
    return LayoutKey{key, LayoutCommand::none, 0};
}

}  // namespace quib
