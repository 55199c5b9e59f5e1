// The texts of the Gerber files, the drill file and the fabrication note of a board.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "hardcopy/artwork_shapes.h"

namespace quib {

struct Board;

// The plated holes at the grounded nodes and the copper pads around them, in mm.
struct ViaSizes {
    double drill_mm = 0.4;
    double pad_mm = 0.8;
};

// A point on the board in board millimetres (x to the right, y down from the top left corner).
struct BoardSpot {
    double x_mm = 0.0;
    double y_mm = 0.0;
};

// What a layer of copper carries.
enum class CopperContent { circuit, ground_plane };

// One copper layer: its file name's part, its number from the top, and what it carries.
struct CopperLayer {
    std::string_view name;  // F_Cu, In1_Cu, B_Cu
    int number = 1;
    CopperContent content = CopperContent::circuit;
};

// The copper layers of a board type, top to bottom: microstrip has the circuit on top over a
// ground plane; stripline has it on the inner layer between two ground planes.
std::vector<CopperLayer> copper_layers(const Board& board);

// Everything a Gerber file of the board is drawn from. Files are at true size in mm, with the
// origin at the board's bottom left corner and y up, as board houses read them.
struct GerberBoard {
    double side_mm = 0.0;
    std::vector<ArtworkShape> shapes;
    std::vector<BoardSpot> grounds;
    ViaSizes vias;
};

// A copper layer: the circuit (every strip a dark region, then the mitre cuts as clear
// regions, then the via pads), or a ground plane covering the whole board.
std::string copper_gerber(const GerberBoard& board, const CopperLayer& layer, int layer_count);
// The board outline, drawn with a 0.1 mm line.
std::string outline_gerber(const GerberBoard& board);
// Excellon, metric with decimal coordinates: one tool, a plated hole at each grounded node.
std::string drill_text(const GerberBoard& board, int layer_count);

// What the fabrication note names besides the board itself.
struct FabricationNames {
    std::string base;    // the files' common name, without its folder
    std::string design;  // the circuit file, or empty when it has none
};
// The board house's note: the board's size and material, the layer stack with each file's
// name, the holes, the generating program and the design.
std::string fabrication_note(const Board& board, const GerberBoard& gerber, const FabricationNames& names);

}  // namespace quib
