// What `quib --optimize FILE` is asked for: the varied numbers, the goals, the search limits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quib {

// One number of a parts row: the row letter's index (0 for a) and the number's place among
// the row's numbers, from 1, as the description language counts them.
struct RowNumberRef {
    int row = 0;
    int position = 1;
    bool operator==(const RowNumberRef&) const = default;
};

// A value the search moves: one or more numbers tied to it, its bounds in the numbers' own
// prefix and unit, and that prefix and unit when the bounds were written with them (empty:
// plain numbers). `text` is the value as given, for messages and the table.
struct VariedValue {
    std::vector<RowNumberRef> numbers;
    double low = 0.0;
    double high = 0.0;
    std::string suffix;
    std::string text;
    bool operator==(const VariedValue&) const = default;
};

enum class GoalRelation { above, below, within };

// |S(leaving, incident)| in dB above, below or within tolerance_db of level_db over the
// frequencies f_low to f_high in the file's unit (one frequency when equal; at_fd: the
// board's design frequency), weighted.
struct Goal {
    int leaving = 0;
    int incident = 0;
    GoalRelation relation = GoalRelation::below;
    double level_db = 0.0;
    double tolerance_db = 0.0;
    double f_low = 0.0;
    double f_high = 0.0;
    bool at_fd = false;
    double weight = 1.0;
    std::string text;
    bool operator==(const Goal&) const = default;
};

enum class SearchMethod { local, global };

inline constexpr int default_evaluations = 2000;

// What `quib --optimize FILE` is asked for beside the options it shares with --analyze
// (--out, --fl, --fu, --points), which stay in AnalyzeOptions.
struct OptimizeOptions {
    std::vector<VariedValue> varied;
    std::vector<Goal> goals;
    SearchMethod method = SearchMethod::local;
    int evaluations = default_evaluations;
    double seconds = 0.0;  // 0: no time limit
    std::uint64_t seed = 1;
    int jobs = 0;  // 0: one per core
    bool progress = false;
    bool operator==(const OptimizeOptions&) const = default;
};

// Reads "a1=20:120" or "b1,c1=20:80" (bounds may carry the row's prefix and unit: 1nH:5nH).
bool read_varied_value(std::string_view text, VariedValue& varied, std::string& error);
// Reads "S21>-0.5dB@1:2", "S11<-20dB@fd" or "S31=-3dB±0.5@1.8:2.2,w=2".
bool read_goal(std::string_view text, Goal& goal, std::string& error);

// Takes the value of one optimiser option (--vary, --goal, --method, --evaluations,
// --seconds, --seed, --jobs); false with a message for a value it cannot take.
bool take_optimize_value(std::string_view name, std::string_view value, OptimizeOptions& options, std::string& error);

// The goals file beside a design: "tuned.qib" keeps them in "tuned.goals".
std::string goals_file_of(const std::string& design_path);
// Reads the lines of a goals file (a goal or a varied value each, "--goal S11<-20dB@1:2" or
// "vary a1=20:120"; blank lines and lines starting with # pass) into the options; false with
// the file's name, the line and what is wrong.
bool read_goals_text(std::string_view text, const std::string& name, OptimizeOptions& options, std::string& error);

}  // namespace quib
