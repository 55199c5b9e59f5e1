// `SvgDrawing::svg`: the shapes kept written as an SVG document, with their clips and patterns.
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <set>
#include <string>

#include "platform/font.h"
#include "platform/raster.h"
#include "platform/svg_drawing.h"

namespace quib {

using namespace svg_shapes;

namespace {

// Writes the shapes kept by SvgDrawing as the text of one SVG document. SvgDrawing::svg visits
// them in paint order with a ShapeWriter, which appends elements to a body string, while the
// SvgWriter it refers to gathers the patterns and clip paths those elements name. The definitions
// are complete only after the last visit, so the document is put together afterwards, definitions
// before body. Coordinates are screen pixels: filled boxes and runs follow pixel edges, strokes
// run through pixel centres, half a unit further on.
class SvgWriter {
public:
    explicit SvgWriter(int background) : background_(background) {}

    // Index 0 gives the background colour chosen for the document. The mask keeps the palette
    // index within 0 to 15, so 17 gives colour 1.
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
            // The tile repeats from the screen's origin, not from the shape's corner, so a pattern
            // runs on unbroken across neighbouring shapes.
            defs_ += "<pattern id=\"" + id + "\" width=\"8\" height=\"8\" patternUnits=\"userSpaceOnUse\">";
            // The tile is first painted whole in colour 0, so a patterned box hides what lies
            // under it; SvgDrawing counts on that when it drops covered shapes.
            defs_ += "<rect width=\"8\" height=\"8\" fill=\"" + colour(0) + "\"/><path fill=\"" + colour(colour_index) +
                     "\" d=\"";
            const auto& rows = fill_pattern_rows(pattern);
            for (int y = 0; y < 8; ++y) {
                for (int x = 0; x < 8; ++x) {
                    // The high bit is the leftmost pixel: a row of 0x81 sets x 0 and x 7.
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
        // A clip to the whole screen cuts nothing that would show, so it needs no definition.
        // ShapeWriter::open_clip reads the empty string as no group needed.
        if (box == PixelBox{0, 0, screen_width_px - 1, height_px - 1}) {
            return "";
        }
        const std::string shape = "<rect x=\"" + std::to_string(box.left) + "\" y=\"" + std::to_string(box.top) +
                                  "\" width=\"" + std::to_string(box.right - box.left + 1) + "\" height=\"" +
                                  std::to_string(box.bottom - box.top + 1) + "\"/>";
        return " clip-path=\"url(#" + clip_id(shape) + ")\"";
    }
    std::string clip(const PixelDisc& disc) {
        // A negative radius means no disc; radius 0 still clips, to a circle one pixel across.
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
    // The shape's own text is the key, so equal clips share one definition. The new id takes the
    // map's size before the insertion, giving c0, c1 and so on; for a shape already known it is
    // dropped and the stored id returned.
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

// Writes each run as a closed rectangle one pixel high, all in one path. Both ends of a run are
// included: y 2 from left 3 to right 5 becomes M3 2h3v1h-3z.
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
    // A dash array begins with a dash, so a pattern whose top bit is clear keeps this first entry
    // at 0: 0x3333 starts 0 2 2.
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
    // SVG repeats a list of odd length with dashes and gaps swapped the second time. A pattern
    // ending on a set run has such a list, and the zero gap keeps the repeats alike: 0xF00F gives
    // 4 8 4 0.
    if (runs.size() % 2 != 0) {
        runs.push_back(0);
    }
    std::string text = " stroke-dasharray=\"";
    for (std::size_t k = 0; k < runs.size(); ++k) {
        text += (k > 0 ? " " : "") + std::to_string(runs[k]);
    }
    return text + "\"";
}

// Turns CP437 bytes into UTF-8 and escapes what XML would read as markup. Characters that convert
// to a code below the space become spaces, since XML 1.0 bars most control characters and the cell
// must still be filled.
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
        // The document begins with a full rectangle in colour 0, so a blank box over bare
        // background would change nothing.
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
        // The outline runs through the centres of the edge pixels, so the width gets no extra 1:
        // edges 10 and 20 give x 10.5 and width 10, ending at 20.5.
        out_ += "<rect x=\"" + SvgWriter::half(s.box.left) + "\" y=\"" + SvgWriter::half(s.box.top) + "\" width=\"" +
                std::to_string(s.box.right - s.box.left) + "\" height=\"" + std::to_string(s.box.bottom - s.box.top) +
                "\" fill=\"none\"" + stroke(s.stroke) + w_.clip(s.stroke.clip, height_px_) + "/>\n";
    }
    void operator()(const Arc& s) {
        const std::string paint = " fill=\"none\" stroke=\"" + w_.colour(s.colour) + "\"";
        // An element takes one clip-path, so the box clip goes on a group around it and the disc
        // clip on the element itself.
        open_clip(s.clip);
        // Brings the sweep into 0 to 359; the second remainder is needed because C++ keeps the
        // sign: 270 to 90 is -180, then 180. 0 to 360 gives 0 and is drawn as a circle, because an
        // SVG arc whose ends coincide draws nothing.
        const int sweep_deg = ((s.end_deg - s.start_deg) % 360 + 360) % 360;
        if (sweep_deg == 0) {
            out_ += "<circle cx=\"" + SvgWriter::half(s.x) + "\" cy=\"" + SvgWriter::half(s.y) + "\" r=\"" +
                    std::to_string(s.radius) + "\"" + paint + w_.clip(s.within) + "/>";
        } else {
            const auto at = [&s](int deg) {
                const double a = deg * std::numbers::pi / 180.0;
                // Angles run anticlockwise while y grows downwards, so the sine is subtracted: 90
                // degrees is straight up. The sweep flag 0 in the path below follows the same
                // direction.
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
        // The radii stay whole, unlike a Disc's: the one-pixel stroke is centred on the outline
        // and adds the outer half pixel itself.
        out_ += "<ellipse cx=\"" + SvgWriter::half(s.x) + "\" cy=\"" + SvgWriter::half(s.y) + "\" rx=\"" +
                std::to_string(s.x_radius) + "\" ry=\"" + std::to_string(s.y_radius) + "\" fill=\"" +
                w_.fill(s.pattern, s.fill_colour) + "\" stroke=\"" + w_.colour(s.colour) + "\"" +
                w_.clip(s.clip, height_px_) + "/>\n";
    }
    // Whether the shape about to be written lies over nothing drawn before it: there the
    // screen still shows colour 0.
    void set_over_nothing(bool over_nothing) { over_nothing_ = over_nothing; }

    void operator()(const Text& s) {
        const int width = cell_width_px * static_cast<int>(s.text.size());
        const bool cells = s.font == TextFont::cells_8x14;
        if (cells && !over_nothing_) {
            out_ += "<rect x=\"" + std::to_string(s.left) + "\" y=\"" + std::to_string(s.top) + "\" width=\"" +
                    std::to_string(width) + "\" height=\"14\" fill=\"" + w_.colour(0) + "\"/>";
        }
        // Spaces alone need no text element. For the rest y is the baseline, 11 pixels down a
        // console cell or 7 down graphics text, and textLength holds the viewer's font to the cell
        // grid.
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
    // Cuts each row into runs of one colour and gathers them, so a patch takes one path for each
    // colour in it. A row 1 1 4 from x 20 gives colour 1 the run 20 to 21 and colour 4 the run 22
    // to 22. The order of the paths does not matter, as no pixel lies in two runs.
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
    // Square caps lengthen a solid line by half its thickness, so a thin line from x 10 to 20
    // covers both end pixels whole. Dashed lines keep the default flat caps, as square ones would
    // grow each dash into its gaps.
    std::string stroke(const Stroke& s) const {
        return " stroke=\"" + w_.colour(s.colour) + "\" stroke-width=\"" + std::to_string(s.thickness) + "\"" +
               (s.pattern == 0xFFFF ? " stroke-linecap=\"square\"" : dashes(s.pattern));
    }
    // Notes in closes_ whether a group was opened, for close_clip to end. The calls go in pairs
    // and cannot be nested, as there is a single flag.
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

// The scale changes only the outer width and height; the viewBox stays in screen pixels, so the
// shapes are written unscaled.
std::string SvgDrawing::svg(int background, int scale) const {
    SvgWriter writer(background);
    std::string body;
    ShapeWriter shape_writer(writer, body, height_px_);
    for (std::size_t k = 0; k < shapes_.size(); ++k) {
        // Bounding boxes can meet where no pixel is shared; that costs a needless background box,
        // not a wrong picture. Blank boxes below count as nothing, since they leave colour 0. The
        // work grows with the square of the number of shapes.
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
