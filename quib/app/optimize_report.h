// The optimiser's table: each varied value and each goal's worst miss before and after.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quib {

struct ReportValue {
    std::string name;  // as given to --vary, "a1=20:120"
    std::string unit;  // the row's prefix and unit, UTF-8
    double before = 0.0;
    double after = 0.0;
};

struct ReportGoal {
    std::string text;
    bool before_known = false;  // the start could be analysed
    double before_db = 0.0;
    double after_db = 0.0;
};

struct ReportTable {
    std::vector<ReportValue> values;
    std::vector<ReportGoal> goals;
    std::optional<double> error_before;  // none: the start was refused
    double error_after = 0.0;
    int evaluations = 0;
    double seconds = 0.0;
    std::string written;
};

// A number with up to 10 significant digits, as short as it reads.
std::string format_report_number(double value);

// The table as lines of text for standard output.
std::string report_text(const ReportTable& table);

}  // namespace quib
