// The Gerber command: checks, the base name, every file of the set replaced together.
#include "hardcopy/gerber.h"

#include "core/messages.h"
#include "core/program_state.h"
#include "files/circuit_file.h"
#include "hardcopy/refusal.h"
#include "platform/text_files.h"

namespace quib {
namespace {

std::vector<BoardSpot> grounded_nodes(const LayoutState& state) {
    std::vector<BoardSpot> spots;
    for (const Net* net = state.circuit_nets; net != nullptr; net = net->next) {
        if (net->part == nullptr && net->ground) {
            spots.push_back(BoardSpot{net->x_mm, net->y_mm});
        }
    }
    return spots;
}

std::vector<FileBytes> gerber_set(ProgramState& state, const GerberRequest& request) {
    GerberBoard board;
    board.side_mm = state.board.value(BoardParam::s);
    board.shapes = artwork_shapes(state);
    board.grounds = grounded_nodes(state);
    board.vias = request.vias;
    const std::vector<CopperLayer> layers = copper_layers(state.board);
    const int count = static_cast<int>(layers.size());
    const std::string host_base = host_path(request.base);
    std::vector<FileBytes> files;
    for (const CopperLayer& layer : layers) {
        files.push_back({host_base + "-" + std::string(layer.name) + ".gbr", copper_gerber(board, layer, count)});
    }
    files.push_back({host_base + "-Edge_Cuts.gbr", outline_gerber(board)});
    if (!board.grounds.empty()) {
        files.push_back({host_base + ".drl", drill_text(board, count)});
    }
    const FabricationNames names{std::string(own_name(host_base)), std::string(own_name(host_path(request.design)))};
    files.push_back({host_base + "-fab.txt", fabrication_note(state.board, board, names)});
    return files;
}

}  // namespace

bool gerber_drawable(ProgramState& state) {
    if (state.circuit_nets == nullptr) {
        refuse(state, {"No circuit", "to do Gerber files"});
        return false;
    }
    if (state.board.manhattan) {
        refuse(state, {"Manhattan sizes", "are not", "physical"});
        return false;
    }
    // The files are true size and do not use p, but a board without it is refused by every
    // artwork command alike, so that one check tells the user the board is not complete.
    if (!(state.board.p > 0.0)) {
        refuse(state, {"Reduction ratio", "not set", "Edit .qib file"});
        return false;
    }
    return mitering_fraction_usable(state);
}

GerberOutcome write_gerber_files(ProgramState& state, const GerberRequest& request) {
    if (!gerber_drawable(state)) {
        return GerberOutcome::refused;
    }
    const std::string host_base = host_path(request.base);
    // The base names the files' common start, so it must end in a name of its own.
    if (own_name(host_base).empty() || !folder_exists(folder_of(host_base))) {
        refuse(state, {"Invalid filename"});
        return GerberOutcome::not_written;
    }
    const std::vector<FileBytes> files = gerber_set(state, request);
    std::size_t bytes = 0;
    for (const FileBytes& file : files) {
        bytes += file.bytes.size();
    }
    if (!check_disk_space(state, request.base, bytes)) {
        return GerberOutcome::not_written;
    }
    // Like an analysis result, the set is made again from the design at will: it is not
    // flushed to the disk, which would take most of the command's time.
    switch (replace_files(files, Durability::unsynced, [&state](int ms) { state.platform.clock.delay_ms(ms); })) {
    case ReplaceResult::cannot_create: refuse(state, {"Invalid filename"}); return GerberOutcome::not_written;
    case ReplaceResult::write_failed: refuse(state, {"", "Full or bad disk"}); return GerberOutcome::not_written;
    case ReplaceResult::written: break;
    }
    show_lines(state, {"Gerber files", "written to", request.base});
    return GerberOutcome::written;
}

void gerber_command(ProgramState& state, std::string_view design) {
    if (!gerber_drawable(state)) {
        return;
    }
    const std::string base = call_hook(state.hooks.ask, state, "Gerber base name:", "  (BASE-F_Cu.gbr)");
    if (base.empty()) {
        return;
    }
    write_gerber_files(state, GerberRequest{base, ViaSizes{}, std::string(design)});
}

}  // namespace quib
