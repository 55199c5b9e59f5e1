#include "models/two_port_matrix.h"

#include <array>

#include "core/arena.h"
#include "core/program_state.h"
#include "core/records.h"

namespace quib {

void set_two_port_matrix(ProgramState& state, PartEntry& row, const Complex& s11, const Complex& s21,
                         const Complex& s12, const Complex& s22) {
    const std::array<const Complex*, 4> values{&s11, &s21, &s12, &s22};
    SEntry* head = nullptr;
    SEntry* tail = nullptr;
    for (const Complex* value : values) {
        SEntry* cell = arena_new<SEntry>(state);
        cell->value = arena_new<Complex>(state);
        *cell->value = *value;
        (tail == nullptr ? head : tail->next) = cell;
        tail = cell;
    }
    row.part_matrix = head;
}

}  // namespace quib
