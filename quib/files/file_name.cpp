// `show_file_name` in the window, and `program_data_folder`, where setup.qib lies.
#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "files/circuit_file.h"

namespace quib {
namespace {

// These 7 characters come off the line's width: 26 columns leave 19 for the name.
constexpr std::string_view label = "file : ";

}  // namespace

void show_file_name(ProgramState& state, const CircuitFile& file, std::string_view name) {
    const CellPosition& at = state.screen_layout.file_name;
    // The name is centred in one column less than the line takes (19 characters in 26).
    const int columns = state.screen_layout.file_name_columns;
    const int centring_columns = columns - 1;
    const auto shown_name_length = static_cast<std::size_t>(columns) - label.size();
    // Blanks over the full width wipe a longer name shown before.
    call_hook(state.hooks.write_text, state, at.column, at.row, 0, std::string(static_cast<std::size_t>(columns), ' '));
    const std::size_t separator = name.find_last_of("\\/");
    if (separator != std::string_view::npos) {
        name.remove_prefix(separator + 1);
    }
    // The search starts at the second character, so a name that is just ".qib" is not cut to
    // nothing.
    const std::size_t extension = name.find(".qib", 1);
    if (extension != std::string_view::npos) {
        name = name.substr(0, extension);
    }
    const std::string text = std::string(label) + std::string(name.substr(0, shown_name_length));
    // With 26 columns, "file : amp" has 10 characters and starts (25 - 10) / 2 = 7 columns in. A
    // text that fills all 26 would give -1, which is raised to 0.
    const int column = at.column + std::max(0, centring_columns - static_cast<int>(text.size())) / 2;
    call_hook(state.hooks.write_text, state, column, at.row, file.file_name_colour, text);
}

std::string program_data_folder() {
    std::error_code error;
    // The link names the running executable itself, so the result does not depend on the current
    // folder; only when it cannot be read is "." used.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return ".";
    }
    const std::filesystem::path beside = executable.parent_path();
    if (std::filesystem::exists(beside / "setup.qib", error)) {
        return beside.string();
    }
    // For /opt/quib/bin/quib this gives /opt/quib/share/quib. The folder is not checked here;
    // find_setup_file finds out whether setup.qib can be read there.
    return (beside.parent_path() / "share" / "quib").string();
}

}  // namespace quib
