// A 50 mm board drawn at exactly 0.25 mm per pixel, so tests can work out pixels by hand.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/program_state.h"
#include "tests/layout/layout_fixture.h"

namespace quib::test {

// A pixel a test expects in a colour.
struct Spot {
    int x = 0;
    int y = 0;
    int colour = 0;
};

// A 50 mm board drawn at exactly 0.25 mm per pixel both ways (200 rows, square pixels), so
// the board spans pixels 203 to 403 and 12 to 212 and a board point maps to whole pixels
// that a test can work out by hand: (x, y) mm lies at (203 + 4x, 12 + 4y). The substrate is
// thick enough that the reference width is several pixels.
class LayoutDrawingTest : public LayoutTest {
protected:
    LayoutDrawingTest();

    const Screen& screen() const { return test_platform->platform.screen; }
    int pixel(int x, int y) const { return screen().pixel(x, y); }

    // Row k (0 for a) as a part of the kind with its model sizes, evaluated.
    PartEntry& model_row(int k, char kind, int ports, double length_mm, double width_mm, double pitch_mm = 0.0);
    // The part net of the row at (x, y) laid in the direction, with its first terminal (and,
    // for coupled lines, its second line), as the editor leaves it in the circuit list.
    Net& place(PartEntry& part, double x_mm, double y_mm, std::uint8_t direction);
    // A junction node at (x, y) with one terminal.
    Net& node_at(double x_mm, double y_mm);
    // Board connector n's terminal on the node.
    void join(Net& node, int n);

    void expect_spots(const std::vector<Spot>& spots) const {
        for (const Spot& spot : spots) {
            EXPECT_EQ(pixel(spot.x, spot.y), spot.colour) << "pixel (" << spot.x << ", " << spot.y << ")";
        }
    }
    // Every inked pixel of the 8×8 glyph whose top left is (left, top) has the colour.
    void expect_glyph(char ch, int left, int top, int colour) const;
    // The screen's pixels that differ from another picture of it.
    static int differing_pixels(const Screen& a, const Screen& b);
};

}  // namespace quib::test
