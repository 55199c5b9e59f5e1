// Gerber copper layers and outline, the Excellon drill file and the fabrication note.
#include "hardcopy/gerber_layers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/records.h"

namespace quib {
namespace {

// Coordinates are whole millionths of a millimetre (format 4.6).
constexpr double units_per_mm = 1e6;
// Diameter of aperture 10. Only the outline file strokes with it; the copper files define it but
// draw filled regions.
constexpr double outline_width_mm = 0.1;
// QUIB_VERSION has to be a string literal, as it is joined to the text before it at compile time.
constexpr const char* generator = "QUIB,quib," QUIB_VERSION;

std::string fixed(double value, int decimals) {
    // snprintf cuts a longer number to 63 characters instead of overrunning the buffer.
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// A board point as the files have it: y up from the bottom edge, kept on the board.
struct FilePoint {
    long long x = 0;
    long long y = 0;
};

// Builds one Gerber file as text, turning board millimetres into file units on the way. The side
// length serves both as the limit for clamping and as the height from which y is flipped.
class GerberText {
public:
    explicit GerberText(double side_mm) : side_mm_(side_mm) {}

    void line(std::string_view text) {
        text_ += text;
        text_ += '\n';
    }
    void header(std::string_view file_function) {
        line(std::string("G04 #@! TF.GenerationSoftware,") + generator + "*");
        line("G04 #@! TF.FileFunction," + std::string(file_function) + "*");
        line("G04 #@! TF.FilePolarity,Positive*");
        line("%FSLAX46Y46*%");
        line("%MOMM*%");
    }
    void aperture(int number, std::string_view function, double diameter_mm) {
        // The attribute applies to apertures defined after it, and the TD line below drops it
        // again so that the next aperture does not inherit it.
        line("G04 #@! TA.AperFunction," + std::string(function) + "*");
        line("%ADD" + std::to_string(number) + "C," + fixed(diameter_mm, 6) + "*%");
        line("G04 #@! TD*");
    }
    // On a 50 mm board the point (10, 5) becomes X10000000 Y45000000. A point off the board moves
    // to the nearest edge, and y is clamped before it is flipped.
    FilePoint at(double x_mm, double y_mm) const {
        const auto on_board = [this](double v) { return std::clamp(v, 0.0, side_mm_); };
        return FilePoint{std::llround(on_board(x_mm) * units_per_mm),
                         std::llround((side_mm_ - on_board(y_mm)) * units_per_mm)};
    }
    void point(FilePoint p, std::string_view operation) {
        line("X" + std::to_string(p.x) + "Y" + std::to_string(p.y) + std::string(operation) + "*");
    }
    // A closed region through the points, back to the first.
    void region(const std::vector<FilePoint>& corners) {
        // At least one corner is needed, as front() is read unchecked. The last D01 returns to the
        // first point because a region's contour must end where it began.
        line("G36*");
        point(corners.front(), "D02");
        for (std::size_t k = 1; k < corners.size(); ++k) {
            point(corners[k], "D01");
        }
        point(corners.front(), "D01");
        line("G37*");
    }
    // Takes the corners in any order, so signed strip extents need no sorting by the caller.
    // Clamping puts both edges of a strip that lies wholly off the board on the same coordinate,
    // and comparing whole file units then finds it empty.
    void rectangle(double x1_mm, double y1_mm, double x2_mm, double y2_mm) {
        const FilePoint a = at(std::min(x1_mm, x2_mm), std::min(y1_mm, y2_mm));
        const FilePoint b = at(std::max(x1_mm, x2_mm), std::max(y1_mm, y2_mm));
        // Nothing of it on the board, or no area at all.
        if (a.x == b.x || a.y == b.y) {
            return;
        }
        region({{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}});
    }
    // Moves the text out, so the object is finished after this call.
    std::string end() {
        line("M02*");
        return std::move(text_);
    }

private:
    double side_mm_;
    std::string text_;
};

std::string copper_function(const CopperLayer& layer, int layer_count) {
    // Layer 1 is tested first and the last layer next, so in the three-layer stack only layer 2
    // becomes Inr.
    const std::string side = layer.number == 1 ? "Top" : layer.number == layer_count ? "Bot" : "Inr";
    return "Copper,L" + std::to_string(layer.number) + "," + side;
}

// copper_gerber defines this number and circuit_regions selects it; it must stay different from
// 10, which is taken by the first aperture.
constexpr int pad_aperture = 11;

// The order matters: clear polarity erases only what is already drawn, so all strips come before
// the cuts, and the pads come last so that no cut can bite into them.
void circuit_regions(GerberText& out, const GerberBoard& board) {
    for (const ArtworkShape& shape : board.shapes) {
        if (shape.kind == ShapeKind::strip) {
            out.rectangle(shape.x_mm, shape.y_mm, shape.x_mm + shape.dx_mm, shape.y_mm + shape.dy_mm);
        }
    }
    // The mitre cuts clear what the strips covered at the bends, as the printers clear them.
    out.line("%LPC*%");
    for (const ArtworkShape& shape : board.shapes) {
        // With m = 0 both legs are 0 and the triangle would have no area, so it is left out.
        if (shape.kind != ShapeKind::mitre || shape.dx_mm == 0.0 || shape.dy_mm == 0.0) {
            continue;
        }
        out.region({out.at(shape.x_mm, shape.y_mm), out.at(shape.x_mm + shape.dx_mm, shape.y_mm),
                    out.at(shape.x_mm, shape.y_mm + shape.dy_mm)});
    }
    // Back to dark polarity, or the pads below would erase copper instead of adding it.
    out.line("%LPD*%");
    if (!board.grounds.empty()) {
        out.line("D" + std::to_string(pad_aperture) + "*");
        for (const BoardSpot& spot : board.grounds) {
            out.point(out.at(spot.x_mm, spot.y_mm), "D03");
        }
    }
}

}  // namespace

// Layers are listed from top to bottom and numbered from 1 without gaps; copper_function
// recognises the bottom layer by its number being equal to the count.
std::vector<CopperLayer> copper_layers(const Board& board) {
    if (board.homogeneous) {
        return {{"F_Cu", 1, CopperContent::ground_plane},
                {"In1_Cu", 2, CopperContent::circuit},
                {"B_Cu", 3, CopperContent::ground_plane}};
    }
    return {{"F_Cu", 1, CopperContent::circuit}, {"B_Cu", 2, CopperContent::ground_plane}};
}

std::string copper_gerber(const GerberBoard& board, const CopperLayer& layer, int layer_count) {
    GerberText out(board.side_mm);
    out.header(copper_function(layer, layer_count));
    // Readers take a file for RS-274X by its aperture definitions, which regions alone lack.
    out.aperture(10, layer.content == CopperContent::circuit ? "Conductor" : "Other,Plane", outline_width_mm);
    // The pad aperture is defined even when no node is grounded; circuit_regions selects it only
    // when there are pads to flash.
    if (layer.content == CopperContent::circuit) {
        out.aperture(pad_aperture, "ViaPad", board.vias.pad_mm);
    }
    out.line("G01*");
    out.line("%LPD*%");
    if (layer.content == CopperContent::circuit) {
        circuit_regions(out, board);
    } else {
        // The plane covers the whole board, so the plated holes meet it without pads of their own.
        out.rectangle(0.0, 0.0, board.side_mm, board.side_mm);
    }
    return out.end();
}

std::string outline_gerber(const GerberBoard& board) {
    GerberText out(board.side_mm);
    out.header("Profile,NP");
    out.aperture(10, "Profile", outline_width_mm);
    out.line("G01*");
    out.line("%LPD*%");
    // Strokes need a current aperture, unlike regions, so it is selected before the first draw.
    out.line("D10*");
    const double s = board.side_mm;
    // Board point (0, 0) is the top left corner, which at() places at y = side in the file; the
    // path goes round the four corners and closes there.
    out.point(out.at(0, 0), "D02");
    out.point(out.at(s, 0), "D01");
    out.point(out.at(s, s), "D01");
    out.point(out.at(0, s), "D01");
    out.point(out.at(0, 0), "D01");
    return out.end();
}

// The header from M48 to the % line defines tool T1, which the body then selects before the first
// hole. The plated span runs from layer 1 to layer_count, so the holes go through the whole stack.
std::string drill_text(const GerberBoard& board, int layer_count) {
    std::string text = "M48\n";
    text += std::string("; #@! TF.GenerationSoftware,") + generator + "\n";
    text += "; #@! TF.FileFunction,Plated,1," + std::to_string(layer_count) + ",PTH\n";
    text += "FMAT,2\nMETRIC\n";
    text += "; #@! TA.AperFunction,Plated,PTH,ViaDrill\n";
    text += "T1C" + fixed(board.vias.drill_mm, 3) + "\n%\nG90\nG05\nT1\n";
    for (const BoardSpot& spot : board.grounds) {
        // The same clamp and flip as GerberText::at, so that each hole falls on its pad; here (10,
        // 5) on a 50 mm board is written X10.0000Y45.0000. Change the two together.
        const double x = std::clamp(spot.x_mm, 0.0, board.side_mm);
        const double y = board.side_mm - std::clamp(spot.y_mm, 0.0, board.side_mm);
        text += "X" + fixed(x, 4) + "Y" + fixed(y, 4) + "\n";
    }
    text += "T0\nM30\n";
    return text;
}

std::string fabrication_note(const Board& board, const GerberBoard& gerber, const FabricationNames& names) {
    // Taken from the same function as the files themselves, so the note lists the layers that are
    // written.
    const std::vector<CopperLayer> layers = copper_layers(board);
    const int count = static_cast<int>(layers.size());
    const double h = board.value(BoardParam::h);
    const double mt = board.value(BoardParam::mt);
    const std::string er = fixed(board.value(BoardParam::er), 3);
    std::string note = "Fabrication note for " + (names.design.empty() ? names.base : names.design) + "\n";
    note += std::string("Written by ") + "quib " QUIB_VERSION;
    note += names.design.empty() ? "\n\n" : " from the design " + names.design + "\n\n";
    note += "Board: " + fixed(gerber.side_mm, 3) + " mm x " + fixed(gerber.side_mm, 3) + " mm, outline in " +
            names.base + "-Edge_Cuts.gbr\n";
    note += board.homogeneous ? "Type: stripline, the circuit centred between two ground planes\n"
                              : "Type: microstrip, the circuit over a ground plane\n";
    note += "Dielectric: er " + er + ", h " + fixed(h, 4) + " mm" +
            (board.homogeneous ? " between the ground planes\n" : "\n");
    note += "Metal thickness mt: " + fixed(mt, 4) + " mm\n";
    note += "Copper layers: " + std::to_string(count) + "\n\nLayer stack, top to bottom:\n";
    // For stripline h is the distance between the planes: the metal thickness is taken off and the
    // rest halved, so h = 1.6 and mt = 0.04 give 0.78 mm on each side of the circuit. For
    // microstrip it is h itself.
    const std::string layer_dielectric = board.homogeneous ? fixed((h - mt) / 2, 4) : fixed(h, 4);
    for (int k = 0; k < count; ++k) {
        const CopperLayer& layer = layers[static_cast<std::size_t>(k)];
        // The name is put together as gerber_set does it, so a change to the file naming has to be
        // made in both places.
        note += "  L" + std::to_string(layer.number) + "  " + names.base + "-" + std::string(layer.name) + ".gbr  " +
                (layer.content == CopperContent::circuit ? "the circuit" : "ground plane, the whole board") + "\n";
        // Dielectric lies between copper layers only, so none follows the last one.
        if (k + 1 < count) {
            note += "      dielectric er " + er + ", " + layer_dielectric + " mm\n";
        }
    }
    note += "\n";
    // Matches gerber_set, which writes the drill file only when there is a grounded node.
    if (gerber.grounds.empty()) {
        note += "Drill: none (no grounded node), so there is no " + names.base + ".drl\n";
    } else {
        note += "Drill: " + names.base + ".drl, " + std::to_string(gerber.grounds.size()) +
                (gerber.grounds.size() == 1 ? " plated hole of " : " plated holes of ") +
                fixed(gerber.vias.drill_mm, 3) + " mm through all layers at the grounded nodes, with copper pads of " +
                fixed(gerber.vias.pad_mm, 3) + " mm on the circuit's layer\n";
    }
    // Units and format repeat what GerberText::header declares and must follow any change there.
    note +=
        "Files: Gerber RS-274X in mm (format 4.6, X2 attributes as G04 #@! comments), origin at the\n"
        "board's bottom left corner; Excellon drill, metric, decimal coordinates; true size (1:1).\n";
    return note;
}

}  // namespace quib
