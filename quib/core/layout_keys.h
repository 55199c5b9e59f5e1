// What a key does in the layout window, which the editor and the key-log reader share.
#pragma once

#include <cstdint>

namespace quib {

// What a key does in the layout window, beside the window keys (F1–F5, F10, Esc, Ctrl+E).
enum class LayoutCommand : std::uint8_t {
    none,
    select_part,
    draw_or_step,
    erase_or_move,
    join_connector,
    unjoin_connector,
    ground_node,
    unground_node,
    go_to_node,
};

struct LayoutKey {
    std::uint8_t key = 0;
    LayoutCommand command = LayoutCommand::none;
    // The direction of an arrow, the connector of a join, the letter of a selection.
    int argument = 0;
};

// The command a key names; command none for a key that names none. The layout window carries
// keys out by it and the key-log reader keeps only keys it names, so a log holds nothing a
// replay could not repeat.
LayoutKey layout_key(std::uint8_t key);

}  // namespace quib
