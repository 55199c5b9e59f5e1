// Colours mapped for black and white, and lines, bars, markers and dots drawn in them.
#include "screen/colours.h"

#include "core/program_state.h"

namespace quib {

// Colour 8 goes to black along with 0, so whatever is drawn in it disappears against a black
// background.
int draw_colour(const ProgramState& state, int colour) {
    if (!state.black_and_white) {
        return colour;
    }
    return colour == 0 || colour == 8 ? 0 : 15;
}

// Differs from draw_colour in colour 8, which becomes 15 here so that text in it stays readable.
int text_colour(const ProgramState& state, int colour) {
    if (!state.black_and_white) {
        return colour;
    }
    return colour == 0 ? 0 : 15;
}

// Colour 0 becomes 15 as well, so code that needs a black fill in this mode sets the fill style
// directly, as draw_frame_of_chart does.
int fill_colour(const ProgramState& state, int colour) {
    return state.black_and_white ? 15 : colour;
}

void draw_line(ProgramState& state, int colour, int x1, int y1, int x2, int y2) {
    Graphics& graphics = state.platform.graphics;
    graphics.set_color(draw_colour(state, colour));
    graphics.line(x1, y1, x2, y2);
}

void draw_rectangle(ProgramState& state, int colour, int left, int top, int right, int bottom) {
    Graphics& graphics = state.platform.graphics;
    graphics.set_color(draw_colour(state, colour));
    graphics.rectangle(left, top, right, bottom);
}

void draw_bar(ProgramState& state, int colour, int left, int top, int right, int bottom) {
    Graphics& graphics = state.platform.graphics;
    graphics.set_fill_style(FillPattern::solid, fill_colour(state, colour));
    graphics.bar(left, top, right, bottom);
}

// The curve number indexes accent_colours directly and also selects the shape.
void draw_marker(ProgramState& state, int x, int y, int curve) {
    draw_marker_in(state, state.accent_colours[curve], x, y, curve);
}

// Curve 1 is a square, 2 a diagonal cross, 3 a diamond and any other number an upright cross. Each
// shape stays within 4 pixels of (x, y), which matters to code that saves the pixels beneath.
void draw_marker_in(ProgramState& state, int colour, int x, int y, int curve) {
    switch (curve) {
    case 1: draw_rectangle(state, colour, x - 3, y - 3, x + 3, y + 3); break;
    case 2:
        draw_line(state, colour, x - 3, y - 3, x + 3, y + 3);
        draw_line(state, colour, x - 3, y + 3, x + 3, y - 3);
        break;
    case 3:
        // The diamond's four sides start and end so that no pixel belongs to two of them.
        draw_line(state, colour, x - 4, y, x, y + 4);
        draw_line(state, colour, x - 3, y - 1, x, y - 4);
        draw_line(state, colour, x + 4, y, x + 1, y + 3);
        draw_line(state, colour, x + 3, y - 1, x + 1, y - 3);
        break;
    default:
        draw_line(state, colour, x - 4, y, x + 4, y);
        draw_line(state, colour, x, y + 4, x, y - 4);
        break;
    }
}

void draw_dot(ProgramState& state, int x, int y, int curve) {
    draw_dot_in(state, state.accent_colours[curve], x, y, curve);
}

void draw_dot_in(ProgramState& state, int colour_in, int x, int y, int curve) {
    struct Offset {
        int dx;
        int dy;
    };
    // Entry 0 is a filler, as curves count from 1. The four squares share the pixel (x, y), yet
    // each has a corner of its own: curve 1 at (x+1, y+1), 2 at (x-1, y-1), 3 at (x-1, y+1) and 4
    // at (x+1, y-1).
    static constexpr Offset offsets[5] = {{0, 0}, {0, 0}, {-1, -1}, {-1, 0}, {0, -1}};
    const int a = x + offsets[curve].dx;
    const int b = y + offsets[curve].dy;
    const int colour = draw_colour(state, colour_in);
    Graphics& graphics = state.platform.graphics;
    graphics.put_pixel(a, b, colour);
    graphics.put_pixel(a + 1, b, colour);
    graphics.put_pixel(a, b + 1, colour);
    graphics.put_pixel(a + 1, b + 1, colour);
}

int curve_colour(int curve, bool dimmed) {
    // Entry 0 is a filler. The others are bright colours from 9 up, so subtracting 8 gives the
    // dark shade of the same hue: 12 becomes 4 and 14 becomes 6.
    static constexpr int colours[5] = {0, 12, 11, 9, 14};
    const int colour = colours[curve];
    return dimmed ? colour - 8 : colour;
}

}  // namespace quib
