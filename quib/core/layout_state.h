// The laid circuit: its nets and connectors, the layout cursor, the key log and its replay.
#pragma once

#include <array>
#include <cstdint>

#include "core/records.h"

namespace quib {

// The layout cursor and its walk state.
struct LayoutCursor {
    double x_mm = 0.0;
    double y_mm = 0.0;
    int pixel_x = 0;
    int pixel_y = 0;
    std::uint8_t direction = direction_right;
    Net* net = nullptr;  // the junction node at the cursor, or none
    double previous_x_mm = 0.0;
    double previous_y_mm = 0.0;
    // The pixels under the cross-shaped cursor while it is shown.
    std::array<std::uint8_t, 33> saved_pixels{};
    bool shown = false;
};

// The rebuilding of the layout from the key log.
struct ReplayState {
    int position = 0;            // the key-log entry last replayed; 0 before the first
    std::uint8_t saved_key = 0;  // last_key when the replay started, carried out at its end
    bool board_changed = false;  // a board field or the board type changed since the last replay
};

// Flags of the layout window's commands.
struct LayoutFlags {
    bool log_key = false;           // the key being handled is to be recorded
    bool failed_selection = false;  // the last letter named no valid part
    bool path_to_port = false;      // the last step or erase met a connector path
    bool extra_parts_used = false;  // a part of rows j to r has been laid
    bool shown = true;              // the layout display is on
};

// The laid circuit and how it was laid: the part of the state the layout and its readers use.
struct LayoutState {
    // Pixel rows of the board drawing area and the screen's pixel aspect (width over height),
    // which set the layout's scales.
    int board_area_rows_px = 200;
    double pixel_aspect = 1.0;
    Net* circuit_nets = nullptr;
    std::array<Net*, 5> port_nets{};
    int port_count = 2;
    LayoutCursor cursor;
    std::array<KeyLogEntry, key_log_capacity + 1> key_log{};  // entries 1 … key_log_count
    int key_log_count = 0;
    ReplayState replay;
    LayoutFlags layout;
};

}  // namespace quib
