// Known circuits for the Gerber tests, with the copper each should give in board millimetres.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "hardcopy/gerber.h"
#include "tests/hardcopy/artwork_fixture.h"

namespace quib::test {

// Board millimetres, y down from the top edge as the layout has them.
struct BoardRect {
    double left, top, right, bottom;
};
// The cut right triangle: its right angle at (x, y), legs dx across and dy down.
struct BoardTriangle {
    double x, y, dx, dy;
};
struct BoardDisc {
    double x, y, radius;
};

// What the circuit layer should show: the rectangles, less the mitre cuts, plus the pads.
struct ExpectedCopper {
    std::vector<BoardRect> rects;
    std::vector<BoardTriangle> cuts;
    std::vector<BoardDisc> pads;
    std::vector<BoardPoint> grounds;

    bool copper_at(double x, double y) const;
};

struct GerberCircuit {
    const char* name;
    // Lays the circuit on the test's 40 mm board (m = 0.6, reference width 2 mm).
    std::function<void(ArtworkTest&, ExpectedCopper&)> lay;
};

inline void PrintTo(const GerberCircuit& circuit, std::ostream* out) {
    *out << circuit.name;
}

// A straight line, an L bend with its mitre, a tee with a grounded stub, a coupled pair.
const std::vector<GerberCircuit>& gerber_circuits();

// The Gerber files of the laid circuit written as BASE in the test's folder; the folder's
// file of that name's suffix (such as "-F_Cu.gbr") read back.
class GerberTest : public ArtworkTest {
protected:
    GerberTest() { use_board(ArtworkFormat::gerber_files, side_mm, 0.6); }

    GerberOutcome write(const std::string& base = "board");
    std::string file_of(const std::string& suffix, const std::string& base = "board") const;

    static constexpr double side_mm = 40.0;
};

}  // namespace quib::test
