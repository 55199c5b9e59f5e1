// Fuzz target: any device file fails at its row or gives usable data, without filling the arena.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/arena.h"
#include "core/model_constants.h"
#include "core/program_state.h"
#include "models/device_model.h"
#include "tests/models/line_board.h"
#include "tests/support/test_platform.h"

namespace {

// The arena a hostile file can fill, and no more: what the reader may hold besides the file's
// own text.
constexpr std::size_t arena_bytes = 2u << 20;
constexpr int sweep_points = 7;

void require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

void require_usable(const quib::SEntry* matrix, int ports) {
    int cells = 0;
    for (const quib::SEntry* cell = matrix; cell != nullptr; cell = cell->next, ++cells) {
        if (cell->value != nullptr) {
            require(std::isfinite(cell->value->re) && std::isfinite(cell->value->im));
            require(std::fabs(cell->value->re) <= quib::model_constant::infinity);
            require(std::fabs(cell->value->im) <= quib::model_constant::infinity);
        }
    }
    require(cells == ports * ports);
}

struct FuzzState {
    FuzzState() {
        quib::PlatformOptions options = quib::test::TestPlatform::small_options();
        options.arena_bytes = arena_bytes;
        platform = std::make_unique<quib::test::TestPlatform>(options);
        state = std::make_unique<quib::ProgramState>(platform->platform);
        quib::arena_init(*state);
        quib::test::set_up_board(*state, quib::test::LineBoard{});
        quib::arena_mark(state->arena, mark);
    }
    std::unique_ptr<quib::test::TestPlatform> platform;
    std::unique_ptr<quib::ProgramState> state;
    quib::ArenaMark mark;
};

}  // namespace

// The first byte picks the kind (lowest bit: i, else d) and the format (the next bits modulo
// 5: a template file, or an s1p to s4p file); the rest is the file. A parse either fails
// pointing at the row, or stores data sets of usable numbers that a sweep over their
// frequencies turns into usable part matrices or the out-of-range report; the arena is never
// exhausted.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzState fuzz;
    quib::ProgramState& state = *fuzz.state;
    if (size == 0) {
        return 0;
    }
    const unsigned selector = data[0];
    const bool indefinite = (selector & 1u) != 0;
    const int fixed_ports = static_cast<int>((selector >> 1) % 5);
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    quib::arena_release(state.arena, fuzz.mark);
    state.error_flag = false;
    state.messages.clear();
    state.current_field = nullptr;
    quib::PartEntry& row = quib::test::set_row(state, 0, indefinite ? "indef x" : "device x");
    row.ports = 0;
    // As parse_device starts a row's reading.
    row.device = quib::DeviceData{};
    quib::parse_device_text(state, row, indefinite, text, fixed_ports, 0.0);
    require(!quib::arena_nearly_full(state.arena));
    if (state.error_flag) {
        require(state.current_field == &row);
        // A line named in the refusal lies within the file.
        require(row.device.error_line >= 0 && static_cast<std::size_t>(row.device.error_line) <= text.size() + 1);
        return 0;
    }
    require(row.ports >= 1 && row.ports <= 9);
    require(row.device.sets != nullptr);
    double lowest = row.device.sets->frequency;
    double highest = lowest;
    for (const quib::DeviceDataSet* set = row.device.sets; set != nullptr; set = set->next) {
        require_usable(set->matrix, row.ports);
        // Without frequencies only the first set is used, and every set's frequency is 0; a
        // frequency may repeat but never falls.
        require(set == row.device.sets || !row.device.has_frequencies || set->frequency >= highest);
        highest = set->frequency;
    }
    // Every data frequency itself, where a repeated one meets a zero difference.
    for (const quib::DeviceDataSet* set = row.device.sets; set != nullptr; set = set->next) {
        state.error_flag = false;
        state.sweep.frequency = set->frequency;
        quib::eval_device(state, row);
        require(!state.error_flag);
        require_usable(row.part_matrix, row.ports);
    }
    // A little beyond the data at both ends, so that points out of range are met too.
    const double span = highest - lowest;
    state.sweep.start = lowest - 0.1 * span;
    state.sweep.step = 1.2 * span / (sweep_points - 1);
    state.sweep.last_index = sweep_points - 1;
    for (int k = 0; k < sweep_points; ++k) {
        state.error_flag = false;
        state.sweep.current_index = k;
        state.sweep.frequency = k * state.sweep.step + state.sweep.start;
        quib::eval_device(state, row);
        require(!quib::arena_nearly_full(state.arena));
        if (!state.error_flag) {
            require_usable(row.part_matrix, row.ports);
        }
    }
    return 0;
}
