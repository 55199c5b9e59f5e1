// Fuzz target: any tline or qline description fails at its row or gives a finite line.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/program_state.h"
#include "fuzz_row.h"
#include "models/transmission_lines.h"
#include "tests/models/line_board.h"

namespace {

using quib::fuzz::require;

// A part matrix of four cells holding numbers.
void require_finite_matrix(const quib::PartEntry& row) {
    int cells = 0;
    for (const quib::SEntry* cell = row.part_matrix; cell != nullptr; cell = cell->next) {
        require(cell->value != nullptr);
        require(std::isfinite(cell->value->re) && std::isfinite(cell->value->im));
        ++cells;
    }
    require(cells == 4);
}

// A lossy alumina microstrip board, so that "!" rows take the full model with dispersion.
quib::test::LineBoard lossy_board() {
    quib::test::LineBoard board_values;
    board_values.mt = 0.005;
    board_values.sr = 1.0;
    board_values.lt = 0.0005;
    return board_values;
}

}  // namespace

// The first byte picks tline or qline (its lowest bit) and the row letter; up to 20 more bytes
// are the description. A parse either fails pointing at the row or leaves a line that
// evaluates to finite numbers at fd and 2·fd.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static quib::fuzz::FuzzState fuzz(lossy_board());
    quib::ProgramState& state = fuzz.state;
    if (size == 0) {
        return 0;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const unsigned selector = static_cast<unsigned char>(bytes[0]);
    const bool qline = (selector & 1u) != 0;
    const unsigned letter = (selector >> 1) % quib::parts_row_count;
    quib::PartEntry& row = quib::fuzz::fuzz_row(state, fuzz.mark, letter, bytes.substr(1));
    (qline ? quib::parse_qline : quib::parse_tline)(state, row);
    if (state.error_flag) {
        require(state.current_field == &row);
        return 0;
    }
    require(row.ports == 2);
    require(!qline || !row.electrical);
    const double fd = state.board.value(quib::BoardParam::fd);
    for (const double frequency : {fd, 2.0 * fd}) {
        state.sweep.frequency = frequency;
        (qline ? quib::eval_qline : quib::eval_line)(state, row);
        require(!state.error_flag);
        require_finite_matrix(row);
    }
    return 0;
}
