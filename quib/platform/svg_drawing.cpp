// `SvgDrawing` as a sink: the shapes kept as drawn, joined, the covered ones dropped.
#include "platform/svg_drawing.h"

#include <algorithm>
#include <utility>

namespace quib {

namespace svg_shapes {

// Keeps what is drawn as a list of shapes in paint order, with the bounding box of each at the
// same index of a second vector. A drawing call either extends a recent shape, as lines, console
// cells and dots can, or goes through add, which measures the shape, appends it and drops earlier
// ones it hides or repeats. Any change to one vector must be made to the other, since the joins,
// drop_covered and svg pair them by index. start empties both for a new picture.
bool meets(const PixelBox& a, const PixelBox& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// True for a box that paints nothing but colour 0: the empty pattern whatever its colour, or a
// solid fill in colour 0. No other kind of shape counts.
bool blank(const Shape& shape) {
    const auto* box = std::get_if<FillBox>(&shape);
    return box != nullptr &&
           (box->pattern == FillPattern::empty || (box->pattern == FillPattern::solid && box->colour == 0));
}

}  // namespace svg_shapes

using namespace svg_shapes;

namespace {

// How many shapes back a line or a text cell looks for one to join.
constexpr std::size_t join_look_back = 16;

// Boxes that lie apart give a result whose left exceeds its right or whose top exceeds its bottom.
PixelBox intersection(const PixelBox& a, const PixelBox& b) {
    return PixelBox{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                    std::min(a.bottom, b.bottom)};
}

bool inside(const PixelBox& inner, const PixelBox& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

PixelBox around(int x, int y, int x_radius, int y_radius) {
    return PixelBox{x - x_radius, y - y_radius, x + x_radius, y + y_radius};
}

PixelBox within_bounds(const PixelBox& bounds, const PixelBox& clip, const PixelDisc& within) {
    const PixelBox clipped = intersection(bounds, clip);
    return within.radius < 0 ? clipped
                             : intersection(clipped, around(within.x, within.y, within.radius, within.radius));
}

int text_height_px(TextFont font) {
    return font == TextFont::cells_8x14 ? cell_height_px : 8;
}

template <typename Points>
PixelBox bounds_of_points(const Points& points, int margin) {
    PixelBox box{points.front().x, points.front().y, points.front().x, points.front().y};
    for (const Point& p : points) {
        box = PixelBox{std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
                       std::max(box.bottom, p.y)};
    }
    return PixelBox{box.left - margin, box.top - margin, box.right + margin, box.bottom + margin};
}

// A thick line reaches one pixel to each side of its points.
int margin_of(const Stroke& stroke) {
    return stroke.thickness == thick_width ? 1 : 0;
}

// A line on from a polyline's end: a point that goes on in the same direction moves the end,
// one that stays puts no point, any other is a new corner.
void extend(std::vector<Point>& points, const Point& next) {
    const Point end = points.back();
    if (next == end) {
        return;
    }
    if (points.size() >= 2) {
        const Point before = points[points.size() - 2];
        const long long ax = end.x - before.x;
        const long long ay = end.y - before.y;
        const long long bx = next.x - end.x;
        const long long by = next.y - end.y;
        // Equal cross products mean the two steps are parallel, and a positive dot product that
        // they point the same way. From (0,0) and (4,2), the point (6,3) gives 4 = 4 and 10, so
        // the end moves; (2,1) gives -10 and becomes a corner, since the line turns back.
        if (ax * by == ay * bx && ax * bx + ay * by > 0) {
            points.back() = next;
            return;
        }
    }
    points.push_back(next);
}

// The box a shape can paint in, cut to its clip. It may be too large, as for an Arc, which gets
// its whole circle. For the shapes that opaque accepts it must not be, because drop_covered
// removes what lies inside it.
struct BoundsOf {
    PixelBox operator()(const FillBox& s) const { return s.box; }
    PixelBox operator()(const FillRuns& s) const {
        PixelBox box{s.runs.front().left, s.runs.front().y, s.runs.front().right, s.runs.front().y};
        for (const PixelRun& run : s.runs) {
            box = PixelBox{std::min(box.left, run.left), std::min(box.top, run.y), std::max(box.right, run.right),
                           std::max(box.bottom, run.y)};
        }
        return box;
    }
    PixelBox operator()(const Polyline& s) const {
        return intersection(bounds_of_points(s.points, margin_of(s.stroke)), s.stroke.clip);
    }
    PixelBox operator()(const Rectangle& s) const {
        const int m = margin_of(s.stroke);
        return intersection(PixelBox{s.box.left - m, s.box.top - m, s.box.right + m, s.box.bottom + m}, s.stroke.clip);
    }
    PixelBox operator()(const Arc& s) const {
        return within_bounds(around(s.x, s.y, s.radius, s.radius), s.clip, s.within);
    }
    PixelBox operator()(const Disc& s) const {
        return within_bounds(around(s.x, s.y, s.radius, s.radius), s.clip, s.within);
    }
    PixelBox operator()(const Ellipse& s) const {
        return intersection(around(s.x, s.y, s.x_radius, s.y_radius), s.clip);
    }
    PixelBox operator()(const Text& s) const {
        const int width = cell_width_px * static_cast<int>(s.text.size());
        return intersection(PixelBox{s.left, s.top, s.left + width - 1, s.top + text_height_px(s.font) - 1}, s.clip);
    }
    PixelBox operator()(const Dots& s) const { return bounds_of_points(s.at, 0); }
    PixelBox operator()(const Pixels& s) const { return s.box; }
};

// Shapes that paint every pixel of their box: what lies wholly under them is gone.
bool opaque(const Shape& shape) {
    if (const auto* text = std::get_if<Text>(&shape)) {
        return text->font == TextFont::cells_8x14;
    }
    // A patterned box counts too, as its clear bits are painted in colour 0.
    return std::holds_alternative<FillBox>(shape) || std::holds_alternative<Pixels>(shape);
}

// Shapes drawn again the same are drawn over themselves: the earlier one can go.
bool fixed(const Shape& shape) {
    return !std::holds_alternative<Polyline>(shape) && !std::holds_alternative<Dots>(shape);
}

// Writes the document: the shapes in order, with the clip paths and patterns they need.

}  // namespace

void SvgDrawing::start(int height_px) {
    shapes_.clear();
    bounds_.clear();
    height_px_ = height_px;
}

void SvgDrawing::add(Shape shape) {
    // Box and opacity are read here because the move below empties the shape.
    const PixelBox box = std::visit(BoundsOf{}, shape);
    const bool covers = opaque(shape);
    shapes_.push_back(std::move(shape));
    bounds_.push_back(box);
    drop_covered(shapes_.size() - 1, box, covers);
}

// Removes shapes before at that lie inside box, if covers is set, or that equal the shape at at.
// Survivors close up in their old order, which is the paint order. While k is below at, kept is
// too, so shapes_[at] is still in place for the comparison. The box must not refer into bounds_,
// which is rewritten here, and indices held by a caller may be stale afterwards.
void SvgDrawing::drop_covered(std::size_t at, const PixelBox& box, bool covers) {
    const bool same_goes = fixed(shapes_[at]);
    std::size_t kept = 0;
    for (std::size_t k = 0; k < shapes_.size(); ++k) {
        const bool covered =
            k < at && ((covers && inside(bounds_[k], box)) || (same_goes && shapes_[k] == shapes_[at]));
        if (!covered) {
            if (kept != k) {
                shapes_[kept] = std::move(shapes_[k]);
                bounds_[kept] = bounds_[k];
            }
            ++kept;
        }
    }
    shapes_.resize(kept);
    bounds_.resize(kept);
}

void SvgDrawing::fill_box(const PixelBox& box, FillPattern pattern, int colour) {
    add(FillBox{box, pattern, colour});
}

void SvgDrawing::fill_runs(const std::vector<PixelRun>& runs, FillPattern pattern, int colour) {
    add(FillRuns{runs, pattern, colour});
}

// Joins only when the new line starts where an earlier polyline ends, in the same stroke; a line
// that merely ends there starts a shape of its own. The search stops at the first shape that is
// not a polyline, so a line does not slip under a box or text drawn since.
bool SvgDrawing::joined_to_earlier_line(int x1, int y1, int x2, int y2, const Stroke& stroke) {
    for (std::size_t back = 1; back <= std::min(join_look_back, shapes_.size()); ++back) {
        auto* polyline = std::get_if<Polyline>(&shapes_[shapes_.size() - back]);
        if (polyline == nullptr) {
            return false;
        }
        if (polyline->stroke == stroke && polyline->points.back() == Point{x1, y1}) {
            extend(polyline->points, Point{x2, y2});
            PixelBox& box = bounds_[shapes_.size() - back];
            const int m = margin_of(stroke);
            // The stored box grows by the new end alone and is cut to the clip again: a right edge
            // of 20 and a thick line to x 25 give 26, or the clip's edge if that is less.
            box = PixelBox{std::min(box.left, x2 - m), std::min(box.top, y2 - m), std::max(box.right, x2 + m),
                           std::max(box.bottom, y2 + m)};
            box = intersection(box, stroke.clip);
            return true;
        }
    }
    return false;
}

void SvgDrawing::line(int x1, int y1, int x2, int y2, const Stroke& stroke) {
    if (!joined_to_earlier_line(x1, y1, x2, y2, stroke)) {
        add(Polyline{{{x1, y1}, {x2, y2}}, stroke});
    }
}

void SvgDrawing::rectangle(const PixelBox& box, const Stroke& stroke) {
    add(Rectangle{box, stroke});
}

void SvgDrawing::arc(int x, int y, int radius, int start_deg, int end_deg, int colour, const PixelBox& clip,
                     const PixelDisc& within) {
    add(Arc{x, y, radius, start_deg, end_deg, colour, clip, within});
}

void SvgDrawing::disc(int x, int y, int radius, int colour, const PixelBox& clip, const PixelDisc& within) {
    add(Disc{x, y, radius, colour, clip, within});
}

void SvgDrawing::ellipse(int x, int y, int x_radius, int y_radius, int colour, FillPattern pattern, int fill_colour,
                         const PixelBox& clip) {
    add(Ellipse{x, y, x_radius, y_radius, colour, pattern, fill_colour, clip});
}

// A console cell continues the run of cells just before it on its row in its colour, when
// nothing drawn since lies over the new cell.
bool SvgDrawing::joined_to_earlier_cell(int left, int top, char ch, int colour) {
    const PixelBox cell{left, top, left + cell_width_px - 1, top + cell_height_px - 1};
    for (std::size_t back = 1; back <= std::min(join_look_back, shapes_.size()); ++back) {
        const std::size_t at = shapes_.size() - back;
        auto* text = std::get_if<Text>(&shapes_[at]);
        if (text == nullptr || text->font != TextFont::cells_8x14) {
            return false;
        }
        // The new cell must start where the run ends: with cells 8 wide, three characters from x
        // 16 are continued at x 40.
        if (text->top == top && text->colour == colour &&
            text->left + cell_width_px * static_cast<int>(text->text.size()) == left) {
            text->text.push_back(ch);
            // Clip and bounds widen with the text, or the new cell would fall outside them.
            text->clip.right = cell.right;
            bounds_[at].right = cell.right;
            // Only the new cell is passed as cover, as the run's other cells did this when they
            // were drawn. An earlier run with the same text in the same place goes too, once this
            // one has grown equal to it.
            drop_covered(at, cell, true);
            return true;
        }
        // The joined cell is painted at the run's place in the order, so a later shape that
        // touches it would hide it; the cell then starts a new run on top.
        if (meets(bounds_[at], cell)) {
            return false;
        }
    }
    return false;
}

void SvgDrawing::text(int left, int top, std::string_view text, int colour, TextFont font, const PixelBox& clip) {
    if (font == TextFont::cells_8x14 && text.size() == 1 && joined_to_earlier_cell(left, top, text.front(), colour)) {
        return;
    }
    add(Text{left, top, std::string(text), colour, font, clip});
}

void SvgDrawing::pixel(int x, int y, int colour) {
    if (!shapes_.empty()) {
        // Only the last shape is tried, so a dot keeps its place in the paint order; a change of
        // colour or another shape between starts a new group.
        if (auto* dots = std::get_if<Dots>(&shapes_.back()); dots != nullptr && dots->colour == colour) {
            dots->at.push_back({x, y});
            PixelBox& box = bounds_.back();
            box =
                PixelBox{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
            return;
        }
    }
    add(Dots{{{x, y}}, colour});
}

// Copies the colours row after row from the top left, the order in which ShapeWriter reads them
// back. Later changes to the screen do not reach the patch.
void SvgDrawing::pixels(const Screen& screen, const PixelBox& box) {
    Pixels patch{box, {}};
    for (int y = box.top; y <= box.bottom; ++y) {
        for (int x = box.left; x <= box.right; ++x) {
            patch.colours.push_back(screen.pixel(x, y));
        }
    }
    add(std::move(patch));
}

}  // namespace quib
