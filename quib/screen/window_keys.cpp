// The keys every window shares: Esc, F5, F10 help, the window labels and their marks.
#include "screen/window_keys.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/key_codes.h"
#include "core/program_state.h"
#include "screen/message_area.h"
#include "screen/text_cells.h"

namespace quib {
namespace {

// Carries out the keys that act alike in every window, with each window's own drawing and key
// reading passed in as WindowViews. A window's key loop calls shared_window_key, which acts on
// state.last_key and tells whether the key was used up. The exit question gives its answer through
// last_key, so the caller must look at it again afterwards. The help toggle swaps the fields for
// the help text and keeps the label's pixels in state.help_label from one press to the next.
constexpr int highlight_colour = 15;
constexpr int help_key_colour = 15;
constexpr int help_text_colour = 7;
constexpr std::size_t vga_help_lines = 7;

const PartEntry& window_label(const ProgramState& state, int window) {
    // Windows count from 1: window 4 has its label at index 3.
    return state.window_labels[static_cast<std::size_t>(window - 1)];
}

const PartEntry& help_title(const ProgramState& state, int window) {
    // Help titles follow the labels in the same array: window 1 has index 4, window 4 index 7.
    return state.window_labels[static_cast<std::size_t>(window + 3)];
}

// Calls action with each pixel of a label's cells, row by row.
template <typename Action>
void for_each_label_pixel(ProgramState& state, const PartEntry& label, Action action) {
    Screen& screen = state.platform.screen;
    // Columns and rows count from 1, so a label at column 1, row 1 starts at pixel (0, 0).
    const int left = cell_width_px * (label.column - 1);
    const int top = cell_height_px * (label.row - 1);
    const int width = cell_width_px * static_cast<int>(label.text.size());
    for (int y = top; y < top + cell_height_px; ++y) {
        for (int x = left; x < left + width; ++x) {
            action(screen.pixel(x, y));
        }
    }
}

std::vector<std::uint8_t> label_pixels(ProgramState& state, const PartEntry& label) {
    std::vector<std::uint8_t> pixels;
    for_each_label_pixel(state, label, [&pixels](std::uint8_t& pixel) { pixels.push_back(pixel); });
    return pixels;
}

// The pixels must come from label_pixels for the same label: the index is unchecked and relies on
// equal count and order.
void put_label_pixels(ProgramState& state, const PartEntry& label, const std::vector<std::uint8_t>& pixels) {
    std::size_t at = 0;
    for_each_label_pixel(state, label, [&](std::uint8_t& pixel) { pixel = pixels[at++]; });
    // The rectangle is reported once, after the last pixel is written; its right and bottom edges
    // lie inside the label, hence the -1.
    const int left = cell_width_px * (label.column - 1);
    const int top = cell_height_px * (label.row - 1);
    state.platform.graphics.pixels_changed(left, top, left + cell_width_px * static_cast<int>(label.text.size()) - 1,
                                           top + cell_height_px - 1);
}

}  // namespace

void draw_help_lines(ProgramState& state, std::span<const HelpLine> lines) {
    const CellArea& area = state.screen_layout.plot_fields;
    clear_cells(state, area.left, area.top, area.right, area.bottom);
    const std::size_t count =
        state.screen_layout.text_rows >= vga_text_rows ? std::min(vga_help_lines, lines.size()) : lines.size();
    for (std::size_t k = 0; k < count; ++k) {
        const int row = area.top + static_cast<int>(k);
        write_at(state, area.left, row, help_key_colour, lines[k].key);
        write_at(state, area.left + static_cast<int>(lines[k].key.size()), row, help_text_colour, lines[k].text);
    }
}

// Taking close_asked also clears it, so a later Esc gets the plain question again.
void confirm_exit(ProgramState& state, const std::function<void(ProgramState&)>& read_key) {
    // The close button asks as Esc does, and says when the design has changes not saved.
    if (std::exchange(state.desktop.close_asked, false) && design_unsaved(state)) {
        show_lines(state, {"Exit? Not saved!", "Type Esc to exit,", "other to resume"});
    } else {
        show_lines(state, {"Exit? Type Esc to", "confirm, or other", "  key to resume  "});
    }
    // No field is current while the question waits; the pointer is put back whichever key is
    // typed.
    PartEntry* const field = state.current_field;
    state.current_field = nullptr;
    state.desktop.asking = true;
    read_key(state);
    state.desktop.asking = false;
    state.current_field = field;
    clear_message(state);
    // Esc stays in last_key as the sign to leave; 0 keeps the declining key from also acting as a
    // command.
    if (state.last_key != key_code::esc) {
        state.last_key = 0;
    }
}

void toggle_help(ProgramState& state, const WindowViews& views) {
    const int window = state.current_window;
    const PartEntry& label = window_label(state, window);
    HelpLabelPixels& saved = state.help_label;
    if (state.help_shown) {
        views.draw_fields(state);
        // The saved pixels go back only if the title still stands as drawn; otherwise the label is
        // written and highlighted afresh.
        if (!saved.under.empty() && label_pixels(state, label) == saved.title) {
            put_label_pixels(state, label, saved.under);
        } else {
            write_field(state, state.window_colours[window], label);
            highlight_window_label(state, window);
        }
        saved = HelpLabelPixels{};
    } else {
        // Must be read before the title is written, or the title itself would be saved as what
        // lies under it.
        saved.under = label_pixels(state, label);
        views.draw_help(state);
        write_field(state, state.window_colours[window], help_title(state, window));
        saved.title = label_pixels(state, label);
    }
    state.help_shown = !state.help_shown;
}

void toggle_background(ProgramState& state) {
    Graphics& graphics = state.platform.graphics;
    graphics.set_background(graphics.background() == 0 ? 1 : 0);
}

void highlight_window_label(ProgramState& state, int window) {
    const PartEntry& label = window_label(state, window);
    // Starts at the label's second character, so for window 4 "F4" covers the second and third.
    write_at(state, label.column + 1, label.row, highlight_colour, "F" + std::to_string(window));
}

void unhighlight_window_label(ProgramState& state, int window) {
    write_field_start(state, 3, state.window_colours[window], window_label(state, window));
}

bool shared_window_key(ProgramState& state, const WindowViews& views) {
    switch (state.last_key) {
    // True even when the exit is declined; only last_key tells the two answers apart.
    case key_code::esc: confirm_exit(state, views.read_key); return true;
    case key_code::f5: toggle_background(state); return true;
    case key_code::f10: toggle_help(state, views); return true;
    default: return false;
    }
}

}  // namespace quib
