// Fuzz target: any lumped, transformer or attenuator row fails at its row or is finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/program_state.h"
#include "core/sweep_registry.h"
#include "fuzz_row.h"
#include "models/description.h"
#include "models/lumped_elements.h"
#include "models/lumped_scan.h"
#include "models/transformer_attenuator.h"

namespace {

using quib::fuzz::require;

// A part matrix of four cells holding numbers; a passive part reflects and passes no more
// than it receives.
void require_finite_matrix(const quib::PartEntry& row, bool passive) {
    int cells = 0;
    double power = 0.0;
    for (const quib::SEntry* cell = row.part_matrix; cell != nullptr; cell = cell->next) {
        require(cell->value != nullptr);
        require(std::isfinite(cell->value->re) && std::isfinite(cell->value->im));
        if (cells < 2) {
            power += cell->value->re * cell->value->re + cell->value->im * cell->value->im;
        }
        ++cells;
    }
    require(cells == 4);
    require(!passive || power <= 1.0 + 1e-9);
}

using ParseFn = void (*)(quib::ProgramState&, quib::PartEntry&);
using EvalFn = void (*)(quib::ProgramState&, quib::PartEntry&);

// Whether the parsed row can give out more than it receives: a negative resistance or
// conductance, or a negative attenuation.
bool passive_row(const quib::PartEntry& row, char model) {
    return model == 'x' || row.model.z_even >= 0.0;
}

}  // namespace

// The first byte picks the model (lumped element, transformer or attenuator) and the row
// letter; up to 20 more bytes are the description. The lumped scanner either fails pointing at
// the row or leaves finite sums. A parse either fails pointing at the row or leaves a part that
// evaluates to finite numbers at 0, fd and 3·fd, and again after a sweep sets its value.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static quib::fuzz::FuzzState fuzz;
    quib::ProgramState& state = fuzz.state;
    if (size == 0) {
        return 0;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const unsigned selector = static_cast<unsigned char>(bytes[0]);
    const char model = "lxa"[selector % 3];
    const unsigned letter = (selector / 3) % quib::parts_row_count;
    quib::PartEntry& row = quib::fuzz::fuzz_row(state, fuzz.mark, letter, bytes.substr(1));
    if (model == 'l') {
        const quib::LumpedScan scan = quib::scan_lumped(state, row);
        require(state.error_flag ? state.current_field == &row
                                 : std::isfinite(scan.plain) && std::isfinite(scan.growing) &&
                                       std::isfinite(scan.falling) && scan.unit != '?');
        quib::fuzz::fuzz_row(state, fuzz.mark, letter, bytes.substr(1));
    }
    const ParseFn parse = model == 'l'   ? quib::parse_lumped
                          : model == 'x' ? quib::parse_transformer
                                         : quib::parse_attenuator;
    const EvalFn evaluate = model == 'l'   ? quib::eval_lumped
                            : model == 'x' ? quib::eval_transformer
                                           : quib::eval_attenuator;
    parse(state, row);
    if (state.error_flag) {
        require(state.current_field == &row);
        return 0;
    }
    require(row.ports == 2);
    require(row.model.length > 0.0);
    const double fd = state.board.value(quib::BoardParam::fd);
    const bool passive = passive_row(row, model);
    for (const double frequency : {0.0, fd, 3.0 * fd}) {
        state.sweep.frequency = frequency;
        evaluate(state, row);
        require(!state.error_flag);
        require_finite_matrix(row, passive);
    }
    if (!row.swept) {
        return 0;
    }
    require(state.sweep_parameter.owner == &row);
    state.sweep.frequency = fd;
    for (const double x : {0.0, 2.5, -3.0, 1e3}) {
        quib::apply_sweep_value(state, x);
        evaluate(state, row);
        require(!state.error_flag);
        require_finite_matrix(row, passive_row(row, model));
    }
    return 0;
}
