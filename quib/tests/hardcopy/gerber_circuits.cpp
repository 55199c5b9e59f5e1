// The straight line, L bend, tee with a grounded stub and coupled pair, and their copper.
#include "tests/hardcopy/gerber_circuits.h"

#include <cmath>

#include "hardcopy/gerber.h"
#include "tests/support/file_text.h"

namespace quib::test {
namespace {

constexpr double pad_radius_mm = 0.4;  // the default pad of 0.8 mm

// The circuits the printer tests print, with the copper in board millimetres.
void straight_line(ArtworkTest& test, ExpectedCopper& copper) {
    test.lay_straight_line();
    copper.rects = {{10, 18, 30, 22}, {0, 19, 10, 21}, {30, 19, 40, 21}};
}

// The mitre's legs are 2·m·w = 4.8 mm back along both lines from the outer corner (32, 18).
void l_bend(ArtworkTest& test, ExpectedCopper& copper) {
    test.lay_l_bend();
    copper.rects = {{10, 18, 30, 22}, {28, 20, 32, 36}, {0, 19, 10, 21}};
    copper.cuts = {{32, 18, -4.8, 4.8}};
}

// Three lines meet, nothing is cut; the grounded end gets its pad.
void tee_with_grounded_stub(ArtworkTest& test, ExpectedCopper& copper) {
    test.lay_tee_with_grounded_stub();
    copper.rects = {{5, 18, 25, 22}, {25, 18, 35, 22}, {24, 20, 26, 30}, {0, 19, 5, 21}, {35, 19, 40, 21}};
    copper.pads = {{25, 30, pad_radius_mm}};
    copper.grounds = {{25, 30}};
}

void coupled_pair(ArtworkTest& test, ExpectedCopper& copper) {
    test.lay_coupled_pair();
    copper.rects = {{10, 14, 26, 16}, {10, 19, 26, 21}, {0, 19, 10, 21}, {26, 19, 40, 21}};
}

bool inside_triangle(const BoardTriangle& t, double x, double y) {
    const double u = (x - t.x) / t.dx;
    const double v = (y - t.y) / t.dy;
    return u >= 0 && v >= 0 && u + v <= 1;
}

}  // namespace

bool ExpectedCopper::copper_at(double x, double y) const {
    for (const BoardDisc& pad : pads) {
        if (std::hypot(x - pad.x, y - pad.y) <= pad.radius) {
            return true;
        }
    }
    for (const BoardTriangle& cut : cuts) {
        if (inside_triangle(cut, x, y)) {
            return false;
        }
    }
    for (const BoardRect& r : rects) {
        if (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom) {
            return true;
        }
    }
    return false;
}

const std::vector<GerberCircuit>& gerber_circuits() {
    static const std::vector<GerberCircuit> circuits = {
        {"straight_line", straight_line},
        {"l_bend", l_bend},
        {"tee_with_grounded_stub", tee_with_grounded_stub},
        {"coupled_pair", coupled_pair},
    };
    return circuits;
}

GerberOutcome GerberTest::write(const std::string& base) {
    return write_gerber_files(*state, GerberRequest{folder.file(base), ViaSizes{}, "design.qib"});
}

std::string GerberTest::file_of(const std::string& suffix, const std::string& base) const {
    return file_text(folder.file(base + suffix));
}

}  // namespace quib::test
