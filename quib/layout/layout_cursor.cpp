// The cross-shaped layout cursor shown and hidden over the pixels it saves.
#include <array>

#include "core/program_state.h"
#include "layout/layout_drawing.h"
#include "screen/colours.h"

namespace quib {
namespace {

constexpr int cursor_colour = 15;

struct Offset {
    int dx = 0;
    int dy = 0;
};

// The centre and the four diagonal arms of the cross, in the order of the saved pixels.
constexpr std::array<Offset, 8> arm{{{1, 1}, {2, 1}, {2, 2}, {3, 2}, {3, 3}, {4, 3}, {4, 4}, {5, 4}}};
// Mirrors the arm into four quadrants: step (2, 1) also gives (-2, 1), (-2, -1) and (2, -1).
constexpr std::array<Offset, 4> arm_signs{{{1, 1}, {-1, 1}, {-1, -1}, {1, -1}}};

constexpr std::array<Offset, 1 + arm.size() * arm_signs.size()> cursor_offsets() {
    std::array<Offset, 1 + arm.size() * arm_signs.size()> offsets{};
    // Slot 0 keeps its zero offset as the centre; the arms fill slots 1 to 32.
    std::size_t k = 1;
    for (const Offset& sign : arm_signs) {
        for (const Offset& step : arm) {
            offsets[k++] = Offset{sign.dx * step.dx, sign.dy * step.dy};
        }
    }
    return offsets;
}

constexpr auto offsets = cursor_offsets();
static_assert(offsets.size() == LayoutCursor{}.saved_pixels.size());

// Calls visit(k, x, y) for each pixel of the cross that lies on the screen.
template <typename Visit>
void for_each_cursor_pixel(const ProgramState& state, Visit visit) {
    const Graphics& graphics = state.platform.graphics;
    for (std::size_t k = 0; k < offsets.size(); ++k) {
        const int x = state.cursor.pixel_x + offsets[k].dx;
        const int y = state.cursor.pixel_y + offsets[k].dy;
        // Skipped pixels keep their index, so a cross cut off by the screen edge still matches its
        // saved slots.
        if (x >= 0 && x <= graphics.max_x() && y >= 0 && y <= graphics.max_y()) {
            visit(k, x, y);
        }
    }
}

}  // namespace

void show_layout_cursor(ProgramState& state) {
    // A cross still on screen would otherwise be saved as background and stay behind after the
    // next hide.
    hide_layout_cursor(state);
    const PixelPoint at = board_to_pixel(state, state.cursor.x_mm, state.cursor.y_mm);
    state.cursor.pixel_x = at.x;
    state.cursor.pixel_y = at.y;
    Graphics& graphics = state.platform.graphics;
    const int colour = draw_colour(state, cursor_colour);
    for_each_cursor_pixel(state, [&](std::size_t k, int x, int y) {
        // No offset occurs twice, so this never reads back a pixel the cross has just painted.
        state.cursor.saved_pixels[k] = static_cast<std::uint8_t>(graphics.get_pixel(x, y));
        graphics.put_pixel(x, y, colour);
    });
    state.cursor.shown = true;
}

void hide_layout_cursor(ProgramState& state) {
    if (!state.cursor.shown) {
        return;
    }
    Graphics& graphics = state.platform.graphics;
    for_each_cursor_pixel(state,
                          [&](std::size_t k, int x, int y) { graphics.put_pixel(x, y, state.cursor.saved_pixels[k]); });
    state.cursor.shown = false;
}

}  // namespace quib
