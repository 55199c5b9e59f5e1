// The start-up read of a named file, and the sweep points the free memory allows.
#include "files/startup_steps.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "files/circuit_file.h"
#include "files/sections.h"
#include "platform/text_files.h"

namespace quib {
namespace {

// The board the file's board sections make of the current one, read as the start-up read
// reads them; none when the file has no board section, or one the read itself will refuse.
std::optional<Board> own_board(const BoardState& state, std::string_view text) {
    std::optional<Board> board;
    LineReader lines(text);
    std::string_view line;
    while (lines.next(line)) {
        const std::size_t slash = line.find('\\');
        if (!is_marker(line) || slash + 1 >= line.size() || (line[slash + 1] != 'b' && line[slash + 1] != 'B')) {
            continue;
        }
        Board read = board.value_or(state.board);
        if (read_board_lines(lines, read, true).unknown_key) {
            return std::nullopt;
        }
        board = read;
    }
    return board;
}

}  // namespace

int sweep_points_for_free_memory(std::size_t free_bytes) {
    const double kib = std::round(static_cast<double>(free_bytes) / 1024.0);
    if (kib >= 1.0 && kib <= 80.0) {
        return 0;
    }
    // The first band that reaches the rounded size wins: 120.4 KiB rounds to 120, is above 100,
    // and gets the 100 points of the 150 band.
    struct Band {
        double up_to_kib;
        int points;
    };
    static constexpr Band bands[] = {{100.0, 50}, {150.0, 100}, {200.0, 250}, {1000.0, 500}};
    if (kib >= 1.0) {
        for (const Band& band : bands) {
            if (kib <= band.up_to_kib) {
                return band.points;
            }
        }
    }
    return 1000;
}

std::optional<CircuitFileChanges> read_named_file_at_startup(ProgramState& state, CircuitFile& file, std::string name) {
    add_extension_when_none(name, ".qib");
    const std::optional<std::string> text = open_for_reading(state, file, true, name);
    if (!text) {
        return std::nullopt;
    }
    if (const std::optional<Board> board = own_board(state, *text); board && !board_ok(*board)) {
        state.board = *board;
        report_bad_board(state);
    }
    const CircuitReadResult read = read_circuit_file(state, file, name, true);
    if (read.outcome != CircuitRead::done) {
        return std::nullopt;
    }
    return read.changes;
}

}  // namespace quib
