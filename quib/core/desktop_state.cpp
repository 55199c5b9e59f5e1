// The design's saved state compared with the present one, for the title's mark and Exit?.
#include "core/desktop_state.h"

#include "core/program_state.h"
#include "platform/utf8_text.h"

namespace quib {
namespace {

// Everything a change of which the title marks: the board fields and type, the parts rows and
// the layout's recorded keys.
std::string design_snapshot(const ProgramState& state) {
    std::string snapshot;
    const auto add = [&snapshot](std::string_view text) {
        snapshot.append(text);
        snapshot.push_back('\n');
    };
    for (const PartEntry& field : state.board_fields) {
        add(field.text.view());
    }
    snapshot.push_back(static_cast<char>(state.board.type()));
    for (const PartEntry& row : state.parts) {
        add(row.text.view());
    }
    for (int k = 1; k <= state.key_log_count; ++k) {
        snapshot.push_back(static_cast<char>(state.key_log[static_cast<std::size_t>(k)].key));
    }
    return snapshot;
}

}  // namespace

void mark_design_saved(ProgramState& state) {
    state.desktop.saved_design = design_snapshot(state);
}

bool design_unsaved(const ProgramState& state) {
    return design_snapshot(state) != state.desktop.saved_design;
}

std::string window_title(const ProgramState& state) {
    std::string title = "QUIB";
    const std::string name = state.desktop.design_name ? state.desktop.design_name(state) : std::string();
    if (!name.empty()) {
        title += " \u2014 " + utf8_from_cp437(name);
    }
    if (design_unsaved(state)) {
        title += " *";
    }
    return title;
}

}  // namespace quib
