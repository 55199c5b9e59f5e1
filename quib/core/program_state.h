// The whole state of the program, its window numbers and the counts of its fixed fields.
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
#include "core/desktop_state.h"
#include "core/messages.h"
#include "core/network.h"
#include "core/part_kinds.h"
#include "core/plot_field_index.h"
#include "core/plot_view.h"
#include "core/records.h"
#include "core/screen_layout.h"
#include "core/short_string.h"
#include "core/sweep.h"
#include "platform/platform.h"

namespace quib {

inline constexpr int window_layout = 1;
inline constexpr int window_plot = 2;
inline constexpr int window_parts = 3;
inline constexpr int window_board = 4;

inline constexpr int board_field_count = 6;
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

// The active window's label cells before its help title covered them, and the title as it
// was written: the second F10 gives back the very pixels (the plot runs through the plot
// window's label) unless something was drawn there meanwhile.
struct HelpLabelPixels {
    std::vector<std::uint8_t> under;
    std::vector<std::uint8_t> title;
};

// Flags of the layout window's commands.
struct LayoutFlags {
    bool log_key = false;           // the key being handled is to be recorded
    bool failed_selection = false;  // the last letter named no valid part
    bool path_to_port = false;      // the last step or erase met a connector path
    bool extra_parts_used = false;  // a part of rows j to r has been laid
    bool shown = true;              // the layout display is on
};

// The four plotted S-parameters' result lists and the curve nodes, allocated once.
struct FieldCursors {
    SweepPoint* first = nullptr;
    SweepPoint* last_computed = nullptr;
    SweepPoint* current = nullptr;
    SweepPoint* at_fd = nullptr;
};

struct SweepResults {
    std::array<std::vector<SweepPoint>, s_field_count> points;
    std::array<FieldCursors, s_field_count> cursors{};
    std::vector<CurveNode> curve;
    SweepPoint* head(int field) { return points[field].empty() ? nullptr : points[field].data(); }
};

// The points of a sweep; frequencies are in the unit of fd's prefix.
struct SweepValues {
    double start = 0.0;
    double step = 0.0;
    int last_index = 0;
    int current_index = 0;
    double frequency = 0.0;  // the current analysis frequency
    double fd_over_df = 10.0;
};

struct PlotValues {
    double du = 0.0;
    double dl = 0.0;
    double fl = 0.0;
    double fu = 0.0;
    double smith_radius = 0.0;
    std::array<std::int16_t, s_field_count> first_subscript{};
    std::array<std::int16_t, s_field_count> second_subscript{};
};

// The whole program's state, created by main and passed by reference; every test builds
// its own. Records link to one another by pointer, so the state never moves.
struct ProgramState {
    explicit ProgramState(Platform& platform);
    ProgramState(const ProgramState&) = delete;
    ProgramState& operator=(const ProgramState&) = delete;

    Platform& platform;
    ShellHooks hooks;

    Board board;
    BoardDerived derived;
    // Pixel rows of the board drawing area and the screen's pixel aspect (width over height),
    // which set the layout's scales.
    int board_area_rows_px = 200;
    double pixel_aspect = 1.0;
    PartKindTable part_kinds;
    std::array<PartEntry, parts_row_count> parts{};
    std::array<PartEntry, plot_field_count> plot_fields{};
    PlotValues plot;
    PlotView plot_view;
    std::array<PartEntry, board_field_count> board_fields{};
    std::array<PartEntry, window_label_count> window_labels{};
    SweepParameter sweep_parameter;
    bool sweep_mode = false;
    SweepValues sweep;
    // Board connectors 1 to 4 (index 0 unused) named as first or second subscript of an
    // enabled S field.
    std::array<bool, 5> needed_as_row{};
    std::array<bool, 5> needed_as_column{};
    JoinState join;
    SweepResults results;

    ScreenLayout screen_layout;
    MessageLines messages;
    MessageArea message_area;
    int message_colour = 12;
    bool error_flag = false;

    Arena arena;
    ArenaMark circuit_mark;
    ArenaMark device_mark;

    Net* circuit_nets = nullptr;
    std::array<Net*, 5> port_nets{};
    int port_count = 2;
    LayoutCursor cursor;
    PartEntry* current_part = nullptr;
    PartEntry* current_field = nullptr;
    // The text cursor in the current field: an offset from its column, so the character under
    // it is text position field_cursor + 1. A field's own `cursor` is where editing may start.
    int field_cursor = 0;

    std::array<KeyLogEntry, key_log_capacity + 1> key_log{};  // entries 1 … key_log_count
    int key_log_count = 0;

    ReplayState replay;
    LayoutFlags layout;
    // Results exist (a sweep or the file's S-parameter section); a frequency plot with its
    // marker is on the screen; the parts rows j to r are shown; the Smith chart is enlarged.
    bool sdata_present = false;
    bool plot_shown = false;
    bool extra_parts_shown = false;
    bool large_chart_shown = false;
    bool insert_mode = false;

    int current_window = window_parts;
    std::uint8_t last_key = 0;
    bool reparse_mode = false;
    bool live_input = true;
    bool circuit_pending = false;
    int max_points = 0;
    bool analysis_valid = false;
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
// max_points + 1 result records for each S field, linked both ways, and as many curve nodes.
void allocate_sweep_results(ProgramState& state, int max_points);

}  // namespace quib
