// `evaluate_parts`: each parts row parsed or evaluated through the part-kind table.
#include <string>

#include "core/arena.h"
#include "core/network.h"
#include "core/part_kinds.h"
#include "core/program_state.h"
#include "core/sweep_registry.h"

namespace quib {
namespace {

bool is_device_kind(char kind) {
    return kind == 'd' || kind == 'i';
}

// Device files are read again into a fresh stretch above the device mark; the circuit lay
// above the old data, so it is gone and must be rebuilt, and every device row is read anew.
void drop_device_data_for_changed_rows(ProgramState& state) {
    bool dropped = false;
    for (PartEntry& row : state.parts) {
        release_sweep_of(state, row);
        if (!row.changed || !is_device_kind(part_kind(row))) {
            continue;
        }
        arena_restart_region(state.arena, state.device_mark);
        state.circuit_mark = ArenaMark{};
        state.circuit_pending = true;
        dropped = true;
    }
    if (!dropped) {
        return;
    }
    for (PartEntry& row : state.parts) {
        if (is_device_kind(part_kind(row))) {
            row.changed = true;
        }
    }
}

// Parses (re-read mode) or evaluates one row through the table of part models.
void handle_row(ProgramState& state, PartEntry& row, bool reread) {
    row.evaluated = true;
    if (reread) {
        row.kind = part_kind(row);
        row.swept = false;
    }
    if (row.kind == ' ') {
        row.evaluated = false;
        return;
    }
    const PartKind* model = state.part_kinds.find(row.kind);
    const auto operation = model == nullptr ? nullptr : reread ? model->parse : model->evaluate;
    if (operation == nullptr) {
        row.evaluated = false;
        fail_lines(state, 1, {std::string{row.kind} + " is an", "unknown part"});
        return;
    }
    operation(state, row);
}

}  // namespace

void evaluate_parts(ProgramState& state) {
    const bool reread = state.reparse_mode;
    if (reread) {
        drop_device_data_for_changed_rows(state);
    }
    state.error_flag = false;
    for (PartEntry& row : state.parts) {
        if (row.changed && (row.placements > 0 || row.stepped)) {
            state.circuit_pending = true;
        }
        const bool handled = reread ? row.changed : row.placements > 0;
        if (!handled) {
            continue;
        }
        handle_row(state, row, reread);
        if (!state.error_flag) {
            row.changed = false;
            continue;
        }
        if (state.current_window == window_parts) {
            state.current_field = &row;
        }
        break;
    }
    if (state.error_flag) {
        show_message(state);
    }
}

}  // namespace quib
