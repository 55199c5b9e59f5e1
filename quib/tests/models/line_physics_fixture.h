// The physics tests' board and a state for analysing single strips on it.
#pragma once

#include <string>

#include "core/records.h"
#include "models/line_physics.h"
#include "tests/core/core_fixture.h"
#include "tests/models/line_board.h"

namespace quib::test {

// The physics tests' board: the line tests' alumina, designed at 10 GHz, with four connectors.
inline LineBoard physics_board() {
    LineBoard board;
    board.fd = 10.0;
    board.c = 10.0;
    return board;
}

class LinePhysicsTest : public CoreTest {
protected:
    LinePhysicsTest() { use(physics_board()); }

    // Puts the substrate on the board and derives the board quantities from it.
    void use(const LineBoard& substrate) { set_up_board(*state, substrate); }

    // A parts row holding a strip of the given width and length, as a parse leaves it
    // before the full model runs.
    PartEntry& strip(double width_mm, double line_length_mm = 10.0) {
        PartEntry& row = state->parts[0];
        row.model = PartModel{};
        row.electrical = false;
        row.model.width = width_mm;
        row.model.line_length = line_length_mm;
        row.model.length = line_length_mm;
        return row;
    }

    std::string messages() const {
        return std::string(state->messages.line(1)) + " / " + std::string(state->messages.line(2)) + " / " +
               std::string(state->messages.line(3));
    }
};

}  // namespace quib::test
