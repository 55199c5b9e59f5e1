// `save_circuit_file`, `circuit_file_text`: the name asked, the whole file, safe replacing.
#include <string>

#include "core/desktop_state.h"
#include "core/plot_field_index.h"
#include "files/circuit_file.h"
#include "files/sections.h"
#include "platform/text_files.h"

namespace quib {
namespace {

// A save that failed: its one line shown at once, since the save reports no result.
void refuse_save(ProgramState& state, MessageTexts lines) {
    fail(state, lines);
    show_message(state);
}

}  // namespace

// The board is written first because the reader erases the layout when it takes a board, before it
// reads the sections that follow.
std::string circuit_file_text(ProgramState& state) {
    std::string out;
    write_board_section(state.board, out);
    write_plot_section(state, out);
    write_parts_section(state.parts, out);
    // The reader clears sdata_present before it dispatches the sections, so leaving this one out
    // brings the design back without S-parameter data.
    if (state.sdata_present) {
        write_sdata_section(state, out);
    }
    if (state.key_log_count >= 1) {
        write_key_log_section(state, out);
    }
    return out;
}

bool check_disk_space(ProgramState& state, const std::string& target, std::size_t file_bytes) {
    // The comparison is strict: a text of 4096 bytes is refused when exactly 4096 are free.
    if (file_bytes < state.platform.dos.free_disk_bytes(folder_of(host_path(target)))) {
        return true;
    }
    refuse_save(state, {"", "Full or bad disk"});
    return false;
}

void save_circuit_file(ProgramState& state, CircuitFile& file) {
    state.current_field = &state.plot_fields[points_field];
    const std::string offered = "<" + file.current_file_name.str() + ">";
    std::string answer = call_hook(state.hooks.ask, state, "File to save:", offered);
    // An empty answer accepts the offer, so the name is taken again from the file record, without
    // the angle brackets that only the prompt shows.
    if (answer.empty()) {
        answer = file.current_file_name.str();
    }
    add_extension_when_none(answer, ".qib");
    if (!folder_exists(folder_of(host_path(answer)))) {
        refuse_save(state, {"Invalid filename"});
        return;
    }
    // The text is built whole in memory before the target is touched, so its size can be checked
    // against the free space first.
    const std::string text = circuit_file_text(state);
    if (!check_disk_space(state, answer, text.size())) {
        return;
    }
    const RetryDelay delay = [&state](int ms) { state.platform.clock.delay_ms(ms); };
    // Both failures return from here, so the current name changes and the design counts as saved
    // only once the file is written.
    switch (replace_file(host_path(answer), text, delay)) {
    case ReplaceResult::cannot_create: refuse_save(state, {"Invalid filename"}); return;
    case ReplaceResult::write_failed: refuse_save(state, {"", "Full or bad disk"}); return;
    case ReplaceResult::written: break;
    }
    file.current_file_name.assign(answer);
    mark_design_saved(state);
    if (!state.large_chart_shown) {
        show_file_name(state, file, answer);
    }
    clear_message(state);
}

}  // namespace quib
