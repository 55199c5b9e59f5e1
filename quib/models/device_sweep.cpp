#include <cstdint>

#include "core/arena.h"
#include "core/fatal.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "models/device_model.h"

namespace quib {
namespace {

constexpr std::int64_t record_bytes(std::size_t size) {
    return static_cast<std::int64_t>((size + 7) / 8 * 8);
}

Complex value_of(const SEntry* cell) {
    return cell->value != nullptr ? *cell->value : Complex{};
}

// Sa + t·(Sb − Sa) entry by entry, into fresh cells; an entry zero in both stays an exact zero.
SEntry* interpolated_matrix(ProgramState& state, const SEntry* a, const SEntry* b, double t) {
    SEntry* head = nullptr;
    SEntry** tail = &head;
    for (; a != nullptr && b != nullptr; a = a->next, b = b->next) {
        SEntry* cell = arena_new<SEntry>(state);
        if (a->value != nullptr || b->value != nullptr) {
            const Complex va = value_of(a);
            const Complex vb = value_of(b);
            cell->value = arena_new<Complex>(state);
            *cell->value = Complex{va.re + t * (vb.re - va.re), va.im + t * (vb.im - va.im)};
        }
        *tail = cell;
        tail = &cell->next;
    }
    return head;
}

// The data sets around a frequency: the first pair whose second frequency is at or above it,
// walked on from `from` (the pair of an earlier, lower frequency) or from the first set.
const DeviceDataSet* lower_set(const DeviceData& data, const DeviceDataSet* from, double frequency) {
    const DeviceDataSet* a = from != nullptr && from->frequency <= frequency ? from : data.sets;
    while (a->next != nullptr && a->next->frequency < frequency) {
        a = a->next;
    }
    return a;
}

// The matrix at one frequency; outside the data's frequencies the point is marked as such. A
// single data set serves its own frequency only.
void interpolate_point(ProgramState& state, const DeviceData& data, const DeviceDataSet*& cursor, DevicePoint& point) {
    const double f = point.frequency;
    point.in_range = false;
    point.matrix = nullptr;
    if (f < data.sets->frequency) {
        return;
    }
    const DeviceDataSet* a = lower_set(data, cursor, f);
    cursor = a;
    const DeviceDataSet* b = a->next;
    if (b == nullptr) {
        if (f == a->frequency) {
            point.matrix = a->matrix;
            point.in_range = true;
        }
        return;
    }
    const double t = (f - a->frequency) / (b->frequency - a->frequency);
    point.matrix = interpolated_matrix(state, a->matrix, b->matrix, t);
    point.in_range = true;
}

// One prepared point for every point of the sweep (a single one at fd while a part quantity
// is swept), with the sweep's own frequencies.
bool prepare_points(ProgramState& state, PartEntry& row) {
    DeviceData& data = row.device;
    const SweepValues& sweep = state.sweep;
    const int count = state.sweep_mode ? 1 : sweep.last_index + 1;
    const std::int64_t cells = static_cast<std::int64_t>(row.ports) * row.ports;
    const std::int64_t point_bytes =
        record_bytes(sizeof(DevicePoint)) + cells * (record_bytes(sizeof(SEntry)) + record_bytes(sizeof(Complex)));
    if (!arena_has_room(state.arena, count * point_bytes)) {
        clear_message(state);
        fail(state, {" Circuit is too  ", " large for Quib  ", "   to analyze    "});
        return false;
    }
    data.prepared = nullptr;
    DevicePoint** tail = &data.prepared;
    const DeviceDataSet* cursor = nullptr;
    for (int k = 0; k < count; ++k) {
        DevicePoint* point = arena_new<DevicePoint>(state);
        point->frequency = state.sweep_mode ? sweep.frequency : k * sweep.step + sweep.start;
        interpolate_point(state, data, cursor, *point);
        *tail = point;
        tail = &point->next;
    }
    data.selected = data.prepared;
    data.selected_index = 0;
    return true;
}

// The prepared point of sweep point `index`, walked on from the one selected last.
const DevicePoint& select_point(ProgramState& state, DeviceData& data, int index) {
    if (index < data.selected_index || data.selected == nullptr) {
        data.selected = data.prepared;
        data.selected_index = 0;
    }
    while (data.selected != nullptr && data.selected_index < index) {
        data.selected = data.selected->next;
        ++data.selected_index;
    }
    if (data.selected == nullptr) {
        clear_message(state);
        fatal_error(state, "s out of range");
    }
    return *data.selected;
}

}  // namespace

void eval_device(ProgramState& state, PartEntry& row) {
    DeviceData& data = row.device;
    if (data.sets == nullptr) {
        clear_message(state);
        fatal_error(state, "s out of range");
    }
    if (!data.has_frequencies) {
        row.part_matrix = data.sets->matrix;
        return;
    }
    const int k = state.sweep.current_index;
    if (k == 0 && !prepare_points(state, row)) {
        return;
    }
    DevicePoint point = select_point(state, data, state.sweep_mode ? 0 : k);
    // The last point of an ordinary grid lies exactly at fu, which k·step from the start may
    // miss by a rounding.
    if (point.frequency != state.sweep.frequency) {
        point.frequency = state.sweep.frequency;
        const DeviceDataSet* cursor = nullptr;
        interpolate_point(state, data, cursor, point);
    }
    if (!point.in_range) {
        clear_message(state);
        fail(state, {"Frequency out of", "   range given   ", "in device file"});
        return;
    }
    row.part_matrix = point.matrix;
}

}  // namespace quib
