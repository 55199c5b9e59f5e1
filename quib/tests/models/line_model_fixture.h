// A program state with a board and the line kinds, for parsing rows and their matrices.
#pragma once

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "core/complex.h"
#include "core/part_kinds.h"
#include "core/records.h"
#include "models/description.h"
#include "models/line_physics.h"
#include "models/transmission_lines.h"
#include "tests/core/core_fixture.h"
#include "tests/models/line_board.h"

namespace quib::test {

// A program state with a board set up and the line kinds in its table of part models.
class LineModelTest : public CoreTest {
protected:
    LineModelTest() {
        add_line_kinds(state->part_kinds);
        set_board(LineBoard{});
    }

    void set_board(const LineBoard& board_values) { set_up_board(*state, board_values); }

    PartEntry& row(int k, std::string_view description) {
        EXPECT_LE(cp437(description).size(), 20u) << description << " does not fit a row";
        return set_row(*state, k, description);
    }

    // Parses the row as a freshly edited row is parsed: no error pending, messages emptied.
    bool parse(PartEntry& entry) {
        state->error_flag = false;
        state->messages.clear();
        state->part_kinds.find(entry.kind)->parse(*state, entry);
        return !state->error_flag;
    }

    PartEntry& parsed(int k, std::string_view description) {
        PartEntry& entry = row(k, description);
        EXPECT_TRUE(parse(entry)) << description << ": " << state->messages.line(1) << " / " << state->messages.line(2)
                                  << " / " << state->messages.line(3);
        return entry;
    }

    // The part matrix at the frequency (in fd's unit), in list order S11, S21, S12, S22.
    std::array<Complex, 4> matrix_at(PartEntry& entry, double frequency) {
        state->sweep.frequency = frequency;
        state->part_kinds.find(entry.kind)->evaluate(*state, entry);
        std::array<Complex, 4> s{};
        const SEntry* cell = entry.part_matrix;
        for (Complex& value : s) {
            if (cell == nullptr) {
                ADD_FAILURE() << "part matrix has fewer than four cells";
                return s;
            }
            if (cell->value != nullptr) {
                value = *cell->value;
            }
            cell = cell->next;
        }
        EXPECT_EQ(cell, nullptr) << "part matrix has more than four cells";
        return s;
    }

    double fd() const { return state->board.value(BoardParam::fd); }
};

inline double distance(const Complex& a, const Complex& b) {
    return std::hypot(a.re - b.re, a.im - b.im);
}

}  // namespace quib::test
