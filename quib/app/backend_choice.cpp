// The backend chosen: the real window when there is a display, else the headless one.
#include "app/backend_choice.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "files/circuit_file.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/key_script.h"
#include "platform/headless/png_file.h"
#include "platform/sdl/sdl_backend.h"

namespace quib {
namespace {

// Chooses between the window and drawing into memory. make_backend goes headless when an option
// asks for it, when no display is named, or when the window cannot be created. All three ways end
// in make_headless, whose last argument marks the two fallbacks: they get a default screenshot and
// a notice. A display variable that is set but empty counts as no display.
bool display_present() {
    const char* x_display = std::getenv("DISPLAY");
    const char* wayland_display = std::getenv("WAYLAND_DISPLAY");
    return (x_display != nullptr && *x_display != '\0') || (wayland_display != nullptr && *wayland_display != '\0');
}

std::unique_ptr<Backend> make_headless(const CommandLine& line, std::ostream& notices, std::string& error,
                                       bool chosen_for_lack_of_display) {
    HeadlessOptions options;
    if (!line.keys_path.empty() && !load_key_script(line.keys_path, options.key_script, error)) {
        return nullptr;
    }
    options.final_screenshot_path = line.screenshot_path;
    options.clipboard_path = line.clipboard_path;
    if (chosen_for_lack_of_display && options.final_screenshot_path.empty()) {
        options.final_screenshot_path = default_screenshot_path;
        // With an error_code, absolute reports a failure instead of throwing; the notice then
        // shows the bare file name.
        std::error_code unknown;
        const std::filesystem::path where = std::filesystem::absolute(default_screenshot_path, unknown);
        notices << "quib: no display, running headless; the last screen goes to "
                << (unknown ? std::string(default_screenshot_path) : where.string()) << "\n";
    }
    return HeadlessBackend::create(std::move(options), error);
}

}  // namespace

std::unique_ptr<Backend> make_backend(const CommandLine& line, std::ostream& notices, std::string& error) {
    // Any one of these options is enough: --keys FILE opens no window even where there is a
    // display.
    const bool headless_asked =
        line.headless || !line.keys_path.empty() || !line.screenshot_path.empty() || !line.clipboard_path.empty();
    if (headless_asked) {
        return make_headless(line, notices, error, false);
    }
    if (!display_present()) {
        return make_headless(line, notices, error, true);
    }
    SdlOptions options;
    // A scale of 0 means --scale was not given, so options.scale keeps its own default.
    options.scale_from_display = line.scale == 0;
    if (line.scale != 0) {
        options.scale = line.scale;
    }
    // The program's icon lies in its data folder; without it the window is only less easy to spot.
    std::string unread;
    if (!read_png(program_data_folder() + "/quib.png", options.icon, unread)) {
        options.icon = Image{};
    }
    // Kept apart from error because this failure does not end the start: it is printed as a notice
    // and the headless backend takes over.
    std::string window_error;
    std::unique_ptr<Backend> window = create_sdl_backend(options, window_error);
    if (window) {
        return window;
    }
    notices << "quib: " << window_error << "\n";
    return make_headless(line, notices, error, true);
}

}  // namespace quib
