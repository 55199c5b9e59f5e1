// A candidate design evaluated: rows rewritten, read again, replayed when needed, swept.
#include "app/optimize_evaluate.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "app/analyze_design.h"
#include "app/analyze_sweep.h"
#include "app/optimize_rows.h"
#include "core/program_state.h"
#include "files/parts_validation.h"

namespace quib {
namespace {

// |S| below this is taken as this: an exact zero (no path) would be minus infinity in dB.
constexpr double smallest_magnitude = 1e-30;
// A goal's frequency range takes the sweep points within this share of a step of its ends,
// so that a range ending on a grid point keeps it despite rounding.
constexpr double range_slack = 1e-9;

// What decides where a part is drawn: a change replays the layout.
struct DrawnSize {
    double length = 0.0;
    double width = 0.0;
    double pitch = 0.0;
    int ports = 0;
    bool operator==(const DrawnSize&) const = default;
};

// Reads the numbers of the last parse, not the row's text. Fields are later compared exactly, so a
// length going from 20 to 20.5 counts as a new drawing.
DrawnSize drawn_size(const PartEntry& row) {
    return DrawnSize{row.model.length, row.model.width, row.model.pitch, row.ports};
}

// With the floor of 1e-30 an exact zero comes out as 20 * log10(1e-30) = -600 dB, a finite level
// that can still be squared and summed as a miss.
double level_db(const Complex& value) {
    return 20.0 * std::log10(std::max(std::hypot(value.re, value.im), smallest_magnitude));
}

}  // namespace

// The miss is never negative, so exceeding one goal cannot make up for failing another. For a goal
// of -3 dB within 0.5, a level of -4 is 1 dB away and misses by 0.5.
double goal_miss_db(const Goal& goal, double level) {
    switch (goal.relation) {
    case GoalRelation::above: return std::max(0.0, goal.level_db - level);
    case GoalRelation::below: return std::max(0.0, level - goal.level_db);
    case GoalRelation::within: return std::max(0.0, std::fabs(level - goal.level_db) - goal.tolerance_db);
    }
    return 0.0;
}

DesignEvaluator::DesignEvaluator(ProgramState& state, std::vector<VariedValue> varied, std::vector<Goal> goals,
                                 PointCount points, PlanReuse reuse)
    : state_(state), varied_(std::move(varied)), goals_(std::move(goals)), points_(points) {
    // A plan left in the state from earlier use is dropped before the caller's choice is set, so
    // the first sweep here cannot start from it.
    state_.kept_plan = KeptPlan{};
    state_.kept_plan.keep = reuse == PlanReuse::kept;
    for (const Goal& goal : goals_) {
        // Goals on the same parameter share one swept field. Goals on S21, S11 and S21 give the
        // fields S21, S11 and the indices 0, 1, 0, which later pick each goal's value out of a
        // sweep point.
        const std::string field = "S" + std::to_string(goal.leaving) + std::to_string(goal.incident);
        auto found = std::find(fields_.begin(), fields_.end(), field);
        if (found == fields_.end()) {
            found = fields_.insert(fields_.end(), field);
        }
        field_of_goal_.push_back(static_cast<int>(found - fields_.begin()));
    }
    install_analysis_hooks(state_, quiet_printer_);
}

DesignEvaluator::~DesignEvaluator() {
    state_.kept_plan = KeptPlan{};
}

Evaluation DesignEvaluator::evaluate(const std::vector<double>& values) {
    return run(values, false);
}

Evaluation DesignEvaluator::evaluate_rebuilt(const std::vector<double>& values) {
    return run(values, true);
}

// Needs one value for each varied value, as both are indexed by k. The order is fixed: write the
// rows, parse them, rebuild the layout, sweep. Each refusal on the way leaves through mark_stale,
// because the state then holds rows that its circuit may not match.
Evaluation DesignEvaluator::run(const std::vector<double>& values, bool rebuild) {
    Evaluation result;
    result.worst_miss_db.assign(goals_.size(), 0.0);
    // Emptied first, so that why_refused quotes the messages of this candidate alone.
    quiet_.str({});
    std::array<DrawnSize, parts_row_count> before{};
    for (std::size_t k = 0; k < varied_.size(); ++k) {
        for (const RowNumberRef& ref : varied_[k].numbers) {
            PartEntry& row = state_.parts[static_cast<std::size_t>(ref.row)];
            const FieldText previous = row.text;
            if (!write_row_number(state_, row, ref.position, values[k])) {
                result.why_refused = "the value does not fit its row's 20 characters";
                mark_stale();
                return result;
            }
            // After a refusal the text may already equal the new one although that candidate never
            // got through, so comparing texts is not enough and the row is marked anyway.
            if (row.text.view() != previous.view() || rebuild || circuit_stale_) {
                row.changed = true;
            }
        }
    }
    for (int r = 0; r < parts_row_count; ++r) {
        // Taken before the parse, so that the comparison after it shows what the parse changed.
        before[static_cast<std::size_t>(r)] = drawn_size(state_.parts[static_cast<std::size_t>(r)]);
    }
    const bool replay_wanted = rebuild || circuit_stale_;
    state_.current_window = window_parts;
    // Cleared so that the refusal of an earlier candidate is not taken for one of this candidate.
    state_.error_flag = false;
    if (parse_all_parts(state_) != nullptr) {
        result.why_refused = quiet_.str();
        mark_stale();
        return result;
    }
    bool sizes_kept = true;
    for (int r = 0; r < parts_row_count; ++r) {
        sizes_kept =
            sizes_kept && drawn_size(state_.parts[static_cast<std::size_t>(r)]) == before[static_cast<std::size_t>(r)];
    }
    // Only values changed: the circuit as drawn stands, and every point evaluates the rows anew.
    // Otherwise the layout may be laid again, and its topology with it: the kept plan is void.
    if (sizes_kept && !replay_wanted) {
        state_.circuit_pending = false;
    } else {
        state_.kept_plan.written = false;
    }
    if (!rebuild_layout(state_, quiet_printer_)) {
        result.why_refused = quiet_.str();
        mark_stale();
        return result;
    }
    // Cleared only once the layout has been accepted. A sweep that fails after this sets it again
    // through mark_stale.
    circuit_stale_ = false;
    if (!sweep_goals(result)) {
        result.why_refused = quiet_.str();
        mark_stale();
        return result;
    }
    result.feasible = true;
    return result;
}

// Goals with a range are judged on one sweep of the whole grid, single frequencies on one-point
// sweeps of their own, and both add to the same error. A range that holds no grid point adds
// nothing and leaves its count at 0.
bool DesignEvaluator::sweep_goals(Evaluation& result) {
    points_per_goal_.assign(goals_.size(), 0);
    result.error = 0.0;
    const double grid_fl = state_.plot.fl;
    const double grid_fu = state_.plot.fu;
    // A grid from 1 to 3 gives a slack of 2e-9; spans below 1 use 1e-9.
    const double slack = range_slack * std::max(1.0, std::fabs(grid_fu - grid_fl));
    auto take_point = [&](double f, std::span<const Complex> point, bool single) {
        for (std::size_t g = 0; g < goals_.size(); ++g) {
            const Goal& goal = goals_[g];
            const bool spot = goal.f_low == goal.f_high;
            // A goal takes points only from its own kind of sweep; otherwise a single frequency
            // lying on the grid would be counted twice. The exact comparison of f works because
            // the one-point sink passes the goal's own number.
            if (spot != single || (single && f != goal.f_low) || f < goal.f_low - slack || f > goal.f_high + slack) {
                continue;
            }
            const double miss = goal_miss_db(goal, level_db(point[static_cast<std::size_t>(field_of_goal_[g])]));
            // A miss of 0.5 dB with weight 2 adds 2 * 0.25 = 0.5. The sum is not divided by the
            // number of points, so a range covering more points weighs more.
            result.error += goal.weight * miss * miss;
            result.worst_miss_db[g] = std::max(result.worst_miss_db[g], miss);
            ++points_per_goal_[g];
        }
    };
    const bool any_range = std::any_of(goals_.begin(), goals_.end(), [](const Goal& g) { return g.f_low != g.f_high; });
    if (any_range) {
        const PointSink sink = [&](double f, std::span<const Complex> point) { take_point(f, point, false); };
        if (!sweep_candidate(fields_, points_, sink)) {
            return false;
        }
    }
    // Each single frequency is a sweep of one point starting there.
    std::vector<double> done;
    bool swept = true;
    for (const Goal& goal : goals_) {
        // take_point looks at all goals, so S21 and S11 both asked at 2 are served by one sweep; a
        // second one would add their misses again.
        if (goal.f_low != goal.f_high || std::find(done.begin(), done.end(), goal.f_low) != done.end()) {
            continue;
        }
        done.push_back(goal.f_low);
        state_.plot.fl = goal.f_low;
        const double spot = goal.f_low;
        const PointSink sink = [&](double, std::span<const Complex> point) { take_point(spot, point, true); };
        swept = sweep_candidate(fields_, PointCount{1}, sink);
        if (!swept) {
            break;
        }
    }
    // Reached after a failed sweep too, as the loop breaks instead of returning. Without it the
    // next candidate's grid would start at the last single frequency.
    state_.plot.fl = grid_fl;
    return swept;
}

void DesignEvaluator::mark_stale() {
    circuit_stale_ = true;
    state_.kept_plan.written = false;
}

// Claiming an unchanged topology holds even after the layout was laid again, because run has then
// marked the kept plan as not written.
bool DesignEvaluator::sweep_candidate(const std::vector<std::string>& fields, PointCount points,
                                      const PointSink& sink) {
    // The word holds for this sweep alone, even one that never starts.
    state_.kept_plan.topology_unchanged = true;
    const bool swept = sweep_fields(state_, fields, points, sink, quiet_printer_);
    state_.kept_plan.topology_unchanged = false;
    return swept;
}

}  // namespace quib
