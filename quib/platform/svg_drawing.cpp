// `SvgDrawing`: the screen's shapes kept as drawn, the covered ones dropped, written as SVG.
#include "platform/svg_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <set>
#include <utility>

#include "platform/font.h"
#include "platform/raster.h"

namespace quib {

using namespace svg_shapes;

namespace {

constexpr int glyph_width_px = 8;
// How many shapes back a line or a text cell looks for one to join.
constexpr std::size_t join_look_back = 16;

PixelBox intersection(const PixelBox& a, const PixelBox& b) {
    return PixelBox{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                    std::min(a.bottom, b.bottom)};
}

bool inside(const PixelBox& inner, const PixelBox& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

bool meets(const PixelBox& a, const PixelBox& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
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
        if (ax * by == ay * bx && ax * bx + ay * by > 0) {
            points.back() = next;
            return;
        }
    }
    points.push_back(next);
}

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
        const int width = glyph_width_px * static_cast<int>(s.text.size());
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
    return std::holds_alternative<FillBox>(shape) || std::holds_alternative<Pixels>(shape);
}

// A box filled with colour 0 only: over nothing it paints nothing.
bool blank(const Shape& shape) {
    const auto* box = std::get_if<FillBox>(&shape);
    return box != nullptr &&
           (box->pattern == FillPattern::empty || (box->pattern == FillPattern::solid && box->colour == 0));
}

// Shapes drawn again the same are drawn over themselves: the earlier one can go.
bool fixed(const Shape& shape) {
    return !std::holds_alternative<Polyline>(shape) && !std::holds_alternative<Dots>(shape);
}

// Writes the document: the shapes in order, with the clip paths and patterns they need.
class SvgWriter {
public:
    explicit SvgWriter(int background) : background_(background) {}

    std::string colour(int index) const {
        const Rgb& rgb = default_palette()[static_cast<std::size_t>((index == 0 ? background_ : index) & 15)];
        char text[8];
        std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb.r, rgb.g, rgb.b);
        return text;
    }

    // The fill of a pattern: its set bits in colour, the others in colour 0.
    std::string fill(FillPattern pattern, int colour_index) {
        if (pattern == FillPattern::solid) {
            return colour(colour_index);
        }
        if (pattern == FillPattern::empty) {
            return colour(0);
        }
        const std::string id = "p" + std::to_string(static_cast<int>(pattern)) + "_" + std::to_string(colour_index);
        if (patterns_.emplace(id).second) {
            defs_ += "<pattern id=\"" + id + "\" width=\"8\" height=\"8\" patternUnits=\"userSpaceOnUse\">";
            defs_ += "<rect width=\"8\" height=\"8\" fill=\"" + colour(0) + "\"/><path fill=\"" + colour(colour_index) +
                     "\" d=\"";
            const auto& rows = fill_pattern_rows(pattern);
            for (int y = 0; y < 8; ++y) {
                for (int x = 0; x < 8; ++x) {
                    if ((rows[static_cast<std::size_t>(y)] & (0x80 >> x)) != 0) {
                        defs_ += "M" + std::to_string(x) + " " + std::to_string(y) + "h1v1h-1z";
                    }
                }
            }
            defs_ += "\"/></pattern>\n";
        }
        return "url(#" + id + ")";
    }

    // The clip attribute of a box (none for the whole screen) and of a disc.
    std::string clip(const PixelBox& box, int height_px) {
        if (box == PixelBox{0, 0, screen_width_px - 1, height_px - 1}) {
            return "";
        }
        const std::string shape = "<rect x=\"" + std::to_string(box.left) + "\" y=\"" + std::to_string(box.top) +
                                  "\" width=\"" + std::to_string(box.right - box.left + 1) + "\" height=\"" +
                                  std::to_string(box.bottom - box.top + 1) + "\"/>";
        return " clip-path=\"url(#" + clip_id(shape) + ")\"";
    }
    std::string clip(const PixelDisc& disc) {
        if (disc.radius < 0) {
            return "";
        }
        const std::string shape =
            "<circle cx=\"" + half(disc.x) + "\" cy=\"" + half(disc.y) + "\" r=\"" + half(disc.radius) + "\"/>";
        return " clip-path=\"url(#" + clip_id(shape) + ")\"";
    }

    const std::string& defs() const { return defs_; }

    // A pixel coordinate's centre.
    static std::string half(int value) { return std::to_string(value) + ".5"; }

private:
    std::string clip_id(const std::string& shape) {
        const auto [at, added] = clips_.emplace(shape, "c" + std::to_string(clips_.size()));
        if (added) {
            defs_ += "<clipPath id=\"" + at->second + "\">" + shape + "</clipPath>\n";
        }
        return at->second;
    }

    int background_ = 0;
    std::string defs_;
    std::map<std::string, std::string> clips_;
    std::set<std::string> patterns_;
};

std::string runs_path(const std::vector<PixelRun>& runs) {
    std::string d;
    for (const PixelRun& run : runs) {
        d += "M" + std::to_string(run.left) + " " + std::to_string(run.y) + "h" +
             std::to_string(run.right - run.left + 1) + "v1h-" + std::to_string(run.right - run.left + 1) + "z";
    }
    return d;
}

// The dash pattern of a line style: runs of set and clear bits, a set run first.
std::string dashes(std::uint16_t pattern) {
    if (pattern == 0xFFFF) {
        return "";
    }
    std::vector<int> runs{0};
    bool set = true;
    for (int bit = 15; bit >= 0; --bit) {
        const bool on = (pattern >> bit & 1u) != 0;
        if (on != set) {
            runs.push_back(0);
            set = on;
        }
        ++runs.back();
    }
    if (runs.size() % 2 != 0) {
        runs.push_back(0);
    }
    std::string text = " stroke-dasharray=\"";
    for (std::size_t k = 0; k < runs.size(); ++k) {
        text += (k > 0 ? " " : "") + std::to_string(runs[k]);
    }
    return text + "\"";
}

void append_escaped(std::string& out, std::string_view text) {
    for (const char ch : text) {
        const char32_t unicode = cp437_to_unicode(static_cast<std::uint8_t>(ch));
        switch (unicode) {
        case U'&': out += "&amp;"; break;
        case U'<': out += "&lt;"; break;
        case U'>': out += "&gt;"; break;
        default: append_utf8(out, unicode < U' ' ? U' ' : unicode); break;
        }
    }
}

class ShapeWriter {
public:
    ShapeWriter(SvgWriter& writer, std::string& out, int height_px) : w_(writer), out_(out), height_px_(height_px) {}

    void operator()(const FillBox& s) {
        if (over_nothing_ && blank(Shape{s})) {
            return;
        }
        out_ += "<rect x=\"" + std::to_string(s.box.left) + "\" y=\"" + std::to_string(s.box.top) + "\" width=\"" +
                std::to_string(s.box.right - s.box.left + 1) + "\" height=\"" +
                std::to_string(s.box.bottom - s.box.top + 1) + "\" fill=\"" + w_.fill(s.pattern, s.colour) + "\"/>\n";
    }
    void operator()(const FillRuns& s) {
        out_ += "<path fill=\"" + w_.fill(s.pattern, s.colour) + "\" d=\"" + runs_path(s.runs) + "\"/>\n";
    }
    void operator()(const Polyline& s) {
        const std::string style = stroke(s.stroke) + " fill=\"none\"" + w_.clip(s.stroke.clip, height_px_);
        if (s.points.size() == 2) {
            out_ += "<line x1=\"" + SvgWriter::half(s.points[0].x) + "\" y1=\"" + SvgWriter::half(s.points[0].y) +
                    "\" x2=\"" + SvgWriter::half(s.points[1].x) + "\" y2=\"" + SvgWriter::half(s.points[1].y) + "\"" +
                    style + "/>\n";
            return;
        }
        out_ += "<polyline points=\"";
        for (std::size_t k = 0; k < s.points.size(); ++k) {
            out_ += (k > 0 ? " " : "") + SvgWriter::half(s.points[k].x) + "," + SvgWriter::half(s.points[k].y);
        }
        out_ += "\"" + style + "/>\n";
    }
    void operator()(const Rectangle& s) {
        out_ += "<rect x=\"" + SvgWriter::half(s.box.left) + "\" y=\"" + SvgWriter::half(s.box.top) + "\" width=\"" +
                std::to_string(s.box.right - s.box.left) + "\" height=\"" + std::to_string(s.box.bottom - s.box.top) +
                "\" fill=\"none\"" + stroke(s.stroke) + w_.clip(s.stroke.clip, height_px_) + "/>\n";
    }
    void operator()(const Arc& s) {
        const std::string paint = " fill=\"none\" stroke=\"" + w_.colour(s.colour) + "\"";
        open_clip(s.clip);
        const int sweep_deg = ((s.end_deg - s.start_deg) % 360 + 360) % 360;
        if (sweep_deg == 0) {
            out_ += "<circle cx=\"" + SvgWriter::half(s.x) + "\" cy=\"" + SvgWriter::half(s.y) + "\" r=\"" +
                    std::to_string(s.radius) + "\"" + paint + w_.clip(s.within) + "/>";
        } else {
            const auto at = [&s](int deg) {
                const double a = deg * std::numbers::pi / 180.0;
                return number(s.x + 0.5 + s.radius * std::cos(a)) + " " + number(s.y + 0.5 - s.radius * std::sin(a));
            };
            out_ += "<path d=\"M" + at(s.start_deg) + "A" + std::to_string(s.radius) + " " + std::to_string(s.radius) +
                    " 0 " + (sweep_deg > 180 ? "1" : "0") + " 0 " + at(s.end_deg) + "\"" + paint + w_.clip(s.within) +
                    "/>";
        }
        close_clip(s.clip);
    }
    void operator()(const Disc& s) {
        open_clip(s.clip);
        out_ += "<circle cx=\"" + SvgWriter::half(s.x) + "\" cy=\"" + SvgWriter::half(s.y) + "\" r=\"" +
                SvgWriter::half(s.radius) + "\" fill=\"" + w_.colour(s.colour) + "\"" + w_.clip(s.within) + "/>";
        close_clip(s.clip);
    }
    void operator()(const Ellipse& s) {
        out_ += "<ellipse cx=\"" + SvgWriter::half(s.x) + "\" cy=\"" + SvgWriter::half(s.y) + "\" rx=\"" +
                std::to_string(s.x_radius) + "\" ry=\"" + std::to_string(s.y_radius) + "\" fill=\"" +
                w_.fill(s.pattern, s.fill_colour) + "\" stroke=\"" + w_.colour(s.colour) + "\"" +
                w_.clip(s.clip, height_px_) + "/>\n";
    }
    // Whether the shape about to be written lies over nothing drawn before it: there the
    // screen still shows colour 0.
    void set_over_nothing(bool over_nothing) { over_nothing_ = over_nothing; }

    void operator()(const Text& s) {
        const int width = glyph_width_px * static_cast<int>(s.text.size());
        const bool cells = s.font == TextFont::cells_8x14;
        if (cells && !over_nothing_) {
            out_ += "<rect x=\"" + std::to_string(s.left) + "\" y=\"" + std::to_string(s.top) + "\" width=\"" +
                    std::to_string(width) + "\" height=\"14\" fill=\"" + w_.colour(0) + "\"/>";
        }
        if (s.text.find_first_not_of(' ') != std::string::npos) {
            out_ += "<text x=\"" + std::to_string(s.left) + "\" y=\"" + std::to_string(s.top + (cells ? 11 : 7)) +
                    "\" class=\"" + (cells ? "c" : "g") + "\" textLength=\"" + std::to_string(width) + "\" fill=\"" +
                    w_.colour(s.colour) + "\"" + (cells ? "" : w_.clip(s.clip, height_px_)) + ">";
            append_escaped(out_, s.text);
            out_ += "</text>";
        }
        out_ += "\n";
    }
    void operator()(const Dots& s) {
        std::vector<PixelRun> runs;
        for (const Point& p : s.at) {
            runs.push_back({p.y, p.x, p.x});
        }
        out_ += "<path fill=\"" + w_.colour(s.colour) + "\" d=\"" + runs_path(runs) + "\"/>\n";
    }
    void operator()(const Pixels& s) {
        std::map<int, std::vector<PixelRun>> by_colour;
        const int width = s.box.right - s.box.left + 1;
        for (int y = s.box.top; y <= s.box.bottom; ++y) {
            const std::uint8_t* row = &s.colours[static_cast<std::size_t>(y - s.box.top) * width];
            for (int x = 0; x < width;) {
                int end = x;
                while (end + 1 < width && row[end + 1] == row[x]) {
                    ++end;
                }
                by_colour[row[x]].push_back({y, s.box.left + x, s.box.left + end});
                x = end + 1;
            }
        }
        for (const auto& [colour, runs] : by_colour) {
            out_ += "<path fill=\"" + w_.colour(colour) + "\" d=\"" + runs_path(runs) + "\"/>\n";
        }
    }

private:
    static std::string number(double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", value);
        return text;
    }
    std::string stroke(const Stroke& s) const {
        return " stroke=\"" + w_.colour(s.colour) + "\" stroke-width=\"" + std::to_string(s.thickness) + "\"" +
               (s.pattern == 0xFFFF ? " stroke-linecap=\"square\"" : dashes(s.pattern));
    }
    void open_clip(const PixelBox& clip) {
        const std::string attribute = w_.clip(clip, height_px_);
        closes_ = !attribute.empty();
        if (closes_) {
            out_ += "<g" + attribute + ">";
        }
    }
    void close_clip(const PixelBox&) { out_ += closes_ ? "</g>\n" : "\n"; }

    SvgWriter& w_;
    std::string& out_;
    int height_px_ = vga_height_px;
    bool closes_ = false;
    bool over_nothing_ = false;
};

}  // namespace

void SvgDrawing::start(int height_px) {
    shapes_.clear();
    bounds_.clear();
    height_px_ = height_px;
}

void SvgDrawing::add(Shape shape) {
    const PixelBox box = std::visit(BoundsOf{}, shape);
    const bool covers = opaque(shape);
    shapes_.push_back(std::move(shape));
    bounds_.push_back(box);
    drop_covered(shapes_.size() - 1, box, covers);
}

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
    const PixelBox cell{left, top, left + glyph_width_px - 1, top + cell_height_px - 1};
    for (std::size_t back = 1; back <= std::min(join_look_back, shapes_.size()); ++back) {
        const std::size_t at = shapes_.size() - back;
        auto* text = std::get_if<Text>(&shapes_[at]);
        if (text == nullptr || text->font != TextFont::cells_8x14) {
            return false;
        }
        if (text->top == top && text->colour == colour &&
            text->left + glyph_width_px * static_cast<int>(text->text.size()) == left) {
            text->text.push_back(ch);
            text->clip.right = cell.right;
            bounds_[at].right = cell.right;
            drop_covered(at, cell, true);
            return true;
        }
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

void SvgDrawing::pixels(const Screen& screen, const PixelBox& box) {
    Pixels patch{box, {}};
    for (int y = box.top; y <= box.bottom; ++y) {
        for (int x = box.left; x <= box.right; ++x) {
            patch.colours.push_back(screen.pixel(x, y));
        }
    }
    add(std::move(patch));
}

std::string SvgDrawing::svg(int background, int scale) const {
    SvgWriter writer(background);
    std::string body;
    ShapeWriter shape_writer(writer, body, height_px_);
    for (std::size_t k = 0; k < shapes_.size(); ++k) {
        bool over_nothing = true;
        for (std::size_t below = 0; below < k && over_nothing; ++below) {
            over_nothing = blank(shapes_[below]) || !meets(bounds_[below], bounds_[k]);
        }
        shape_writer.set_over_nothing(over_nothing);
        std::visit(shape_writer, shapes_[k]);
    }
    const std::string width = std::to_string(screen_width_px);
    const std::string height = std::to_string(height_px_);
    std::string document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    document += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(screen_width_px * scale) +
                "\" height=\"" + std::to_string(height_px_ * scale) + "\" viewBox=\"0 0 " + width + " " + height +
                "\" font-family=\"monospace\" xml:space=\"preserve\">\n";
    // The console's cells are 8 × 14 pixels, the graphics text's 8 × 8.
    document += "<style>text.c{font-size:13px}text.g{font-size:8px}</style>\n";
    document += "<defs>\n" + writer.defs() + "</defs>\n";
    document += "<rect width=\"" + width + "\" height=\"" + height + "\" fill=\"" + writer.colour(0) + "\"/>\n";
    document += body;
    document += "</svg>\n";
    return document;
}

}  // namespace quib
