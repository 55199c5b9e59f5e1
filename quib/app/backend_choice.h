// The real window or the headless backend with its key script and screenshot.
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "app/command_line.h"
#include "platform/backend.h"

namespace quib {

// The window when there is a display and no headless option; otherwise the headless backend
// with the key script and screenshot of the command line. Without a display and without a
// screenshot path the last screen goes to quib-screenshot.png, and notices says so. Null with
// a message in error when the key script cannot be read or is wrong.
std::unique_ptr<Backend> make_backend(const CommandLine& line, std::ostream& notices, std::string& error);

inline constexpr const char* default_screenshot_path = "quib-screenshot.png";

}  // namespace quib
