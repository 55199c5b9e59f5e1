// One candidate design: the varied numbers written into their rows, the design rebuilt and swept.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "app/analyze_messages.h"
#include "app/analyze_sweep.h"
#include "app/optimize_options.h"
#include "core/sweep.h"

namespace quib {

struct ProgramState;

// What one candidate gave: whether the program took it, the weighted sum of squared misses
// in dB of every goal at its sweep points, and each goal's worst miss in dB (0 when it holds).
struct Evaluation {
    bool feasible = false;
    double error = 0.0;
    std::vector<double> worst_miss_db;
    std::string why_refused;  // the program's words for a candidate it refused
};

// Whether a candidate that changes only values starts its sweeps from the reduction planned
// at the first point of the last sweep (the results are the same bits either way).
enum class PlanReuse { kept, never };

// The design of a state read and rebuilt as --analyze does, evaluated at candidates: the
// varied numbers are written into their rows in the rows' own form, the rows read again,
// the layout replayed when a drawn size changed (else the circuit drawn stays as it is) and
// the goals' parameters swept over the goal sweep (and at each goal's single frequency).
// Every refusal of the program (a part it cannot make, a part outside the board, a sweep it
// cannot run) comes back through error_flag and its messages, so a refused candidate is an
// infeasible point; the fatal path is never on the way. A candidate whose rows keep their drawn
// sizes, after one the program took, keeps the circuit's topology: its sweeps are told so and
// may replay the plan the last sweep wrote; anything else has the plan written anew.
class DesignEvaluator {
public:
    // The goals' frequencies already resolved (at_fd set to the board's fd); points: the goal
    // sweep's count as the plot settings read it.
    DesignEvaluator(ProgramState& state, std::vector<VariedValue> varied, std::vector<Goal> goals, PointCount points,
                    PlanReuse reuse = PlanReuse::kept);
    // The state's sweeps keep no plan afterwards.
    ~DesignEvaluator();
    DesignEvaluator(const DesignEvaluator&) = delete;
    DesignEvaluator& operator=(const DesignEvaluator&) = delete;

    // The candidate's values, one per varied value, in the rows' own units and prefixes.
    Evaluation evaluate(const std::vector<double>& values);
    // The same, with the layout always rebuilt from its key log, as a design read from a file is.
    Evaluation evaluate_rebuilt(const std::vector<double>& values);
    // The number of sweep points each goal's range holds at the last evaluation.
    const std::vector<int>& points_per_goal() const { return points_per_goal_; }

private:
    Evaluation run(const std::vector<double>& values, bool rebuild);
    bool sweep_goals(Evaluation& result);
    // A refused candidate: the next one lays the layout again and plans its reduction anew.
    void mark_stale();
    // A sweep of the candidate whose circuit is that of the kept plan, if any.
    bool sweep_candidate(const std::vector<std::string>& fields, PointCount points, const PointSink& sink);

    ProgramState& state_;
    std::vector<VariedValue> varied_;
    std::vector<Goal> goals_;
    PointCount points_;
    std::vector<std::string> fields_;  // every Sij the goals name, once
    std::vector<int> field_of_goal_;
    std::vector<int> points_per_goal_;
    std::ostringstream quiet_;  // the program's messages during the search
    MessagePrinter quiet_printer_{quiet_};
    bool circuit_stale_ = true;  // the last candidate was refused: the layout must be rebuilt
};

// The miss in dB of one level against a goal: 0 when the goal holds there.
double goal_miss_db(const Goal& goal, double level_db);

}  // namespace quib
