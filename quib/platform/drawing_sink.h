// The drawing calls told as shapes to a second sink beside the framebuffer (the SVG plot).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/graphics.h"
#include "platform/screen.h"

namespace quib {

// Screen pixels, absolute and inclusive.
struct PixelBox {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
    friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

// A disc a shape is drawn within: the pixels whose offset from its centre is at most its
// radius; a negative radius is no disc.
struct PixelDisc {
    int x = 0;
    int y = 0;
    int radius = -1;
    friend bool operator==(const PixelDisc&, const PixelDisc&) = default;
};

// How a line is drawn: its colour, the bit pattern it steps through one pixel at a time
// (first pixel in the high bit), its width (1 or 3) and the box it is clipped to.
struct Stroke {
    int colour = 15;
    std::uint16_t pattern = 0xFFFF;
    int thickness = normal_width;
    PixelBox clip;
    friend bool operator==(const Stroke&, const Stroke&) = default;
};

struct PixelRun {
    int y = 0;
    int left = 0;
    int right = -1;
    friend bool operator==(const PixelRun&, const PixelRun&) = default;
};

enum class TextFont {
    glyphs_8x8,  // out_text_xy: only the glyph's pixels are set
    cells_8x14,  // the console: each cell painted whole, the glyph on colour 0
};

// Told every drawing call as the shape it draws, in absolute screen coordinates, after the
// framebuffer has it. Colours are palette indices; colour 0 shows the background.
class DrawingSink {
public:
    virtual ~DrawingSink() = default;

    // Graphics came on: the whole screen, of this height, is colour 0.
    virtual void start(int height_px) = 0;
    // The box filled with a pattern: its set bits in colour, the others in colour 0.
    virtual void fill_box(const PixelBox& box, FillPattern pattern, int colour) = 0;
    // The same over runs of pixels, as a flood fill sets them.
    virtual void fill_runs(const std::vector<PixelRun>& runs, FillPattern pattern, int colour) = 0;
    virtual void line(int x1, int y1, int x2, int y2, const Stroke& stroke) = 0;
    virtual void rectangle(const PixelBox& box, const Stroke& stroke) = 0;
    // The arc counter-clockwise from start_deg to end_deg (0 pointing right; 0 to 360 is the
    // whole circle), clipped to the box and drawn only within the disc when there is one.
    virtual void arc(int x, int y, int radius, int start_deg, int end_deg, int colour, const PixelBox& clip,
                     const PixelDisc& within) = 0;
    // Every pixel at most radius from the centre, likewise clipped.
    virtual void disc(int x, int y, int radius, int colour, const PixelBox& clip, const PixelDisc& within) = 0;
    // The outline in colour, the inside in the pattern and fill colour.
    virtual void ellipse(int x, int y, int x_radius, int y_radius, int colour, FillPattern pattern, int fill_colour,
                         const PixelBox& clip) = 0;
    // Code page 437 text whose first character's cell has its top left at (left, top).
    virtual void text(int left, int top, std::string_view text, int colour, TextFont font, const PixelBox& clip) = 0;
    virtual void pixel(int x, int y, int colour) = 0;
    // The pixels of the box as the screen now has them, for a change that is no shape (a
    // scroll, pixels saved and put back, a label recoloured).
    virtual void pixels(const Screen& screen, const PixelBox& box) = 0;
};

}  // namespace quib
