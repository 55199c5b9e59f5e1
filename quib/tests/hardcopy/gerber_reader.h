// A small RS-274X reader for the tests: regions, flashes, polarity, and what a file gets wrong.
#pragma once

#include <string>
#include <vector>

namespace quib::test {

// A point of a file in mm, y up from the board's bottom edge.
struct GerberPoint {
    double x_mm = 0.0;
    double y_mm = 0.0;
};

struct GerberRegion {
    bool clear = false;               // drawn under %LPC*%
    std::vector<GerberPoint> points;  // from the D02 start to the last D01, the start repeated
};

struct GerberFlash {
    double diameter_mm = 0.0;
    GerberPoint at;
};

struct GerberContents {
    std::vector<std::string> attributes;  // the X2 attributes in comment form, such as TF.FileFunction,Copper,L1,Top
    std::vector<double> apertures_mm;     // the diameters of the circles defined, in order
    std::vector<GerberRegion> regions;
    std::vector<GerberFlash> flashes;
    std::vector<GerberPoint> outline;  // the points of D01 strokes outside regions, with their starts
    // What breaks the rules: a region not closed, a coordinate off the board, a missing format
    // or unit, a statement the reader does not know, no end of file.
    std::vector<std::string> problems;
};

// Reads the text of a file of a board of the side given.
GerberContents read_gerber(const std::string& text, double board_side_mm);

// The holes of an Excellon file (metric, decimal): the tool's diameter and the hole positions.
struct DrillContents {
    double tool_mm = 0.0;
    std::vector<GerberPoint> holes;
    std::vector<std::string> problems;
};
DrillContents read_drill(const std::string& text);

}  // namespace quib::test
