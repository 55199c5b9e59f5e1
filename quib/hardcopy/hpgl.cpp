// The HP-GL command: the file's name, the free space, the paper, the file replaced when complete.
#include "hardcopy/hpgl.h"

#include <string>

#include "core/messages.h"
#include "core/program_state.h"
#include "files/circuit_file.h"
#include "hardcopy/hpgl_plot.h"
#include "hardcopy/refusal.h"
#include "platform/text_files.h"

namespace quib {
namespace {

std::string asked(ProgramState& state, std::string_view line1, std::string_view line2) {
    return call_hook(state.hooks.ask, state, line1, line2);
}

}  // namespace

void hpgl_command(ProgramState& state) {
    if (state.circuit_nets == nullptr) {
        refuse(state, {"No circuit", "to do HPGL file"});
        return;
    }
    // Without a reduction ratio the drawing would have no size at all.
    if (!(state.board.p > 0.0)) {
        refuse(state, {"Reduction ratio", "not set", "Edit .qib file"});
        return;
    }
    if (!mitering_fraction_usable(state)) {
        return;
    }
    std::string name = asked(state, "HP-GL file name:", "     (*.HPG)");
    if (name.empty()) {
        return;
    }
    add_extension_when_none(name, ".HPG");
    // A missing folder, or a folder of the file's own name, which no file can replace.
    if (!folder_exists(folder_of(host_path(name))) || folder_exists(host_path(name))) {
        refuse(state, {"Invalid filename"});
        return;
    }
    // The file on paper A is as long as on any other paper, give or take a digit a number. A
    // board too large for every paper writes nothing: it is refused once the paper is chosen.
    const bool drawable = hpgl_board_fits_some_paper(state.board);
    if (!check_disk_space(state, name, drawable ? hpgl_text(state, paper_of_answer("")).size() : 0)) {
        return;
    }
    // A pipe nobody reads yet, or a file without write permission, is an invalid name too.
    ReplacingFile file;
    if (!file.open(host_path(name), [&state](int ms) { state.platform.clock.delay_ms(ms); })) {
        refuse(state, {"Invalid filename"});
        return;
    }
    const HpglPaper paper = paper_of_answer(asked(state, "Select Paper Size", " A,B,A4,A3: (A)"));
    if (!hpgl_board_fits(state.board, paper)) {
        refuse(state, {"Reduction ratio", "too large", "Edit .qib file"});
        return;
    }
    if (!file.write(hpgl_text(state, paper)) || file.commit(Durability::synced) != ReplaceResult::written) {
        refuse(state, {"", "Full or bad disk"});
        return;
    }
    show_lines(state, {"HP-GL data", "written to file", name});
}

}  // namespace quib
