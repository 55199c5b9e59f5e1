// Fuzz target: any clines description fails at its row or gives a finite, passive four-port.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/program_state.h"
#include "core/sweep_registry.h"
#include "fuzz_row.h"
#include "models/coupled_lines.h"
#include "tests/models/line_board.h"

namespace {

using quib::fuzz::require;

constexpr int matrix_cells = 16;

// Sixteen cells holding numbers, and a pair that gives out no more power than it takes in.
void require_passive_matrix(const quib::PartEntry& row) {
    std::array<double, 4> column_power{};
    int cells = 0;
    for (const quib::SEntry* cell = row.part_matrix; cell != nullptr; cell = cell->next) {
        require(cell->value != nullptr);
        const double re = cell->value->re;
        const double im = cell->value->im;
        require(std::isfinite(re) && std::isfinite(im));
        require(cells < matrix_cells);
        column_power[static_cast<std::size_t>(cells / 4)] += re * re + im * im;
        ++cells;
    }
    require(cells == matrix_cells);
    for (const double power : column_power) {
        require(power <= 1.0 + 1e-9);
    }
}

// The three board types, lossy, so that "!" rows take the full model (with dispersion on
// microstrip); a low er on microstrip reaches the synthesis' refusals.
void use_board(quib::ProgramState& state, unsigned choice) {
    quib::test::LineBoard board_values;
    board_values.type = static_cast<quib::BoardType>(choice % 3);
    board_values.er = (choice & 4u) != 0 ? 2.2 : 9.8;
    board_values.mt = (choice & 8u) != 0 ? 0.005 : 0.0;
    board_values.sr = 1.0;
    board_values.lt = 0.0005;
    quib::test::set_up_board(state, board_values);
}

}  // namespace

// The first byte picks the board (its low four bits) and the row letter; up to 20 more bytes
// are the description. A parse either fails pointing at the row, or leaves a four-port that
// evaluates to a finite, passive matrix at fd, 2·fd and 0 (and after a sweep value when swept).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static quib::fuzz::FuzzState fuzz;
    quib::ProgramState& state = fuzz.state;
    if (size == 0) {
        return 0;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const unsigned selector = static_cast<unsigned char>(bytes[0]);
    const unsigned letter = (selector >> 4) % quib::parts_row_count;
    use_board(state, selector & 15u);
    quib::PartEntry& row = quib::fuzz::fuzz_row(state, fuzz.mark, letter, bytes.substr(1));
    quib::parse_clines(state, row);
    if (state.error_flag) {
        require(state.current_field == &row);
        return 0;
    }
    require(row.ports == 4);
    const quib::PartModel& m = row.model;
    require(std::isfinite(m.width) && std::isfinite(m.pitch) && std::isfinite(m.length));
    require(m.line_length >= 0.0);
    const double fd = state.board.value(quib::BoardParam::fd);
    for (const double frequency : {fd, 2.0 * fd, 0.0}) {
        state.sweep.frequency = frequency;
        quib::eval_clines(state, row);
        require(!state.error_flag);
        require_passive_matrix(row);
    }
    if (state.sweep_parameter.active) {
        state.sweep.frequency = fd;
        quib::apply_sweep_value(state, 37.5);
        quib::eval_clines(state, row);
        require_passive_matrix(row);
    }
    return 0;
}
