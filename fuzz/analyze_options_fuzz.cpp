// Fuzz target: any command line is refused with a message or accepted whole and consistent.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/analyze_options.h"
#include "app/command_line.h"
#include "platform/sdl/sdl_backend.h"

namespace {

void require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

// The arguments of one command line, separated by NUL bytes.
std::vector<std::string> arguments_of(std::string_view bytes) {
    std::vector<std::string> arguments;
    while (true) {
        const std::size_t end = bytes.find('\0');
        arguments.emplace_back(bytes.substr(0, end));
        if (end == std::string_view::npos) {
            return arguments;
        }
        bytes.remove_prefix(end + 1);
    }
}

bool only_of(std::string_view text, std::string_view allowed) {
    return text.find_first_not_of(allowed) == std::string_view::npos;
}

bool s_field(const std::string& field) {
    return field.size() == 3 && field[0] == 'S' && field[1] >= '1' && field[1] <= '4' && field[2] >= '1' &&
           field[2] <= '4';
}

// What an accepted analysis holds: values in the forms the plot window reads, and no options
// that contradict each other.
void require_valid_analysis(const quib::AnalyzeOptions& options) {
    require(!options.file.empty());
    for (const std::string* number : {&options.fl, &options.fu}) {
        const std::string_view digits = std::string_view(*number).substr(number->starts_with('-') ? 1 : 0);
        require(only_of(digits, "0123456789.") && std::count(digits.begin(), digits.end(), '.') <= 1);
        require(number->empty() || (!digits.empty() && digits != "."));
    }
    require(only_of(options.points, "0123456789"));
    require(options.params.size() <= 4);
    require(std::all_of(options.params.begin(), options.params.end(), s_field));
    require(!(options.all && !options.params.empty()));
    require(options.params.empty() || quib::output_format(options) != quib::OutputFormat::touchstone);
    std::string error;
    require(quib::check_analyze_options(options, error) && error.empty());
}

}  // namespace

// A command line is either refused with a message or accepted whole, never both; what is
// accepted holds together, whether it asks for a run without a window or the interactive program.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> arguments =
        arguments_of(std::string_view(reinterpret_cast<const char*>(data), size));
    quib::CommandLine line;
    std::string error;
    const bool accepted = quib::parse_command_line(arguments, line, error);
    require(accepted == error.empty());
    const int ports = quib::touchstone_ports_of(line.analysis.out_path);
    require(ports >= 0 && ports <= 4);
    if (!accepted) {
        return 0;
    }
    // 0: the window's scale follows the display.
    require(line.scale >= 0 && line.scale <= quib::max_sdl_scale);
    require(int{line.analyze} + int{line.optimize} + int{line.artwork} <= 1);
    const bool batch = line.analyze || line.optimize || line.artwork;
    if (batch) {
        require(line.program_arguments.empty() && line.file_path.empty());
        // The interactive options keep their defaults (the printer has one of its own).
        require(!line.headless && line.keys_path.empty() && line.screenshot_path.empty() &&
                line.clipboard_path.empty() && line.scale == 0 &&
                line.printer_path == quib::CommandLine{}.printer_path);
    }
    if (line.analyze) {
        require_valid_analysis(line.analysis);
    } else if (line.artwork) {
        // Only --out is shared: it is the files' base.
        require(!line.artwork_files.base.empty() && line.artwork_files.base == line.analysis.out_path);
        quib::AnalyzeOptions only_out;
        only_out.out_path = line.analysis.out_path;
        require(line.analysis == only_out);
    } else if (!line.optimize) {
        require(line.analysis == quib::AnalyzeOptions{});
    }
    require(line.optimize || line.optimization == quib::OptimizeOptions{});
    require(line.artwork || line.artwork_files.base.empty());
    return 0;
}
