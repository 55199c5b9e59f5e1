// `draw_part`: each kind's outline on the board, with its terminals and row letter.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "core/program_state.h"
#include "layout/board_text.h"
#include "layout/layout_drawing.h"
#include "layout/layout_walk.h"
#include "screen/colours.h"

namespace quib {
namespace {

constexpr int fill_colour_of_lines = 6;
constexpr int outline_colour = 9;
constexpr int letter_colour = 12;
constexpr int terminal_dot_colour = 12;
constexpr int indefinite_dot_colour = 14;

// A part's frame on the board: its start, the unit step along its direction of travel and
// the unit step across it toward the side where a coupled pair's second line lies.
class PartFrame {
public:
    PartFrame(const Net& part_net, std::uint8_t direction)
        : x0_(part_net.x_mm), y0_(part_net.y_mm), dx_(unit_steps(direction).dx), dy_(unit_steps(direction).dy) {}

    // The board point `along` mm down the part and `across` mm to its second-line side.
    PixelPoint at(const ProgramState& state, double along, double across) const {
        return board_to_pixel(state, x0_ + dx_ * along + dy_ * across, y0_ + dy_ * along + dx_ * across);
    }
    // The board's scale across the part, in mm per pixel.
    double across_mm_per_px(const ProgramState& state) const {
        return dx_ != 0.0 ? state.derived.screen_mm_per_px_y : state.derived.screen_mm_per_px_x;
    }

private:
    double x0_ = 0.0;
    double y0_ = 0.0;
    double dx_ = 0.0;
    double dy_ = 0.0;
};

struct PixelBox {
    PixelPoint first;
    PixelPoint second;
};

// The rectangle of length L along the part and width W centred on its axis.
PixelBox strip_box(const ProgramState& state, const PartFrame& frame, double length, double width) {
    return PixelBox{frame.at(state, 0.0, -width / 2), frame.at(state, length, width / 2)};
}

void draw_terminal_dot(ProgramState& state, PixelPoint at, int colour) {
    draw_bar(state, colour, at.x, at.y, at.x + 1, at.y + 1);
}

void draw_polygon(ProgramState& state, const PixelPoint* corners, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) {
        const PixelPoint& from = corners[k];
        const PixelPoint& to = corners[(k + 1) % count];
        draw_line(state, outline_colour, from.x, from.y, to.x, to.y);
    }
}

void draw_lines(ProgramState& state, const Net& part_net, const PartFrame& frame, std::uint8_t direction) {
    const PartModel& model = part_net.part->model;
    const PixelBox box = strip_box(state, frame, model.length, model.width);
    draw_bar(state, fill_colour_of_lines, box.first.x, box.first.y, box.second.x, box.second.y);
    if (part_net.part->kind != 'c' || part_net.second_line == nullptr) {
        return;
    }
    const PixelBox second = strip_box(state, PartFrame(*part_net.second_line, direction), model.length, model.width);
    draw_bar(state, fill_colour_of_lines, second.first.x, second.first.y, second.second.x, second.second.y);
    if (box.first.x != box.second.x && box.first.y != box.second.y) {
        const PixelPoint from = frame.at(state, 0.0, model.pitch / 2);
        const PixelPoint to = frame.at(state, model.length, model.pitch / 2);
        draw_line(state, 0, from.x, from.y, to.x, to.y);
    }
}

// Lumped elements and attenuators; one narrower than a pixel shows the reference width.
void draw_outlined_strip(ProgramState& state, const PartEntry& part, const PartFrame& frame) {
    double width = part.model.width;
    if (width < frame.across_mm_per_px(state)) {
        width = state.derived.ref_width_mm;
    }
    const PixelBox box = strip_box(state, frame, part.model.length, width);
    draw_rectangle(state, outline_colour, box.first.x, box.first.y, box.second.x, box.second.y);
    if (part.kind == 'a') {
        draw_terminal_dot(state, frame.at(state, 0.0, 0.0), terminal_dot_colour);
        draw_terminal_dot(state, frame.at(state, part.model.length, 0.0), terminal_dot_colour);
    }
}

void draw_transformer(ProgramState& state, const PartEntry& part, const PartFrame& frame) {
    const double length = part.model.length;
    const std::array<PixelPoint, 4> corners{
        frame.at(state, 0.0, -length / 2),
        frame.at(state, 0.0, length / 2),
        frame.at(state, length, length / 4),
        frame.at(state, length, -length / 4),
    };
    draw_polygon(state, corners.data(), corners.size());
    draw_terminal_dot(state, frame.at(state, 0.0, 0.0), terminal_dot_colour);
    draw_terminal_dot(state, frame.at(state, length, 0.0), terminal_dot_colour);
}

// The position of terminal k (from 1) of an n-terminal device, as a fraction of its length.
double device_terminal_fraction(int k, int n) {
    return n > 1 ? static_cast<double>(k - 1) / (n - 1) : 0.0;
}

void draw_device(ProgramState& state, const PartEntry& part, const PartFrame& frame) {
    const double length = part.model.length;
    const std::array<PixelPoint, 3> corners{
        frame.at(state, 0.0, -length / 2),
        frame.at(state, 0.0, length / 2),
        frame.at(state, length, 0.0),
    };
    draw_polygon(state, corners.data(), corners.size());
    const int n = part.ports;
    for (int k = 1; k <= std::max(n, 1); ++k) {
        draw_terminal_dot(state, frame.at(state, length * device_terminal_fraction(k, n), 0.0), terminal_dot_colour);
    }
    if (part.kind == 'i') {
        const int marked = n == 3 ? 2 : n;
        PixelPoint at = frame.at(state, length * device_terminal_fraction(marked, n), 0.0);
        --at.y;
        draw_terminal_dot(state, at, indefinite_dot_colour);
    }
}

// The row letter with a black outline, so that it reads on any colour beneath.
void draw_letter(ProgramState& state, const PartEntry& part, PixelPoint at) {
    const std::string_view text = part.text.view();
    if (text.empty()) {
        return;
    }
    const std::string_view letter = text.substr(0, 1);
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (dx != 0 || dy != 0) {
                write_board_text(state, at.x + dx, at.y + dy, 0, HorizontalJustify::centre, letter);
            }
        }
    }
    write_board_text(state, at.x, at.y, letter_colour, HorizontalJustify::centre, letter);
}

// The middle of the shape: of the pair for coupled lines, a third of the way for a device,
// where its triangle is still wide enough for the letter.
PixelPoint letter_position(const ProgramState& state, const PartEntry& part, const PartFrame& frame) {
    const double length = part.model.length;
    if (is_device(part)) {
        return frame.at(state, length / 3, 0.0);
    }
    return frame.at(state, length / 2, part.kind == 'c' ? part.model.pitch / 2 : 0.0);
}

}  // namespace

void draw_part(ProgramState& state, const Net& part_net) {
    const PartEntry* part = part_net.part;
    if (part == nullptr) {
        return;
    }
    // A part being laid has no terminals yet: it lies in the cursor's direction.
    const std::uint8_t direction =
        part_net.connections != nullptr ? part_net.connections->direction : state.cursor.direction;
    const PartFrame frame(part_net, direction);
    switch (part->kind) {
    case 't':
    case 'q':
    case 'c': draw_lines(state, part_net, frame, direction); break;
    case 'x': draw_transformer(state, *part, frame); break;
    case 'd':
    case 'i': draw_device(state, *part, frame); break;
    default:
        // Lumped elements, attenuators and any kind without a shape of its own.
        draw_outlined_strip(state, *part, frame);
        break;
    }
    draw_letter(state, *part, letter_position(state, *part, frame));
}

}  // namespace quib
