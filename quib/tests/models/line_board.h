// The board a model test builds on, set up as a circuit file would, and rows filled.
#pragma once

#include <string>
#include <string_view>

#include "core/program_state.h"
#include "core/records.h"
#include "models/description.h"
#include "models/line_physics.h"

namespace quib::test {

// The texts of a test as they read in UTF-8, turned into the program's code page 437.
inline std::string cp437(std::string_view utf8) {
    std::string text;
    for (std::size_t k = 0; k < utf8.size(); ++k) {
        const std::string_view rest = utf8.substr(k);
        if (rest.starts_with("Ω")) {
            text.push_back(static_cast<char>(0xEA));
        } else if (rest.starts_with("°")) {
            text.push_back(static_cast<char>(0xF8));
        } else if (rest.starts_with("µ")) {
            text.push_back(static_cast<char>(0xE6));
        } else if (rest.starts_with("║")) {
            text.push_back(static_cast<char>(0xBA));
            k += 2;  // three bytes in UTF-8
            continue;
        } else {
            text.push_back(utf8[k]);
            continue;
        }
        ++k;
    }
    return text;
}

// The board a test builds on; the defaults are alumina microstrip designed at 5 GHz.
struct LineBoard {
    BoardType type = BoardType::microstrip;
    double zd = 50.0;
    double fd = 5.0;
    char fd_prefix = 'G';
    double er = 9.8;
    double h = 0.635;
    double s = 25.4;
    double c = 0.0;
    double r = 0.01;
    std::string_view r_text = "0.01";
    double a = 0.0;
    double mt = 0.0;
    double sr = 0.0;
    double lt = 0.0;
    double cd = 5.8e7;
};

// Fills the board as a circuit file would and derives its quantities.
inline void set_up_board(ProgramState& state, const LineBoard& board_values) {
    Board& board = state.board;
    board.value(BoardParam::zd) = board_values.zd;
    board.value(BoardParam::fd) = board_values.fd;
    board.fd_prefix = board_values.fd_prefix;
    board.value(BoardParam::er) = board_values.er;
    board.value(BoardParam::h) = board_values.h;
    board.value(BoardParam::s) = board_values.s;
    board.value(BoardParam::c) = board_values.c;
    board.value(BoardParam::r) = board_values.r;
    board.value(BoardParam::a) = board_values.a;
    board.value(BoardParam::mt) = board_values.mt;
    board.value(BoardParam::sr) = board_values.sr;
    board.value(BoardParam::lt) = board_values.lt;
    board.value(BoardParam::cd) = board_values.cd;
    board.texts[static_cast<int>(BoardParam::r)].value.assign(board_values.r_text);
    board.texts[static_cast<int>(BoardParam::r)].prefix.assign("m");
    for (int key = 0; key < board_text_param_count; ++key) {
        board.set_valid(static_cast<BoardKey>(key), true);
    }
    board.set_type(board_values.type);
    board.p = 1.0;
    rebuild_resolution_label(state);
    state.error_flag = false;
    state.messages.clear();
    board_setup(state);
}

// Row k (0 for a) holding the description, its kind and swept flag set as the parts loop
// sets them before a parse.
inline PartEntry& set_row(ProgramState& state, int k, std::string_view description) {
    PartEntry& entry = state.parts[k];
    entry.text.assign(std::string{parts_row_letters[k], ' '} + cp437(description));
    entry.kind = part_kind(entry);
    entry.changed = true;
    entry.swept = false;
    return entry;
}

}  // namespace quib::test
