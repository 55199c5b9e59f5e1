#include "app/command_line.h"

#include <charconv>

#include "platform/sdl/sdl_backend.h"

namespace quib {
namespace {

constexpr int largest_scale = max_sdl_scale;

bool read_scale(const std::string& text, int& scale) {
    int value = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (failure != std::errc{} || end != text.data() + text.size() || value < 1 || value > largest_scale) {
        return false;
    }
    scale = value;
    return true;
}

}  // namespace

bool parse_command_line(const std::vector<std::string>& arguments, CommandLine& line, std::string& error) {
    for (std::size_t k = 0; k < arguments.size(); ++k) {
        const std::string& argument = arguments[k];
        if (argument.rfind("--", 0) != 0) {
            line.program_arguments.push_back(argument);
            continue;
        }
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        const bool takes_value =
            name == "--keys" || name == "--screenshot" || name == "--scale" || name == "--printer";
        std::string value;
        if (takes_value) {
            if (equals != std::string::npos) {
                value = argument.substr(equals + 1);
            } else if (k + 1 < arguments.size()) {
                value = arguments[++k];
            } else {
                error = "option " + name + " needs a value";
                return false;
            }
            if (value.empty()) {
                error = "option " + name + " needs a value";
                return false;
            }
        } else if (equals != std::string::npos) {
            error = "option " + name + " takes no value";
            return false;
        }
        if (name == "--headless") {
            line.headless = true;
        } else if (name == "--keys") {
            line.keys_path = value;
        } else if (name == "--screenshot") {
            line.screenshot_path = value;
        } else if (name == "--scale") {
            if (!read_scale(value, line.scale)) {
                error = "--scale needs a whole number from 1 to " + std::to_string(largest_scale) + ", not '" + value + "'";
                return false;
            }
        } else if (name == "--printer") {
            line.printer_path = value;
        } else if (name == "--help") {
            line.help = true;
        } else if (name == "--version") {
            line.version = true;
        } else {
            error = "unknown option " + name + " (see --help)";
            return false;
        }
    }
    return true;
}

std::string usage_text() {
    return "Usage: quib [options] [FILE | -D | -BW FILE]\n"
           "\n"
           "Options:\n"
           "  --headless         draw into memory instead of a window (also used when there is no display)\n"
           "  --keys FILE        read the keys from a key script (headless)\n"
           "  --screenshot FILE  write a PNG of the last screen when the program ends (headless)\n"
           "  --scale N          window size as a whole multiple of 640x480 (default 2)\n"
           "  --printer PATH     device or file that receives the printer output\n"
           "  --help             show this text\n"
           "  --version          show the version\n";
}

}  // namespace quib
