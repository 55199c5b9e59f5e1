// The optimiser's table of values and goals, before and after, as text.
#include "app/optimize_report.h"

#include <algorithm>
#include <cstdio>

namespace quib {
namespace {

std::string padded(std::string text, std::size_t width) {
    // Columns count characters, not the bytes of Ω or °; two blanks at least part them.
    std::size_t shown = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "Ω", two bytes long,
    // adds 1 to the count.
    for (const char ch : text) {
        shown += (static_cast<unsigned char>(ch) & 0xC0) != 0x80 ? 1 : 0;
    }
    // At width 16 a text of 13 characters gets 3 blanks and one of 14 gets 2; one of 20 also gets
    // 2 and pushes the rest of its line to the right.
    return text + std::string(width > shown + 2 ? width - shown : 2, ' ');
}

}  // namespace

std::string format_report_number(double value) {
    char buffer[40];
    // Trailing zeros are dropped and very large or small values take an exponent: 50.0 gives "50",
    // 1e12 gives "1e+12".
    std::snprintf(buffer, sizeof buffer, "%.10g", value);
    return buffer;
}

std::string report_text(const ReportTable& table) {
    // The longest fixed label sets the least width, so the three sections line up even when the
    // names are short.
    std::size_t width = std::string("goal (worst miss)").size();
    for (const ReportValue& value : table.values) {
        width = std::max(width, value.name.size());
    }
    for (const ReportGoal& goal : table.goals) {
        width = std::max(width, goal.text.size());
    }
    width += 2;
    constexpr std::size_t column = 16;
    std::string out = padded("value", width) + padded("before", column) + "after\n";
    for (const ReportValue& value : table.values) {
        const std::string unit = value.unit.empty() ? "" : " " + value.unit;
        out += padded(value.name, width) + padded(format_report_number(value.before) + unit, column) +
               format_report_number(value.after) + unit + "\n";
    }
    out += "\n" + padded("goal (worst miss)", width) + padded("before", column) + "after\n";
    for (const ReportGoal& goal : table.goals) {
        out += padded(goal.text, width) +
               padded(goal.before_known ? format_report_number(goal.before_db) + " dB" : "refused", column) +
               format_report_number(goal.after_db) + " dB\n";
    }
    out += "\n" + padded("error", width) +
           padded(table.error_before ? format_report_number(*table.error_before) : "refused", column) +
           format_report_number(table.error_after) + "\n";
    char line[120];
    std::snprintf(line, sizeof line, "%d evaluations, %.3f s; written to ", table.evaluations, table.seconds);
    // The path is joined outside the fixed buffer, so a long one is not cut off.
    out += line + table.written + "\n";
    return out;
}

}  // namespace quib
