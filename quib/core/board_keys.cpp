// Looking up the board keys as typed, and the range check of their values.
#include "core/board_keys.h"

#include <cctype>

namespace quib {
namespace {

// Finds rows of the board key table by typed letters or by parameter, and tests values against a
// row's range, with letter case ignored throughout.
char upper(char ch) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
}

}  // namespace

const BoardKeyRow* find_board_key(std::string_view typed_key) {
    if (typed_key.empty()) {
        return nullptr;
    }
    const char first = upper(typed_key[0]);
    const char second = typed_key.size() > 1 ? upper(typed_key[1]) : ' ';
    const BoardKeyRow* found = nullptr;
    for (const BoardKeyRow& row : board_key_rows) {
        if (upper(row.letters[0]) != first) {
            continue;
        }
        if (row.letters.size() == 2 && upper(row.letters[1]) == second) {
            return &row;
        }
        // Remembers a fallback while the scan goes on for an exact pair. A one-letter row replaces
        // an earlier one: "mx" first meets mt, then settles on m. With no such row the first match
        // stays, so "z" gives zd.
        if (found == nullptr || row.letters.size() == 1) {
            found = &row;
        }
    }
    return found;
}

const BoardKeyRow& board_key_row(BoardParam param) {
    for (const BoardKeyRow& row : board_key_rows) {
        if (row.param == param) {
            return row;
        }
    }
    return board_key_rows.front();
}

// A NaN fails every rule except any, since its comparisons are all false.
bool board_value_in_range(double value, BoardRange range) {
    switch (range) {
    case BoardRange::positive: return value > 0.0;
    case BoardRange::non_negative: return value >= 0.0;
    case BoardRange::below_one: return value >= 0.0 && value < 1.0;
    case BoardRange::type_code: return value >= 0.0 && value <= 2.0;
    case BoardRange::display_code: return value == 0.0 || value == 1.0;
    case BoardRange::any: return true;
    }
    return false;
}

}  // namespace quib
