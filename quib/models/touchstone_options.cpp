// A Touchstone file's option line and the comment and option lines before its data.
#include "models/touchstone_options.h"

#include <array>
#include <cctype>
#include <optional>
#include <string>

#include "core/complex.h"
#include "core/program_state.h"
#include "models/description.h"
#include "models/device_stream.h"

namespace quib {
namespace {

// Stands for the whole option line until an R word replaces it; read_option_line stores it before
// looking at any word.
constexpr double touchstone_default_ohm = 50.0;
constexpr double touchstone_default_unit_hz = 1e9;

struct FrequencyWord {
    std::string_view word;
    double hz;
};

// The words are held in capitals because frequency_unit_hz compares exactly; read_option_line
// passes its words through upper first, so "MHz" matches "MHZ" and gives 1e6.
constexpr std::array<FrequencyWord, 4> frequency_words{{{"HZ", 1.0}, {"KHZ", 1e3}, {"MHZ", 1e6}, {"GHZ", 1e9}}};

std::string upper(std::string_view word) {
    std::string text(word);
    for (char& ch : text) {
        // std::toupper is undefined for negative values other than EOF, which a plain char above
        // 127 can be, hence the step through unsigned char.
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    }
    return text;
}

// The next blank-separated word of the line, taken; empty at its end.
std::string_view next_word(std::string_view& line) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        line = {};
        return {};
    }
    line.remove_prefix(start);
    // The last word has no blank after it, so the search gives npos; clamping to the line's size
    // keeps remove_prefix within the view.
    const std::size_t end = std::min(line.find_first_of(" \t"), line.size());
    const std::string_view word = line.substr(0, end);
    line.remove_prefix(end);
    return word;
}

std::optional<double> frequency_unit_hz(std::string_view word) {
    for (const FrequencyWord& entry : frequency_words) {
        if (word == entry.word) {
            return entry.hz;
        }
    }
    return std::nullopt;
}

// Returns false so that a caller can report the failure and leave in one statement.
bool refuse(ProgramState& state, PartEntry& row, std::initializer_list<std::string_view> lines) {
    fail_row(state, row, lines);
    return false;
}

}  // namespace

bool read_option_line(ProgramState& state, PartEntry& row, std::string_view line, DeviceUnits& units) {
    // Without a '#', npos + 1 wraps to 0 and nothing is removed. With the cut at '!' below, "# MHz
    // S RI R 75 ! note" leaves " MHz S RI R 75 ".
    line.remove_prefix(line.find('#') + 1);
    line = line.substr(0, line.find('!'));
    double unit_hz = touchstone_default_unit_hz;
    units.format = DataFormat::magnitude_angle;
    units.reference_ohm = touchstone_default_ohm;
    for (std::string_view word = next_word(line); !word.empty(); word = next_word(line)) {
        const std::string key = upper(word);
        if (const std::optional<double> hz = frequency_unit_hz(key)) {
            unit_hz = *hz;
        } else if (key == "S") {
            continue;
        } else if (key == "Y" || key == "Z" || key == "H" || key == "G") {
            return refuse(state, row, {"Only S-parameter", "Touchstone files", "can be read"});
        } else if (key == "MA" || key == "DB" || key == "RI") {
            units.format = key == "MA"   ? DataFormat::magnitude_angle
                           : key == "DB" ? DataFormat::db_angle
                                         : DataFormat::real_imaginary;
        } else if (key == "R") {
            // Takes the number along with its R; left in the line, "75" would come round as a key
            // of its own and be refused.
            const std::optional<double> ohm = convert_number(next_word(line));
            if (!ohm || *ohm <= 0.0) {
                return refuse(state, row, {"Bad option line", "in device file"});
            }
            units.reference_ohm = *ohm;
        } else {
            return refuse(state, row, {"Bad option line", "in device file"});
        }
    }
    // Waits until the loop is done because the unit may stand anywhere in the line, and a later
    // unit word replaces an earlier one.
    set_frequency_units(units, unit_hz, si_prefix_factor(state.board.fd_prefix));
    return true;
}

// Blank, comment and option lines are consumed until the first data line. With no option line,
// units keeps the values of a fresh DeviceUnits.
bool read_touchstone_header(ProgramState& state, PartEntry& row, DeviceStream& stream, DeviceUnits& units) {
    units = DeviceUnits{};
    bool options_read = false;
    while (!stream.at_end()) {
        const std::size_t line_start = stream.position();
        const std::string_view line = stream.rest_of_line();
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '!') {
            continue;
        }
        if (line[first] == '[') {
            return refuse(state, row, {"Touchstone 2 file", "cannot be read"});
        }
        if (line[first] != '#') {
            // The data line has already been consumed by rest_of_line, so the stream goes back to
            // its start for whoever reads the data.
            stream.seek(line_start);
            return true;
        }
        // Only the first option line counts; later ones are comments.
        if (!options_read && !read_option_line(state, row, line, units)) {
            return false;
        }
        options_read = true;
    }
    // A file that ends without a data line also succeeds here, with the stream at its end.
    return true;
}

}  // namespace quib
