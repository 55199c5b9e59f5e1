// The board record's validity flags and type, and the check that a board is usable.
#include "core/records.h"

namespace quib {

void Board::set_valid(BoardKey key, bool on) {
    const auto bit = static_cast<std::uint16_t>(1u << static_cast<int>(key));
    param_valid = on ? static_cast<std::uint16_t>(param_valid | bit) : static_cast<std::uint16_t>(param_valid & ~bit);
}

BoardType Board::type() const {
    // Tested first because set_type turns homogeneous on for Manhattan as well.
    if (manhattan) {
        return BoardType::manhattan;
    }
    return homogeneous ? BoardType::stripline : BoardType::microstrip;
}

void Board::set_type(BoardType type) {
    manhattan = type == BoardType::manhattan;
    homogeneous = type != BoardType::microstrip;
}

bool board_ok(const Board& board) {
    // Bits 0 to 11, the mask 0x0FFF; p, d, t and m are not required.
    constexpr std::uint16_t first_twelve = (1u << board_text_param_count) - 1;
    return (board.param_valid & first_twelve) == first_twelve;
}

}  // namespace quib
