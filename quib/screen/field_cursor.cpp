// The blinking text cursor drawn over the current field while a key is awaited.
#include "screen/field_cursor.h"

#include <array>
#include <cstdint>

#include "core/program_state.h"

namespace quib {
namespace {

constexpr int blink_interval_ms = 200;
constexpr int overwrite_lines = 2;
// Also sizes the buffer of saved pixels, so no cursor may be taller than this.
constexpr int insert_lines = 6;
constexpr int cursor_colour = 15;

// The cursor lines of one cell with the pixels they cover.
class FieldCursor {
public:
    FieldCursor(Screen& screen, Graphics& graphics, int column, int row, int lines)
        : screen_(screen),
          graphics_(graphics),
          left_(cell_width_px * (column - 1)),
          top_(cell_height_px * row - lines),
          lines_(lines) {
        on_screen_ = column >= 1 && column <= text_columns && row >= 1 && cell_height_px * row <= screen.height_px;
        if (on_screen_) {
            for_each_pixel([](std::uint8_t& pixel, std::uint8_t& saved) { saved = pixel; });
        }
    }

    void toggle() {
        if (!on_screen_) {
            return;
        }
        visible_ = !visible_;
        if (visible_) {
            for_each_pixel([](std::uint8_t& pixel, std::uint8_t&) { pixel = cursor_colour; });
        } else {
            for_each_pixel([](std::uint8_t& pixel, std::uint8_t& saved) { pixel = saved; });
        }
        graphics_.pixels_changed(left_, top_, left_ + cell_width_px - 1, top_ + lines_ - 1);
    }

    bool visible() const { return visible_; }

private:
    template <typename Action>
    void for_each_pixel(Action action) {
        // The visiting order is the same for saving, painting and restoring, so index at always
        // pairs a pixel with its own saved value.
        std::size_t at = 0;
        for (int y = top_; y < top_ + lines_; ++y) {
            for (int x = left_; x < left_ + cell_width_px; ++x) {
                action(screen_.pixel(x, y), saved_[at++]);
            }
        }
    }

    Screen& screen_;
    Graphics& graphics_;
    int left_ = 0;
    int top_ = 0;
    int lines_ = 0;
    bool on_screen_ = false;
    bool visible_ = false;
    std::array<std::uint8_t, insert_lines * cell_width_px> saved_{};
};

// Waits for a key or a desktop event up to the next blink; false when no input will ever come.
bool wait_until(Platform& platform, std::uint64_t until_ms) {
    while (!platform.keyboard.input_waiting()) {
        const std::uint64_t now_ms = platform.backend.now_ms();
        if (now_ms >= until_ms) {
            return true;
        }
        if (!platform.keyboard.poll_input(static_cast<int>(until_ms - now_ms)) && !platform.keyboard.input_waiting()) {
            return false;
        }
    }
    return true;
}

}  // namespace

void wait_with_field_cursor(ProgramState& state) {
    const PartEntry* field = state.current_field;
    // The board and plot windows' help covers their fields, which a key then brings back
    // before it edits one; the parts window's help leaves its current row in view.
    const bool under_help = state.help_shown && state.current_window != window_parts;
    if (field == nullptr || under_help || !state.platform.screen.graphics_active) {
        return;
    }
    Platform& platform = state.platform;
    FieldCursor cursor(platform.screen, platform.graphics, field->column + state.field_cursor, field->row,
                       state.insert_mode ? insert_lines : overwrite_lines);
    // Each change is shown at once: the wait that follows shows nothing new.
    const auto toggle_and_show = [&] {
        cursor.toggle();
        platform.backend.present(platform.screen);
    };
    toggle_and_show();
    while (wait_until(platform, platform.backend.now_ms() + blink_interval_ms) && !platform.keyboard.input_waiting()) {
        toggle_and_show();
    }
    if (cursor.visible()) {
        cursor.toggle();
    }
}

}  // namespace quib
