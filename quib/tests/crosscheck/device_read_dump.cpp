// Reads each device file named on the command line as a device row does, on a board with the
// given zd (ohms) and the program's frequency unit in GHz, and writes the stored data sets as
// JSON for a reference that reads the same files independently.
//
// usage: quib_device_read_dump ZD_OHM FILE...

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "core/arena.h"
#include "core/program_state.h"
#include "models/device_model.h"
#include "platform/text_files.h"
#include "tests/models/line_board.h"
#include "tests/support/test_platform.h"

namespace quib::test {
namespace {

std::string real(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// The data sets of one file; false with the message on standard error when it is refused.
bool file_json(double zd_ohm, const std::string& path, std::string& json) {
    TestPlatform platform;
    ProgramState state(platform.platform);
    arena_init(state);
    LineBoard board;
    board.zd = zd_ohm;
    set_up_board(state, board);
    const std::optional<std::string> text = read_text_file(path, device_file_max_bytes);
    if (!text) {
        std::fprintf(stderr, "%s: cannot be read\n", path.c_str());
        return false;
    }
    PartEntry& row = set_row(state, 0, "device x");
    const std::string name = path.substr(path.find_last_of('/') + 1);
    parse_device_text(state, row, false, *text, fixed_template_ports(name), 0.0);
    if (state.error_flag) {
        std::fprintf(stderr, "%s: %s / %s / %s\n", path.c_str(), std::string(state.messages.line(1)).c_str(),
                     std::string(state.messages.line(2)).c_str(), std::string(state.messages.line(3)).c_str());
        return false;
    }
    json = "{\"file\": \"" + name + "\", \"ports\": " + std::to_string(row.ports) + ", \"sets\": [";
    for (const DeviceDataSet* set = row.device.sets; set != nullptr; set = set->next) {
        json += std::string(set == row.device.sets ? "" : ", ") + "{\"f\": " + real(set->frequency) + ", \"s\": [";
        for (const SEntry* cell = set->matrix; cell != nullptr; cell = cell->next) {
            const Complex value = cell->value != nullptr ? *cell->value : Complex{};
            json += std::string(cell == set->matrix ? "" : ", ") + "[" + real(value.re) + ", " + real(value.im) + "]";
        }
        json += "]}";
    }
    json += "]}";
    return true;
}

}  // namespace
}  // namespace quib::test

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: quib_device_read_dump ZD_OHM FILE...\n", stderr);
        return 2;
    }
    const double zd_ohm = std::strtod(argv[1], nullptr);
    std::string all = "[\n";
    for (int k = 2; k < argc; ++k) {
        std::string json;
        if (!quib::test::file_json(zd_ohm, argv[k], json)) {
            return 1;
        }
        all += (k > 2 ? ",\n" : "") + json;
    }
    std::fputs((all + "\n]\n").c_str(), stdout);
    return 0;
}
