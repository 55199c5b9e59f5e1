// Fuzz target: a goals file is refused with its line named, or read into goals that hold together.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/optimize_options.h"

namespace {

// The trap stops the run at the first property that fails, so later checks can build on earlier
// ones.
void require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    quib::OptimizeOptions options;
    std::string error;
    const bool accepted = quib::read_goals_text(text, "t.goals", options, error);
    // A refusal without a message traps, and so does an accepted text that leaves one behind.
    require(accepted == error.empty());
    if (!accepted) {
        require(error.starts_with("t.goals, line "));
        return 0;
    }
    for (const quib::VariedValue& varied : options.varied) {
        // The finite tests are needed besides the order test below, which an infinite bound could
        // pass.
        require(!varied.numbers.empty() && std::isfinite(varied.low) && std::isfinite(varied.high));
        require(varied.low < varied.high);
        for (const quib::RowNumberRef& ref : varied.numbers) {
            // Rows count from 0 to 17, but positions within a row count from 1.
            require(ref.row >= 0 && ref.row < 18 && ref.position >= 1);
        }
    }
    for (const quib::Goal& goal : options.goals) {
        require(goal.leaving >= 1 && goal.leaving <= 4 && goal.incident >= 1 && goal.incident <= 4);
        require(std::isfinite(goal.level_db) && goal.weight > 0.0 && std::isfinite(goal.weight));
        // Only a `within` goal may carry a nonzero tolerance; for other relations it must be
        // exactly 0.
        require(goal.tolerance_db >= 0.0 && (goal.tolerance_db == 0.0 || goal.relation == quib::GoalRelation::within));
        // A goal at fd skips the range test; otherwise equal ends are allowed, giving a single
        // frequency.
        require(goal.at_fd || goal.f_low <= goal.f_high);
    }
    return 0;
}
