// The board: its values, what follows from them, and the board window's fields.
#pragma once

#include <array>

#include "core/records.h"

namespace quib {

inline constexpr int board_field_count = 6;

// The board: the part of the state the models, the artwork and the circuit file read.
struct BoardState {
    Board board;
    BoardDerived derived;
    std::array<PartEntry, board_field_count> board_fields{};
};

}  // namespace quib
