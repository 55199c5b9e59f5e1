// The drawing calls kept as shapes, in the order drawn, and written as an SVG of the screen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/drawing_sink.h"

namespace quib::svg_shapes {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};
struct FillBox {
    PixelBox box;
    FillPattern pattern = FillPattern::solid;
    int colour = 0;
    friend bool operator==(const FillBox&, const FillBox&) = default;
};
struct FillRuns {
    std::vector<PixelRun> runs;
    FillPattern pattern = FillPattern::solid;
    int colour = 0;
    friend bool operator==(const FillRuns&, const FillRuns&) = default;
};
// Lines that join end to end in one style: a curve is one polyline.
struct Polyline {
    std::vector<Point> points;
    Stroke stroke;
    friend bool operator==(const Polyline&, const Polyline&) = default;
};
struct Rectangle {
    PixelBox box;
    Stroke stroke;
    friend bool operator==(const Rectangle&, const Rectangle&) = default;
};
struct Arc {
    int x = 0;
    int y = 0;
    int radius = 0;
    int start_deg = 0;
    int end_deg = 360;
    int colour = 0;
    PixelBox clip;
    PixelDisc within;
    friend bool operator==(const Arc&, const Arc&) = default;
};
struct Disc {
    int x = 0;
    int y = 0;
    int radius = 0;
    int colour = 0;
    PixelBox clip;
    PixelDisc within;
    friend bool operator==(const Disc&, const Disc&) = default;
};
struct Ellipse {
    int x = 0;
    int y = 0;
    int x_radius = 0;
    int y_radius = 0;
    int colour = 0;
    FillPattern pattern = FillPattern::solid;
    int fill_colour = 0;
    PixelBox clip;
    friend bool operator==(const Ellipse&, const Ellipse&) = default;
};
struct Text {
    int left = 0;
    int top = 0;
    std::string text;  // code page 437
    int colour = 0;
    TextFont font = TextFont::cells_8x14;
    PixelBox clip;
    friend bool operator==(const Text&, const Text&) = default;
};
// Single pixels set one after another in one colour.
struct Dots {
    std::vector<Point> at;
    int colour = 0;
    friend bool operator==(const Dots&, const Dots&) = default;
};
// A box of pixels as the screen had them.
struct Pixels {
    PixelBox box;
    std::vector<std::uint8_t> colours;  // row by row
    friend bool operator==(const Pixels&, const Pixels&) = default;
};

using Shape = std::variant<FillBox, FillRuns, Polyline, Rectangle, Arc, Disc, Ellipse, Text, Dots, Pixels>;

// Whether the boxes share a pixel.
bool meets(const PixelBox& a, const PixelBox& b);
// A box filled with colour 0 only: over nothing it paints nothing.
bool blank(const Shape& shape);

}  // namespace quib::svg_shapes

namespace quib {

// A sink that keeps every drawing call since graphics came on as a shape, in the order drawn,
// and writes them as SVG, so that the picture follows the screen's own drawing. Shapes that
// later drawing covers whole (a box cleared or painted, a text cell written over them, the
// same shape drawn again) are dropped as they are covered.
class SvgDrawing : public DrawingSink {
public:
    void start(int height_px) override;
    void fill_box(const PixelBox& box, FillPattern pattern, int colour) override;
    void fill_runs(const std::vector<PixelRun>& runs, FillPattern pattern, int colour) override;
    void line(int x1, int y1, int x2, int y2, const Stroke& stroke) override;
    void rectangle(const PixelBox& box, const Stroke& stroke) override;
    void arc(int x, int y, int radius, int start_deg, int end_deg, int colour, const PixelBox& clip,
             const PixelDisc& within) override;
    void disc(int x, int y, int radius, int colour, const PixelBox& clip, const PixelDisc& within) override;
    void ellipse(int x, int y, int x_radius, int y_radius, int colour, FillPattern pattern, int fill_colour,
                 const PixelBox& clip) override;
    void text(int left, int top, std::string_view text, int colour, TextFont font, const PixelBox& clip) override;
    void pixel(int x, int y, int colour) override;
    void pixels(const Screen& screen, const PixelBox& box) override;

    const std::vector<svg_shapes::Shape>& shapes() const { return shapes_; }

    // The picture as an SVG document of the 640 × height screen, shown scale times larger;
    // pixels of colour 0 show the palette colour `background`, as on the screen.
    std::string svg(int background, int scale) const;

private:
    // Appends the shape, dropping those it covers whole when it is opaque over a box.
    void add(svg_shapes::Shape shape);
    // Drops the shapes before `at` that lie wholly inside the box, or equal the shape at `at`.
    void drop_covered(std::size_t at, const PixelBox& box, bool opaque);
    bool joined_to_earlier_line(int x1, int y1, int x2, int y2, const Stroke& stroke);
    bool joined_to_earlier_cell(int left, int top, char ch, int colour);

    std::vector<svg_shapes::Shape> shapes_;
    std::vector<PixelBox> bounds_;  // of each shape: no pixel of it lies outside
    int height_px_ = vga_height_px;
};

}  // namespace quib
