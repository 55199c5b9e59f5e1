// What `quib --analyze FILE` is asked for, and the checks of its options.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quib {

// The most points one analysis may have: they are written as they come, never held.
inline constexpr int analysis_max_points = 1'000'000;

enum class OutputFormat { chosen_by_path, csv, touchstone };

// What `quib --analyze FILE` is asked for. Texts for the plot limits and points stand as the
// plot window would hold them; empty keeps the file's.
struct AnalyzeOptions {
    std::string file;
    std::string out_path;  // empty: standard output
    OutputFormat format = OutputFormat::chosen_by_path;
    std::string fl;
    std::string fu;
    std::string points;
    std::vector<std::string> params;  // S fields such as "S21", at most four
    bool all = false;
    // --plot PATH: the plot window's screen after p, as PNG or SVG by the extension.
    std::string plot_path;
    int plot_scale = 1;  // --plot-scale: each screen pixel N × N
    bool operator==(const AnalyzeOptions&) const = default;
};

// Takes the value of one analysis option (--out, --format, --fl, --fu, --points, --params,
// --plot, --plot-scale);
// false with a message for a value the option cannot take.
bool take_analyze_value(std::string_view name, std::string_view value, AnalyzeOptions& options, std::string& error);

// The largest --plot-scale: 8 × 640 × 480 is larger than any page needs.
inline constexpr int max_plot_scale = 8;

enum class PlotFormat { none, png, svg };
// PNG or SVG by the extension of the --plot path (any case); none for another one.
PlotFormat plot_format_of(std::string_view path);

// Options that do not go together: --all with --params, --params for Touchstone output,
// which holds every Sij, --plot-scale without --plot, and --plot to the --out file. False
// with a message.
bool check_analyze_options(const AnalyzeOptions& options, std::string& error);

// The ports of a Touchstone file named by its extension .s1p to .s4p (any case); 0 otherwise.
int touchstone_ports_of(std::string_view path);
// Touchstone when asked for, or when the output path has a Touchstone extension.
OutputFormat output_format(const AnalyzeOptions& options);

}  // namespace quib
