// The program state's fixed records linked into lists.
#include "core/program_state.h"

#include <iostream>
#include <string>

namespace quib {
namespace {

// Window w has its label at index w - 1 and its help title, equally long, at w + 3: PLOT, window
// 2, uses 1 and 5.
constexpr std::array<const char*, window_label_count> window_label_texts{
    " F1 : LAYOUT ", " F2 : PLOT ", " F3 : PARTS ", " F4 : BOARD ",
    " LAYOUT HELP ", " PLOT HELP ", " PARTS HELP ", " BOARD HELP ",
};

}  // namespace

ProgramState::ProgramState(Platform& platform_) : platform(platform_), demo_input(&std::cin) {
    link_fixed_records(*this);
}

void link_fixed_records(ProgramState& state) {
    link_list(state.parts.data(), state.parts.size());
    for (int k = 0; k < parts_row_count; ++k) {
        PartEntry& row = state.parts[k];
        // Braces make two characters, "a " for row 0; parentheses would take the letter as a count
        // and give 97 blanks.
        row.text.assign(std::string{parts_row_letters[k], ' '});
        // Editing starts past the row letter and its blank, where part_kind starts looking.
        row.cursor = 2;
    }

    link_list(state.plot_fields.data(), state.plot_fields.size());
    // link_list leaves both ends null, so the ring can only be closed after it; a walk must stop
    // at its starting field.
    state.plot_fields.back().next = &state.plot_fields.front();
    state.plot_fields.front().previous = &state.plot_fields.back();

    link_list(state.board_fields.data(), state.board_fields.size());
    for (int k = 0; k < window_label_count; ++k) {
        state.window_labels[k].text.assign(window_label_texts[k]);
    }
}

}  // namespace quib
