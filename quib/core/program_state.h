// The whole state of the program, composed of its parts, and the window numbers.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <istream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/arena.h"
#include "core/board_state.h"
#include "core/desktop_state.h"
#include "core/layout_state.h"
#include "core/messages.h"
#include "core/network.h"
#include "core/parts_state.h"
#include "core/plot_state.h"
#include "core/records.h"
#include "core/screen_layout.h"
#include "core/short_string.h"
#include "core/sweep.h"
#include "core/sweep_state.h"
#include "platform/platform.h"

namespace quib {

inline constexpr int window_layout = 1;
inline constexpr int window_plot = 2;
inline constexpr int window_parts = 3;
inline constexpr int window_board = 4;

inline constexpr int window_label_count = 8;

// What the core asks of the windows above it while its work is still running: a message
// shown before a pause or a question, a point drawn or written as it is computed, an answer
// typed, a tone. What is to be shown once the work is over is returned instead. The shell
// fills these in. Any hook may be empty (a test or a batch run without a screen): every call
// checks, through call_hook or where an empty hook means something of its own.
struct ShellHooks {
    // The message lines drawn in the message area; empty: nothing is drawn.
    std::function<void(ProgramState&)> show_message;
    // The message area cleared on the screen (clear_message has emptied the lines).
    std::function<void(ProgramState&)> clear_message;
    // A sweep point of S field 0 to 3 was stored (the plot window draws it); empty: nothing
    // is drawn.
    std::function<void(ProgramState&, int field, const SweepPoint& point)> draw_point;
    // Every sweep point once it is reduced and its fields are stored: S of every pair of board
    // connectors, every joined one kept by the reduction; the point's x value is in
    // state.sweep.frequency. Empty: the reduction keeps only what the S fields name.
    std::function<void(ProgramState&, const ConnectorValues& values)> point_reduced;
    // The two-line question with "?" in the message area; returns the line typed (empty
    // when there is no one to ask).
    std::function<std::string(ProgramState&, std::string_view line1, std::string_view line2)> ask;
    // The short tone of a key that does nothing.
    std::function<void(ProgramState&)> beep;
    // Text at a cell (column and row from 1) in a text colour.
    std::function<void(ProgramState&, int column, int row, int colour, std::string_view text)> write_text;
};

// A hook called when it is filled in; an empty one does nothing and gives a value-initialised
// result.
template <typename Result, typename... Params, typename... Args>
Result call_hook(const std::function<Result(Params...)>& hook, Args&&... args) {
    if (!hook) {
        return Result();
    }
    return hook(std::forward<Args>(args)...);
}

// The active window's label cells before its help title covered them, and the title as it
// was written: the second F10 gives back the very pixels (the plot runs through the plot
// window's label) unless something was drawn there meanwhile.
struct HelpLabelPixels {
    std::vector<std::uint8_t> under;
    std::vector<std::uint8_t> title;
};

// The whole program's state, created by main and passed by reference; every test builds
// its own. Records link to one another by pointer, so the state never moves.
//
// It is composed of the parts below; a function that uses one part takes that part, and is
// called with the whole state as it is. The parts are bases rather than members so that a
// field keeps one name (`state.board`, `state.parts`) however the function was given it.
// What is left here belongs to the windows and the program as a whole.
struct ProgramState : BoardState, PartsState, PlotState, SweepState, LayoutState, MessageState {
    explicit ProgramState(Platform& platform);
    ProgramState(const ProgramState&) = delete;
    ProgramState& operator=(const ProgramState&) = delete;

    Platform& platform;
    ShellHooks hooks;

    std::array<PartEntry, window_label_count> window_labels{};

    ScreenLayout screen_layout;

    Arena arena;
    ArenaMark circuit_mark;
    ArenaMark device_mark;

    PartEntry* current_part = nullptr;
    PartEntry* current_field = nullptr;
    // The text cursor in the current field: an offset from its column, so the character under
    // it is text position field_cursor + 1. A field's own `cursor` is where editing may start.
    int field_cursor = 0;

    bool extra_parts_shown = false;
    bool insert_mode = false;

    int current_window = window_parts;
    std::uint8_t last_key = 0;
    bool reparse_mode = false;
    bool live_input = true;
    bool circuit_pending = false;
    bool black_and_white = false;
    bool demonstration = false;
    bool help_shown = false;
    HelpLabelPixels help_label;
    FileNameText file_name;
    int saved_text_mode = text_mode_colour_80x25;
    // Demonstration mode reads its keys and answers from here (standard input).
    std::istream* demo_input = nullptr;

    // Label colours of the windows 1 to 4 (index 0 unused) and their accent colours, which
    // are also the colours of the curves 1 to 4.
    std::array<int, 5> window_colours{0, 14, 11, 10, 13};
    std::array<int, 5> accent_colours{0, 14, 11, 13, 10};

    // The mouse, the clipboard, dropped files and the window's title.
    DesktopState desktop;
};

// The parts rows, the plot-field ring, the board fields and the window labels linked.
void link_fixed_records(ProgramState& state);

}  // namespace quib
