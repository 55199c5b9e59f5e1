// The reduction plan: the first point's steps over numbered slots, replayed bit for bit.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/complex.h"
#include "core/records.h"
#include "core/sweep.h"

namespace quib {

struct ProgramState;
struct LayoutState;

// Which cells are null, and so every arithmetic step of the reduction, follows from the
// topology and the trimmed connectors alone, never from the values: a part's null element is
// copied into its net as an exact zero. So the first point of a sweep reduces the circuit and
// writes each step down over numbered slots, and every later point replays the steps on one
// flat array, with the same operations on the same operands in the same order: the same bits.

enum class PlanOperation : std::uint8_t { multiply, multiply_add, multiply_subtract, reciprocal, one_minus };

struct PlanStep {
    PlanOperation operation = PlanOperation::multiply;
    std::int32_t out = 0;
    std::int32_t a = 0;
    std::int32_t b = 0;
};

// A placed row whose matrix feeds the plan; its elements are copied to `first` onwards.
struct PlanPart {
    const PartEntry* row = nullptr;
    std::int32_t first = 0;
    std::int32_t count = 0;  // ports², the elements a cell can name
};

struct ReductionPlan {
    std::vector<Complex> slots;  // slot 0 is the exact zero of a null cell and is never written
    std::vector<std::pair<std::int32_t, Complex>> constants;  // cells no part fills: as prepared
    std::vector<PlanPart> parts;
    std::vector<Complex> elements;                                   // the parts' elements at the current point
    std::vector<std::pair<std::int32_t, std::int32_t>> part_inputs;  // slot ← element
    std::vector<PlanStep> steps;
    // What connector_values reads, in its order: S(leaving, incident) ← slot.
    struct Output {
        std::int32_t slot = 0;
        std::int16_t leaving = 0;
        std::int16_t incident = 0;
    };
    std::vector<Output> outputs;
};

// Everything the reduction at a first point reads besides the values of the part matrices:
// the prepared circuit's shape (each net's part row and its ports; each terminal's connector,
// part port and mate; which cells are null; the values of the cells no part fills), the
// connectors needed each way, and the arena's level, on which the reduction's room checks
// depend. Over equal ones the reduction takes the same steps over the same slots, so the plan
// written over one serves the other.
struct PlanCircuit {
    std::vector<std::int64_t> shape;
    std::int64_t arena_used = 0;
    std::int64_t arena_top = 0;
    bool operator==(const PlanCircuit&) const = default;
};

// The circuit as prepared, with the parts evaluated at the first point, before its reduction.
PlanCircuit plan_circuit_of(const ProgramState& state);

// A sweep's first-point plan kept for the next sweep, for a caller that changes nothing but
// values between its sweeps (the optimiser between candidates). Nobody else sets keep, so every
// other sweep reduces its first point itself.
struct KeptPlan {
    bool keep = false;  // each sweep leaves its first point's plan here
    // The caller's word, for the next sweep alone, that only values changed since the kept
    // plan was written; that sweep clears it, and still compares the circuit before replaying.
    bool topology_unchanged = false;
    bool written = false;     // plan and circuit hold the plan of the last sweep's first point
    std::int64_t reused = 0;  // sweeps whose first point replayed the kept plan
    PlanCircuit circuit;
    ReductionPlan plan;
};

// A value taking part in a join, with the slot that holds it when a plan is being written.
struct Term {
    Complex value;
    std::int32_t slot = 0;
};

// The arithmetic of the joins. With a plan it also writes each step into it; the cells of the
// circuit get their slots from take_inputs (the filled matrices) and from set_product.
class JoinArithmetic {
public:
    JoinArithmetic() = default;
    explicit JoinArithmetic(ReductionPlan& plan);

    // Numbers every cell of the filled circuit and notes where its value comes from.
    void take_inputs(ProgramState& state);
    // Notes the cells connector_values will read from the reduced circuit.
    void take_outputs(LayoutState& state);

    // A removed cell as a factor; a null cell is exactly 0.
    Term of_cell(const SEntry* cell);
    Term product(const Term& a, const Term& b);
    Term one_minus(const Term& a);
    Term reciprocal(const Term& a);
    void multiply_add(Term& out, const Term& a, const Term& b);
    void multiply_subtract(Term& out, const Term& a, const Term& b);
    // target += source·factor, on two cells with values.
    void add_product(SEntry& target, const SEntry& source, const Term& factor);
    // target = source·factor, target a new cell with a value.
    void set_product(SEntry& target, const SEntry& source, const Term& factor);

private:
    // The row's place among the plan's elements, given one the first time it is met.
    const PlanPart& elements_of(const PartEntry& part);
    // A new value in a slot of its own, the step that made it written down.
    Term result(PlanOperation operation, const Complex& value, std::int32_t a, std::int32_t b);
    std::int32_t new_slot(const Complex& value);
    std::int32_t slot_of(const Complex* value) const;
    void step(PlanOperation operation, std::int32_t out, std::int32_t a, std::int32_t b);

    ReductionPlan* plan_ = nullptr;
    ProgramState* state_ = nullptr;  // for the fatal path; set by take_inputs
    std::unordered_map<const Complex*, std::int32_t> cell_slots_;
};

// The connector values at the current point: the placed parts' matrices (already evaluated)
// copied into their slots, the constants restored, every step replayed.
ConnectorValues replay_plan(ReductionPlan& plan);

}  // namespace quib
