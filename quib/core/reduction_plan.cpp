// The joins' arithmetic, written down as a plan at a sweep's first point and replayed after.
#include "core/reduction_plan.h"

#include <bit>

#include "core/fatal.h"
#include "core/matrix_cells.h"
#include "core/program_state.h"

namespace quib {
namespace {

// While a circuit is reduced, each arithmetic call computes its value at once and, given a plan,
// appends a step naming numbered slots; replay_plan later refills the input slots and runs those
// steps in order. Cells are tied to slots by the address of their value, through cell_slots_, so
// take_inputs has to run before the joins and take_outputs after the last one. plan_circuit_of
// flattens the prepared circuit into integers, by which a caller can tell whether a kept plan
// still fits.
bool connector(const Connection& con) {
    return con.port_number >= 1 && con.port_number <= 4;
}

// The element of a part's list at a position from 0: a null or missing cell is exactly 0.
void copy_elements(const PlanPart& part, Complex* elements) {
    const SEntry* cell = part.row->part_matrix;
    for (std::int32_t n = 0; n < part.count; ++n) {
        elements[n] = factor_of(cell);
        // Once the list ends the cursor stays null, so the remaining elements are still
        // overwritten and none keeps its value from an earlier point.
        if (cell != nullptr) {
            cell = cell->next;
        }
    }
}

// A terminal's place in its net's list, from 0.
std::int64_t position_in_net(const Connection& con) {
    std::int64_t position = 0;
    // Terminals are told apart by address; one that is not in its net's list would yield the
    // list's length.
    for (const Connection* at = con.net->connections; at != nullptr && at != &con; at = at->next) {
        ++position;
    }
    return position;
}

// Comparing bit patterns instead of doubles tells 0.0 from -0.0 and lets a NaN match itself, so
// equal shapes mean identical constants.
std::int64_t bits_of(double value) {
    return std::bit_cast<std::int64_t>(value);
}

}  // namespace

PlanCircuit plan_circuit_of(const ProgramState& state) {
    PlanCircuit circuit;
    circuit.arena_used = state.arena.used;
    circuit.arena_top = state.arena.top;
    std::vector<std::int64_t>& shape = circuit.shape;
    for (int port = 0; port < 5; ++port) {
        shape.push_back(state.needed_as_row[port]);
        shape.push_back(state.needed_as_column[port]);
    }
    // Nets are numbered from 0 in list order, so mates can be compared between circuits whose
    // records lie at different addresses.
    std::unordered_map<const Net*, std::int64_t> net_numbers;
    for (const Net* net = state.circuit_nets; net != nullptr; net = net->next) {
        net_numbers.emplace(net, static_cast<std::int64_t>(net_numbers.size()));
    }
    for (const Net* net = state.circuit_nets; net != nullptr; net = net->next) {
        const bool by_part = filled_by_part(*net);
        shape.push_back(by_part ? net->part - state.parts.data() : -1);
        shape.push_back(by_part ? net->part->ports : 0);
        shape.push_back(net->connection_count);
        for (const Connection* owner = net->connections; owner != nullptr; owner = owner->next) {
            shape.push_back(owner->port_number);
            shape.push_back(owner->part_port);
            shape.push_back(owner->leaving_only);
            shape.push_back(owner->incident_only);
            // A mate is written as its net's number and its place there: the third terminal of the
            // second net gives 1, 2. No mate, or one whose net is off the list, gives -1, -1.
            const auto mate = owner->mate != nullptr ? net_numbers.find(owner->mate->net) : net_numbers.end();
            shape.push_back(mate != net_numbers.end() ? mate->second : -1);
            shape.push_back(mate != net_numbers.end() ? position_in_net(*owner->mate) : -1);
            // The row's cell count goes ahead of its cells, so rows of different lengths cannot
            // read alike. It is kept as an index because push_back may move the vector. A null
            // cell followed by a constant one gives 2, 0, 1, re, im.
            const std::size_t length_at = shape.size();
            shape.push_back(0);
            for (const SEntry* cell = owner->matrix_row; cell != nullptr; cell = cell->next) {
                ++shape[length_at];
                shape.push_back(cell->value != nullptr);
                // Values of part-filled nets are left out: they may differ between sweeps, and the
                // replay reads them anew.
                if (cell->value != nullptr && !by_part) {
                    shape.push_back(bits_of(cell->value->re));
                    shape.push_back(bits_of(cell->value->im));
                }
            }
        }
    }
    return circuit;
}

JoinArithmetic::JoinArithmetic(ReductionPlan& plan) : plan_(&plan) {
    plan = ReductionPlan{};
    // With slot 0 taken here, new_slot counts from 1, and a default Term already names the zero.
    plan.slots.push_back(Complex{});
}

void JoinArithmetic::take_inputs(ProgramState& state) {
    state_ = &state;
    if (plan_ == nullptr) {
        return;
    }
    for (const Net* net = state.circuit_nets; net != nullptr; net = net->next) {
        const PartEntry* part = filled_by_part(*net) ? net->part : nullptr;
        // This pointer into plan_->parts holds for the whole net, since only elements_of grows
        // that vector and it is not called again before the next net.
        const PlanPart* elements = part != nullptr ? &elements_of(*part) : nullptr;
        for (const Connection* owner = net->connections; owner != nullptr; owner = owner->next) {
            const SEntry* cell = owner->matrix_row;
            for (const Connection* at = net->connections; at != nullptr && cell != nullptr;
                 at = at->next, cell = cell->next) {
                if (cell->value == nullptr) {
                    continue;
                }
                const std::int32_t slot = new_slot(*cell->value);
                cell_slots_[cell->value] = slot;
                // Later steps may accumulate into this slot, so the starting value is kept apart
                // to be restored at each replay.
                if (part == nullptr) {
                    plan_->constants.emplace_back(slot, *cell->value);
                } else {
                    // Elements run row by row: in a 2-port part, owner port 2 and at port 1 give
                    // (2 - 1)·2 + 1 - 1 = 2, the third element.
                    const int element = (owner->part_port - 1) * part->ports + at->part_port - 1;
                    if (owner->part_port < 1 || at->part_port < 1 || element >= elements->count) {
                        fatal_error(state, "take_inputs");
                    }
                    plan_->part_inputs.emplace_back(slot, elements->first + element);
                }
            }
        }
    }
}

void JoinArithmetic::take_outputs(LayoutState& state) {
    if (plan_ == nullptr) {
        return;
    }
    for (const Net* net = state.circuit_nets; net != nullptr; net = net->next) {
        for (const Connection* owner = net->connections; owner != nullptr; owner = owner->next) {
            if (!connector(*owner)) {
                continue;
            }
            const SEntry* cell = owner->matrix_row;
            for (const Connection* at = net->connections; at != nullptr && cell != nullptr;
                 at = at->next, cell = cell->next) {
                // A null cell gets no output, and its entry keeps the initial value replay_plan
                // gives it.
                if (connector(*at) && cell->value != nullptr) {
                    plan_->outputs.push_back({slot_of(cell->value), at->port_number, owner->port_number});
                }
            }
        }
    }
}

Term JoinArithmetic::of_cell(const SEntry* cell) {
    if (cell == nullptr || cell->value == nullptr) {
        return Term{};
    }
    // Without a plan cell_slots_ is empty and slot_of would end in fatal_error, so the lookup is
    // skipped.
    return Term{*cell->value, plan_ != nullptr ? slot_of(cell->value) : 0};
}

Term JoinArithmetic::product(const Term& a, const Term& b) {
    Complex value;
    c_multiply(value, a.value, b.value);
    return result(PlanOperation::multiply, value, a.slot, b.slot);
}

Term JoinArithmetic::one_minus(const Term& a) {
    Complex value;
    c_one_minus(value, a.value);
    return result(PlanOperation::one_minus, value, a.slot, 0);
}

Term JoinArithmetic::reciprocal(const Term& a) {
    Complex value;
    c_reciprocal(value, a.value);
    return result(PlanOperation::reciprocal, value, a.slot, 0);
}

// The step accumulates into out's own slot. With a plan, out must therefore come from an operation
// that gave it one; a default Term would direct the write at slot 0.
void JoinArithmetic::multiply_add(Term& out, const Term& a, const Term& b) {
    c_multiply_add(out.value, a.value, b.value);
    step(PlanOperation::multiply_add, out.slot, a.slot, b.slot);
}

void JoinArithmetic::multiply_subtract(Term& out, const Term& a, const Term& b) {
    c_multiply_subtract(out.value, a.value, b.value);
    step(PlanOperation::multiply_subtract, out.slot, a.slot, b.slot);
}

void JoinArithmetic::add_product(SEntry& target, const SEntry& source, const Term& factor) {
    c_multiply_add(*target.value, *source.value, factor.value);
    if (plan_ != nullptr) {
        step(PlanOperation::multiply_add, slot_of(target.value), slot_of(source.value), factor.slot);
    }
}

void JoinArithmetic::set_product(SEntry& target, const SEntry& source, const Term& factor) {
    c_multiply(*target.value, *source.value, factor.value);
    if (plan_ != nullptr) {
        const std::int32_t slot = new_slot(*target.value);
        // Assignment replaces any slot already known for this address, so later lookups find the
        // new value. The source must be another cell, as its slot is looked up only after this.
        cell_slots_[target.value] = slot;
        step(PlanOperation::multiply, slot, slot_of(source.value), factor.slot);
    }
}

const PlanPart& JoinArithmetic::elements_of(const PartEntry& part) {
    // A part that fills several nets is entered once, and they share its elements.
    for (const PlanPart& known : plan_->parts) {
        if (known.row == &part) {
            return known;
        }
    }
    // Blocks lie end to end: a 2-port part met first takes elements 0 to 3, and a 3-port part
    // after it starts at 4 with 9.
    const auto first = static_cast<std::int32_t>(plan_->elements.size());
    const std::int32_t count = static_cast<std::int32_t>(part.ports) * part.ports;
    plan_->elements.resize(plan_->elements.size() + static_cast<std::size_t>(count));
    return plan_->parts.emplace_back(PlanPart{&part, first, count});
}

Term JoinArithmetic::result(PlanOperation operation, const Complex& value, std::int32_t a, std::int32_t b) {
    Term out{value};
    if (plan_ != nullptr) {
        out.slot = new_slot(value);
        step(operation, out.slot, a, b);
    }
    return out;
}

std::int32_t JoinArithmetic::new_slot(const Complex& value) {
    plan_->slots.push_back(value);
    return static_cast<std::int32_t>(plan_->slots.size() - 1);
}

std::int32_t JoinArithmetic::slot_of(const Complex* value) const {
    const auto found = cell_slots_.find(value);
    if (found == cell_slots_.end()) {
        fatal_error(*state_, "slot_of");
    }
    return found->second;
}

void JoinArithmetic::step(PlanOperation operation, std::int32_t out, std::int32_t a, std::int32_t b) {
    if (plan_ != nullptr) {
        plan_->steps.push_back(PlanStep{operation, out, a, b});
    }
}

ConnectorValues replay_plan(ReductionPlan& plan) {
    Complex* const slots = plan.slots.data();
    Complex* const elements = plan.elements.data();
    for (const PlanPart& part : plan.parts) {
        copy_elements(part, elements + part.first);
    }
    // Inputs and constants are reloaded before any step, because multiply_add and
    // multiply_subtract build on what a slot holds and would otherwise continue from the previous
    // replay's sums.
    for (const auto& [slot, element] : plan.part_inputs) {
        slots[slot] = elements[element];
    }
    for (const auto& [slot, value] : plan.constants) {
        slots[slot] = value;
    }
    for (const PlanStep& step : plan.steps) {
        Complex& out = slots[step.out];
        const Complex& a = slots[step.a];
        // One-operand steps were recorded with b as 0, so this reference is valid though unused by
        // them.
        const Complex& b = slots[step.b];
        if (step.operation == PlanOperation::multiply) {
            c_multiply(out, a, b);
        } else if (step.operation == PlanOperation::multiply_add) {
            c_multiply_add(out, a, b);
        } else if (step.operation == PlanOperation::reciprocal) {
            c_reciprocal(out, a);
        } else if (step.operation == PlanOperation::one_minus) {
            // The one operation left for the last branch is multiply_subtract.
            c_one_minus(out, a);
        } else {
            c_multiply_subtract(out, a, b);
        }
    }
    ConnectorValues values{};
    // Should two outputs name the same pair, the later one wins, as in connector_values.
    for (const ReductionPlan::Output& output : plan.outputs) {
        values[static_cast<std::size_t>(output.leaving)][static_cast<std::size_t>(output.incident)] =
            slots[output.slot];
    }
    return values;
}

}  // namespace quib
