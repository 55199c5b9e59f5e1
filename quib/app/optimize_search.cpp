// The search with NLopt's bounded local methods, a seeded multi-start, threads merged in order.
#include "app/optimize_search.h"

#include <nlopt.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

namespace quib {
namespace {

using Clock = std::chrono::steady_clock;

// The local method works on the unit cube; its first steps span this share of each bound.
constexpr double initial_step = 0.1;
constexpr double step_tolerance = 1e-10;
// Starts of the global method, the design's own among them.
constexpr int global_starts = 10;
// A local search is begun again from its best point while that still improves it.
constexpr int local_restarts = 3;
// Refused candidates cost more than any the search has met, and more the further they lie
// from where the local search began, so that it turns back.
constexpr double smallest_penalty = 1e3;

// What every local search shares: the counts for the progress report and the stop.
struct SharedState {
    const SearchSettings* settings = nullptr;
    const std::atomic<bool>* stop = nullptr;
    std::optional<Clock::time_point> deadline;
    const SearchProgress* progress = nullptr;
    std::mutex mutex;
    int evaluations = 0;
    double best_error = std::numeric_limits<double>::infinity();
    // Starts after the first to reach an error of 0 no longer count.
    std::atomic<int> first_perfect_start{std::numeric_limits<int>::max()};
};

// A number from 0 to 1 drawn from the seeded generator, the same on every standard library.
double unit_draw(std::mt19937_64& generator) {
    return static_cast<double>(generator() >> 11) * 0x1.0p-53;
}

// One local search from one start with its own budget.
class LocalSearch {
public:
    LocalSearch(const CandidateObjective& objective, const SearchBounds& bounds, SharedState& shared, int index,
                int budget)
        : objective_(objective), bounds_(bounds), shared_(shared), index_(index), budget_(budget) {}

    void run(std::vector<double> start_unit, std::uint64_t seed) {
        if (!evaluate_unit(start_unit) && !find_feasible(seed)) {
            return;
        }
        for (int round = 0; round <= local_restarts && !finished(); ++round) {
            const double before = best.error;
            penalty_ = std::max(smallest_penalty, 10.0 * (best.error + 1.0));
            anchor_ = best_unit;
            if (!minimise(NLOPT_LN_BOBYQA)) {
                minimise(NLOPT_LN_NELDERMEAD);
            }
            if (!(best.error < before * (1.0 - 1e-12))) {
                break;
            }
        }
    }

    bool feasible = false;
    std::vector<double> best_unit;
    Evaluation best;
    int count = 0;

private:
    bool finished() const {
        return (feasible && best.error <= 0.0) || count >= budget_ || shared_.stop->load() ||
               index_ > shared_.first_perfect_start.load() || (shared_.deadline && Clock::now() >= *shared_.deadline);
    }

    std::vector<double> values_of(const double* unit) const {
        std::vector<double> values(bounds_.low.size());
        for (std::size_t k = 0; k < values.size(); ++k) {
            values[k] = bounds_.low[k] + std::clamp(unit[k], 0.0, 1.0) * (bounds_.high[k] - bounds_.low[k]);
        }
        return values;
    }

    // The candidate's error, or its penalty when refused; true when feasible.
    bool evaluate_unit(const std::vector<double>& unit, double* cost = nullptr) {
        const std::vector<double> values = values_of(unit.data());
        Evaluation result = objective_(values);
        ++count;
        if (result.feasible && (!feasible || result.error < best.error)) {
            feasible = true;
            best = result;
            best_unit = unit;
            if (result.error <= 0.0) {
                int expected = shared_.first_perfect_start.load();
                while (index_ < expected && !shared_.first_perfect_start.compare_exchange_weak(expected, index_)) {
                }
            }
        }
        if (cost != nullptr) {
            double distance = 0.0;
            for (std::size_t k = 0; k < unit.size(); ++k) {
                distance += (unit[k] - anchor_[k]) * (unit[k] - anchor_[k]);
            }
            *cost = result.feasible ? result.error : penalty_ * (1.0 + distance);
        }
        report(result);
        return result.feasible;
    }

    void report(const Evaluation& result) {
        const std::lock_guard<std::mutex> lock(shared_.mutex);
        ++shared_.evaluations;
        if (result.feasible) {
            shared_.best_error = std::min(shared_.best_error, result.error);
        }
        if (*shared_.progress) {
            (*shared_.progress)(shared_.evaluations, shared_.best_error);
        }
    }

    // Points drawn over the bounds until one is feasible or the budget is spent.
    bool find_feasible(std::uint64_t seed) {
        std::mt19937_64 generator(seed);
        while (!finished()) {
            std::vector<double> unit(bounds_.low.size());
            for (double& u : unit) {
                u = unit_draw(generator);
            }
            if (evaluate_unit(unit)) {
                return true;
            }
        }
        return false;
    }

    static double cost_of(unsigned n, const double* x, double*, void* data) {
        auto* self = static_cast<LocalSearch*>(data);
        double cost = 0.0;
        self->evaluate_unit(std::vector<double>(x, x + n), &cost);
        if (self->finished()) {
            nlopt_force_stop(self->opt_);
        }
        return cost;
    }

    // One run of the NLopt method from the best point; false when the method cannot start.
    bool minimise(nlopt_algorithm algorithm) {
        const auto n = static_cast<unsigned>(bounds_.low.size());
        opt_ = nlopt_create(algorithm, n);
        if (opt_ == nullptr) {
            return false;
        }
        const std::vector<double> lower(n, 0.0);
        const std::vector<double> upper(n, 1.0);
        nlopt_set_lower_bounds(opt_, lower.data());
        nlopt_set_upper_bounds(opt_, upper.data());
        nlopt_set_min_objective(opt_, cost_of, this);
        nlopt_set_stopval(opt_, 0.0);
        nlopt_set_maxeval(opt_, std::max(1, budget_ - count));
        nlopt_set_xtol_abs1(opt_, step_tolerance);
        nlopt_set_initial_step1(opt_, initial_step);
        std::vector<double> x = best_unit;
        double cost = 0.0;
        const nlopt_result result = nlopt_optimize(opt_, x.data(), &cost);
        nlopt_destroy(opt_);
        opt_ = nullptr;
        return result != NLOPT_INVALID_ARGS;
    }

    const CandidateObjective& objective_;
    const SearchBounds& bounds_;
    SharedState& shared_;
    int index_ = 0;
    int budget_ = 0;
    double penalty_ = smallest_penalty;
    std::vector<double> anchor_;
    nlopt_opt opt_ = nullptr;
};

// The starts of a search: the design's own, then for the global method points spread over
// the bounds, one in each of as many slices of every value's range, slices shuffled by seed.
std::vector<std::vector<double>> starts_of(const SearchBounds& bounds, const SearchSettings& settings) {
    const std::size_t n = bounds.low.size();
    std::vector<double> own(n);
    for (std::size_t k = 0; k < n; ++k) {
        own[k] = (bounds.start[k] - bounds.low[k]) / (bounds.high[k] - bounds.low[k]);
    }
    std::vector<std::vector<double>> starts{own};
    if (settings.method == SearchMethod::local) {
        return starts;
    }
    const int spread = global_starts - 1;
    std::mt19937_64 generator(settings.seed);
    std::vector<std::vector<double>> spread_points(static_cast<std::size_t>(spread), std::vector<double>(n));
    for (std::size_t k = 0; k < n; ++k) {
        std::vector<int> slices(static_cast<std::size_t>(spread));
        for (int s = 0; s < spread; ++s) {
            slices[static_cast<std::size_t>(s)] = s;
        }
        for (int s = spread - 1; s > 0; --s) {
            std::swap(slices[static_cast<std::size_t>(s)],
                      slices[static_cast<std::size_t>(generator() % static_cast<std::uint64_t>(s + 1))]);
        }
        for (int s = 0; s < spread; ++s) {
            spread_points[static_cast<std::size_t>(s)][k] =
                (slices[static_cast<std::size_t>(s)] + unit_draw(generator)) / spread;
        }
    }
    starts.insert(starts.end(), spread_points.begin(), spread_points.end());
    return starts;
}

}  // namespace

SearchOutcome search_values(const ObjectiveMaker& make_objective, const CandidateObjective& objective,
                            const SearchBounds& bounds, const SearchSettings& settings, const std::atomic<bool>& stop,
                            const SearchProgress& progress) {
    SharedState shared;
    shared.settings = &settings;
    shared.stop = &stop;
    shared.progress = &progress;
    if (settings.seconds > 0.0) {
        shared.deadline =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(settings.seconds));
    }
    const std::vector<std::vector<double>> starts = starts_of(bounds, settings);
    const int budget = std::max(1, settings.evaluations / static_cast<int>(starts.size()));
    std::vector<std::optional<LocalSearch>> searches(starts.size());
    auto run_start = [&](const CandidateObjective& f, std::size_t s) {
        if (static_cast<int>(s) > shared.first_perfect_start.load()) {
            return;
        }
        searches[s].emplace(f, bounds, shared, static_cast<int>(s), budget);
        searches[s]->run(starts[s], settings.seed + s + 1);
    };
    const int jobs = std::clamp(settings.jobs, 1, static_cast<int>(starts.size()));
    if (jobs == 1) {
        for (std::size_t s = 0; s < starts.size(); ++s) {
            run_start(objective, s);
        }
    } else {
        std::atomic<std::size_t> next{0};
        std::vector<std::thread> threads;
        for (int j = 0; j < jobs; ++j) {
            threads.emplace_back([&, j] {
                const CandidateObjective own = j == 0 ? objective : make_objective();
                for (std::size_t s = next++; s < starts.size(); s = next++) {
                    run_start(own, s);
                }
            });
        }
        for (std::thread& thread : threads) {
            thread.join();
        }
    }
    // Merged in the starts' order: the lowest error, the earlier start on a tie.
    SearchOutcome outcome;
    const int last_counted = std::min(shared.first_perfect_start.load(), static_cast<int>(starts.size()) - 1);
    for (int s = 0; s <= last_counted; ++s) {
        const std::optional<LocalSearch>& local = searches[static_cast<std::size_t>(s)];
        if (!local) {
            continue;
        }
        outcome.evaluations += local->count;
        if (local->feasible && (!outcome.found_feasible || local->best.error < outcome.best.error)) {
            outcome.found_feasible = true;
            outcome.best = local->best;
            outcome.best_values.resize(bounds.low.size());
            for (std::size_t k = 0; k < bounds.low.size(); ++k) {
                outcome.best_values[k] =
                    bounds.low[k] + std::clamp(local->best_unit[k], 0.0, 1.0) * (bounds.high[k] - bounds.low[k]);
            }
        }
    }
    return outcome;
}

}  // namespace quib
