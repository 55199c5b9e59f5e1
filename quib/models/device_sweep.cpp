// eval_device: a device row's matrix at each sweep point, interpolated from its data as the
// sweep reaches the point.
#include "core/arena.h"
#include "core/fatal.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "models/device_model.h"

namespace quib {
namespace {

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

// The data sets around a frequency: the first pair whose second frequency is at or above it.
// The walk goes on from `from`, the pair of an earlier frequency, when that pair lies wholly
// below this one (no pair before it can then serve), and from the first set otherwise.
const DeviceDataSet* lower_set(const DeviceData& data, const DeviceDataSet* from, double frequency) {
    const DeviceDataSet* a = from != nullptr && from->frequency < frequency ? from : data.sets;
    while (a->next != nullptr && a->next->frequency < frequency) {
        a = a->next;
    }
    return a;
}

// The matrix at the frequency, or nothing outside the data's frequencies. A single data set
// serves its own frequency only. A repeated frequency (the edge of two segments of a
// measurement) has two data sets: the first serves at it, the second above it.
SEntry* matrix_at(ProgramState& state, DeviceData& data, double f) {
    if (f < data.sets->frequency) {
        return nullptr;
    }
    const DeviceDataSet* a = lower_set(data, data.cursor, f);
    data.cursor = a;
    const DeviceDataSet* b = a->next;
    if (b == nullptr) {
        return f == a->frequency ? a->matrix : nullptr;
    }
    if (b->frequency == a->frequency) {
        return a->matrix;
    }
    const double t = (f - a->frequency) / (b->frequency - a->frequency);
    return interpolated_matrix(state, a->matrix, b->matrix, t);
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
    SEntry* matrix = matrix_at(state, data, state.sweep.frequency);
    if (matrix == nullptr) {
        clear_message(state);
        fail(state, {"Frequency out of", "   range given   ", "in device file"});
        return;
    }
    row.part_matrix = matrix;
}

}  // namespace quib
