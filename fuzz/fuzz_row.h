#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/arena.h"
#include "core/program_state.h"
#include "core/sweep_registry.h"
#include "models/description.h"

namespace quib::fuzz {

// A broken property ends the run where libFuzzer records the input.
inline void require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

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
