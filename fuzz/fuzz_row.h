// What the part-parse fuzz targets share: the property check, a parts row filled from input.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/arena.h"
#include "core/program_state.h"
#include "core/sweep_registry.h"
#include "models/description.h"
#include "tests/models/line_board.h"
#include "tests/support/test_platform.h"

namespace quib::fuzz {

// A broken property ends the run where libFuzzer records the input.
inline void require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

// The state a parse target keeps across its inputs: the arena, the board, and the mark that
// fuzz_row releases the arena to before each input.
struct FuzzState {
    explicit FuzzState(const test::LineBoard& board = test::LineBoard{}) {
        arena_init(state);
        test::set_up_board(state, board);
        arena_mark(state.arena, mark);
    }
    test::TestPlatform platform;
    ProgramState state{platform.platform};
    ArenaMark mark;
};

// Parts row `letter` (0 for a) holding the first 20 bytes of the description as its text, on
// a state rid of the last input's arena data, messages and sweep.
inline PartEntry& fuzz_row(ProgramState& state, const ArenaMark& mark, unsigned letter, std::string_view description) {
    constexpr std::size_t description_capacity = 20;
    std::string text(1, parts_row_letters[letter]);
    text.push_back(' ');
    text.append(description.substr(0, description_capacity));

    arena_release(state.arena, mark);
    clear_sweep(state);
    state.error_flag = false;
    state.messages.clear();
    state.current_field = nullptr;

    PartEntry& row = state.parts[letter];
    row.text.assign(text);
    row.kind = part_kind(row);
    row.swept = false;
    row.part_matrix = nullptr;
    return row;
}

}  // namespace quib::fuzz
