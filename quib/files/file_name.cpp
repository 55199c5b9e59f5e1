/*
 * Shows the current file's name centred in its screen field, and finds the folder that holds
 * setup.qib. The two functions do not depend on each other.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "files/circuit_file.h"

namespace quib {
namespace {

constexpr int file_name_columns = 26;
constexpr int centring_columns = 25;
constexpr std::size_t shown_name_length = 19;

}  // namespace

void show_file_name(ProgramState& state, const CircuitFile& file, std::string_view name) {
    // The full width is blanked first, so nothing of a longer earlier name remains.
    call_hook(state.hooks.write_text, state, state.screen_layout.file_name.column, state.screen_layout.file_name.row, 0,
              std::string(file_name_columns, ' '));
    const std::size_t separator = name.find_last_of("\\/");
    if (separator != std::string_view::npos) {
        name.remove_prefix(separator + 1);
    }
    // The search starts at the second character, so a name that begins with ".qib" is not cut to
    // nothing.
    const std::size_t extension = name.find(".qib", 1);
    if (extension != std::string_view::npos) {
        name = name.substr(0, extension);
    }
    const std::string text = "file : " + std::string(name.substr(0, shown_name_length));
    // "file : amp" has 10 characters and starts (25 - 10) / 2 = 7 columns in. The longest text has
    // 26, and max keeps it at the field's first column.
    const int column =
        state.screen_layout.file_name.column + std::max(0, centring_columns - static_cast<int>(text.size())) / 2;
    call_hook(state.hooks.write_text, state, column, state.screen_layout.file_name.row, file.file_name_colour, text);
}

std::string program_data_folder() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return ".";
    }
    const std::filesystem::path beside = executable.parent_path();
    // A setup.qib next to the executable wins; otherwise the result is share/quib beside the
    // executable's folder, without a check that it exists.
    if (std::filesystem::exists(beside / "setup.qib", error)) {
        return beside.string();
    }
    return (beside.parent_path() / "share" / "quib").string();
}

}  // namespace quib
