// `run_sweep`: the sweep over the points, the halt key, the arena checks, the stored results.
#include "core/sweep.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>

#include "core/arena.h"
#include "core/halt_key.h"
#include "core/network.h"
#include "core/plot_field_index.h"
#include "core/program_state.h"
#include "core/reduction_plan.h"
#include "core/sweep_registry.h"

namespace quib {
namespace {

constexpr std::string_view halt_prompt = " Press h to halt ";
constexpr int halt_prompt_key_offset = 7;
constexpr int prompt_colour = 7;
constexpr int key_colour = 15;

ConnectorValues connector_values(const LayoutState& state) {
    ConnectorValues values{};
    for (const Net* net = state.circuit_nets; net != nullptr; net = net->next) {
        for (const Connection* owner = net->connections; owner != nullptr; owner = owner->next) {
            if (owner->port_number < 1 || owner->port_number > 4) {
                continue;
            }
            const SEntry* cell = owner->matrix_row;
            for (const Connection* at = net->connections; at != nullptr && cell != nullptr;
                 at = at->next, cell = cell->next) {
                if (at->port_number >= 1 && at->port_number <= 4 && cell->value != nullptr) {
                    values[at->port_number][owner->port_number] = *cell->value;
                }
            }
        }
    }
    return values;
}

// The point at fd exists only where the grid meets fd: with one point, only when it starts
// there (there is no step to divide by).
bool at_design_frequency(const ProgramState& state, int k) {
    const SweepValues& sweep = state.sweep;
    const double fd = state.board.value(BoardParam::fd);
    if (sweep.last_index == 0) {
        return sweep.start == fd;
    }
    return static_cast<double>(k) == std::round((fd - sweep.start) / sweep.step);
}

void show_halt_prompt(ProgramState& state) {
    const MessageArea& area = state.message_area;
    const int column = centred_column(area, static_cast<int>(halt_prompt.size()));
    const int row = area.top + 1;
    call_hook(state.hooks.write_text, state, column, row, prompt_colour, halt_prompt);
    call_hook(state.hooks.write_text, state, column + halt_prompt_key_offset, row, key_colour,
              halt_prompt.substr(halt_prompt_key_offset, 1));
}

// A waiting key: h or H halts the sweep; any other key only beeps.
bool halt_requested(ProgramState& state) {
    if (!halt_key_pressed(state)) {
        return false;
    }
    state.analysis_valid = false;
    clear_message(state);
    show_lines(state, {"", "      HALT       "});
    return true;
}

// An allocation past the arena's top ends the program, so each step that grows matrices is
// started only when its cells and their values fit, with the reserve left over. A block may
// be pushed to the next segment, wasting less than one cell per segment.
std::int64_t rounded_record_bytes(std::size_t size) {
    return static_cast<std::int64_t>((size + 7) / 8 * 8);
}

bool room_for_cells(const Arena& arena, std::int64_t cells) {
    const std::int64_t cell_bytes = rounded_record_bytes(sizeof(SEntry)) + rounded_record_bytes(sizeof(Complex));
    const std::int64_t bytes = cells * cell_bytes;
    const std::int64_t padding = (bytes / arena_segment_bytes + 1) * cell_bytes;
    return arena_free(arena) >= bytes + padding + arena_reserve_bytes;
}

// The pre-pass gives every net at most one cell per pair of its terminals, a lone terminal one.
std::int64_t cells_of_prepared_circuit(const LayoutState& state) {
    std::int64_t cells = 0;
    for (const Net* net = state.circuit_nets; net != nullptr; net = net->next) {
        const std::int64_t n = net->connection_count;
        cells += n > 1 ? n * n : 1;
    }
    return cells;
}

// Every placed part builds its n-by-n matrix at each point.
std::int64_t cells_of_part_matrices(const PartsState& state) {
    std::int64_t cells = 0;
    for (const PartEntry& row : state.parts) {
        if (row.placements > 0) {
            cells += static_cast<std::int64_t>(row.ports) * row.ports;
        }
    }
    return cells;
}

// Joining nets of na and nb terminals adds 2·(na − 1)·(nb − 1) cells; two terminals of one net
// are joined in place.
std::int64_t cells_of_join(const JoinState& join) {
    if (join.a == join.b) {
        return 0;
    }
    return 2 * static_cast<std::int64_t>(join.a->connection_count - 1) * (join.b->connection_count - 1);
}

// False when the arena ran out before the circuit was reduced.
bool reduce(ProgramState& state, JoinArithmetic& arithmetic) {
    while (choose_join(state)) {
        if (!room_for_cells(state.arena, cells_of_join(state.join))) {
            return false;
        }
        if (state.join.a == state.join.b) {
            join_within(state, arithmetic);
        } else {
            join_nets(state, arithmetic);
        }
    }
    return !arena_nearly_full(state.arena);
}

void set_point_frequency(ProgramState& state, int k) {
    SweepValues& sweep = state.sweep;
    const double value = k * sweep.step + sweep.start;
    sweep.current_index = k;
    if (state.sweep_mode) {
        sweep.frequency = state.board.value(BoardParam::fd);
        apply_sweep_value(state, value);
        return;
    }
    sweep.frequency = value;
}

// How the points loop ended.
enum class SweepEnd { completed, failed, halted, too_large, not_finite };

// Board values far outside what a line can be (a zd of 1e-160 Ω, a metal thicker than any
// board) overflow the models; such a point is no result.
bool all_finite(const ConnectorValues& values) {
    for (const auto& row : values) {
        for (const Complex& value : row) {
            if (!std::isfinite(value.re) || !std::isfinite(value.im)) {
                return false;
            }
        }
    }
    return true;
}

// How one point ended before its results are stored.
enum class PointEnd { reduced, failed, too_large };

// The parts evaluated at the current point; an arena that cannot hold their matrices, or is
// nearly exhausted after them, ends the sweep as too large.
PointEnd evaluate_point_parts(ProgramState& state) {
    if (!room_for_cells(state.arena, cells_of_part_matrices(state))) {
        return PointEnd::too_large;
    }
    state.reparse_mode = false;
    evaluate_parts(state);
    if (arena_nearly_full(state.arena)) {
        return PointEnd::too_large;
    }
    if (state.error_flag) {
        state.analysis_valid = false;
        return PointEnd::failed;
    }
    return PointEnd::reduced;
}

// The prepared circuit reduced at the first point, with its parts evaluated, writing the plan
// that the later points replay.
PointEnd reduce_first_point(ProgramState& state, ReductionPlan& plan, ConnectorValues& values) {
    copy_part_matrices(state);
    JoinArithmetic arithmetic(plan);
    arithmetic.take_inputs(state);
    // A reduction cut short by exhaustion leaves no result worth storing.
    if (!reduce(state, arithmetic)) {
        return PointEnd::too_large;
    }
    arithmetic.take_outputs(state);
    values = connector_values(state);
    return PointEnd::reduced;
}

// The first point replays the kept plan when the caller gave its word that only values
// changed and the prepared circuit is found to be the one the plan was written over; else it
// reduces the circuit, and keeps the plan it writes when asked (plan is then the kept one).
PointEnd first_point(ProgramState& state, ReductionPlan& plan, bool topology_unchanged, ConnectorValues& values) {
    const PointEnd parts = evaluate_point_parts(state);
    if (parts != PointEnd::reduced) {
        return parts;
    }
    KeptPlan& kept = state.kept_plan;
    if (!kept.keep) {
        return reduce_first_point(state, plan, values);
    }
    PlanCircuit circuit = plan_circuit_of(state);
    if (topology_unchanged && kept.written && circuit == kept.circuit) {
        ++kept.reused;
        values = replay_plan(plan);
        return PointEnd::reduced;
    }
    kept.written = false;
    const PointEnd end = reduce_first_point(state, plan, values);
    if (end == PointEnd::reduced) {
        kept.circuit = std::move(circuit);
        kept.written = true;
    }
    return end;
}

PointEnd replay_point(ProgramState& state, ReductionPlan& plan, ConnectorValues& values) {
    const PointEnd parts = evaluate_point_parts(state);
    if (parts == PointEnd::reduced) {
        values = replay_plan(plan);
    }
    return parts;
}

// Every point over the prepared circuit, which starts at `circuit_start` and ends at m1.
SweepEnd sweep_points(ProgramState& state, bool draw, const ArenaMark& circuit_start, const ArenaMark& m1,
                      bool ordinary_grid, bool topology_unchanged) {
    Arena& arena = state.arena;
    ArenaMark b1;
    ArenaMark m2;
    ReductionPlan own_plan;
    ReductionPlan& plan = state.kept_plan.keep ? state.kept_plan.plan : own_plan;
    const int last = state.sweep.last_index;
    for (int k = 0; k <= last; ++k) {
        set_point_frequency(state, k);
        // Rounding must not move the end of the ordinary grid off fu.
        if (ordinary_grid && !state.sweep_mode && k == last && last > 0) {
            state.sweep.frequency = state.plot.fu;
        }
        ConnectorValues values{};
        PointEnd point = PointEnd::reduced;
        if (k == 0) {
            // The prepared circuit is kept, as the arena's room for it was always reckoned.
            arena_save_or_restore(arena, circuit_start, m1, b1);
            if (b1.empty()) {
                return SweepEnd::too_large;
            }
            point = first_point(state, plan, topology_unchanged, values);
        } else {
            point = replay_point(state, plan, values);
        }
        if (point == PointEnd::too_large) {
            return SweepEnd::too_large;
        }
        if (point == PointEnd::failed) {
            return SweepEnd::failed;
        }
        if (!all_finite(values)) {
            return SweepEnd::not_finite;
        }
        if (state.sweep_mode) {
            state.sweep.frequency = k * state.sweep.step + state.sweep.start;
        }
        extract_results(state, values, draw);
        if (k == 0) {
            arena_mark(arena, m2);
        } else {
            arena_release(arena, m2);
        }
        if (halt_requested(state)) {
            return SweepEnd::halted;
        }
    }
    return SweepEnd::completed;
}

}  // namespace

void extract_results(ProgramState& state, const ConnectorValues& values, bool draw) {
    const int k = state.sweep.current_index;
    for (int q = 0; q < s_field_count; ++q) {
        if (!state.plot_fields[first_s_field + q].enabled) {
            continue;
        }
        FieldCursors& cursors = state.results.cursors[q];
        if (k == 0) {
            cursors.first = state.results.head(q);
            cursors.current = cursors.first;
            cursors.at_fd = nullptr;
        } else if (cursors.current != nullptr) {
            cursors.current = cursors.current->next;
        }
        SweepPoint* point = cursors.current;
        if (point == nullptr) {
            continue;
        }
        cursors.last_computed = point;
        if (at_design_frequency(state, k)) {
            cursors.at_fd = point;
        }
        point->valid = false;
        const Complex& value = values[state.plot.first_subscript[q]][state.plot.second_subscript[q]];
        point->re = value.re;
        point->im = value.im;
        point->valid = true;
        if (draw && !state.error_flag && state.hooks.draw_point) {
            state.hooks.draw_point(state, q, *point);
        }
    }
    if (state.hooks.point_reduced) {
        state.hooks.point_reduced(state, values);
    }
}

void run_sweep(ProgramState& state, bool time_domain, PointCount points, bool draw) {
    const bool topology_unchanged = std::exchange(state.kept_plan.topology_unchanged, false);
    state.analysis_valid = false;
    if (state.circuit_nets == nullptr) {
        state.error_flag = true;
        clear_message(state);
        show_lines(state, {"No circuit", "to analyze"});
        return;
    }
    setup_sweep(state, time_domain, points);
    if (state.error_flag) {
        show_message(state);
        return;
    }
    state.analysis_valid = true;
    show_halt_prompt(state);

    Arena& arena = state.arena;
    Net* const cursor_net = state.cursor.net;
    Net* const circuit_head = state.circuit_nets;
    // The swept part's fields are rewritten at every point; the parsed ones come back after.
    PartEntry* const swept_owner = state.sweep_mode ? state.sweep_parameter.owner : nullptr;
    const PartModel swept_model = swept_owner != nullptr ? swept_owner->model : PartModel{};
    // Without a circuit mark the whole arena below the sweep is saved, which holds the circuit.
    const ArenaMark circuit_start = state.circuit_mark.empty() ? ArenaMark{arena.top, 0} : state.circuit_mark;
    ArenaMark m0;
    arena_mark(arena, m0);
    ArenaMark b0;
    arena_save_or_restore(arena, circuit_start, m0, b0);

    SweepEnd end = SweepEnd::too_large;
    if (!b0.empty() && room_for_cells(arena, cells_of_prepared_circuit(state))) {
        prepare_circuit(state);
        ArenaMark m1;
        arena_mark(arena, m1);
        end = sweep_points(state, draw, circuit_start, m1, !time_domain, topology_unchanged);
    }
    if (end == SweepEnd::too_large) {
        state.analysis_valid = false;
        state.error_flag = true;
        clear_message(state);
        show_lines(state, {" Circuit is too  ", " large for Quib  ", "   to analyze    "});
    } else if (end == SweepEnd::not_finite) {
        state.analysis_valid = false;
        state.error_flag = true;
        clear_message(state);
        show_lines(state, {"Result not finite", "check board values"});
    }

    if (!b0.empty()) {
        arena_save_or_restore(arena, circuit_start, m0, b0);
    }
    arena_release(arena, m0);
    state.cursor.net = cursor_net;
    state.circuit_nets = circuit_head;
    if (swept_owner != nullptr) {
        swept_owner->model = swept_model;
    }
}

}  // namespace quib
