// Template lines read into their Sij entries, and the fixed templates of s1p to s4p files.
#include "models/device_template.h"

#include <algorithm>

#include "models/description.h"

namespace quib {
namespace {

// Builds the list that says which Sij each number pair of a data set belongs to, either from a
// template line or from a port count alone. read_template cuts the line at each "s" and hands the
// two characters after it to add_entry, which checks them and appends. A failure passes through
// fail_template to the row and comes back as false, with the entries accepted so far still in the
// result. fixed_template makes no checks, so its port count must not exceed device_max_ports.
bool digit(char ch) {
    return ch >= '0' && ch <= '9';
}

bool fail_template(ProgramState& state, PartEntry& row, std::string_view line1) {
    fail_row(state, row, {line1, "in device", "file template"});
    return false;
}

bool add_entry(ProgramState& state, PartEntry& row, std::string_view port_text, DeviceTemplate& result) {
    if (!digit(port_text[0]) || !digit(port_text[1])) {
        return fail_template(state, row, "Bad port number");
    }
    const TemplateEntry entry{port_text[0] - '0', port_text[1] - '0'};
    if (entry.leaving == 0 || entry.incident == 0) {
        return fail_template(state, row, "0 port number");
    }
    const auto begin = result.entries.begin();
    const auto end = begin + result.count;
    // Digits 1 to 9 without repeats allow at most 81 pairs, the size of the array, so this search
    // also keeps the append below within bounds.
    if (std::any_of(begin, end, [&entry](const TemplateEntry& seen) {
            return seen.leaving == entry.leaving && seen.incident == entry.incident;
        })) {
        return fail_template(state, row, "Repeated sij");
    }
    result.entries[static_cast<std::size_t>(result.count++)] = entry;
    // The largest port counts even if others are absent: S31 alone gives three ports and one
    // entry.
    result.ports = std::max({result.ports, entry.leaving, entry.incident});
    return true;
}

}  // namespace

bool read_template(ProgramState& state, PartEntry& row, std::string_view line, DeviceTemplate& result) {
    result = DeviceTemplate{};
    // This must look at the whole line before the loop cuts pieces off its front.
    result.has_frequency = line.find_first_of("fF") != std::string_view::npos;
    for (std::size_t at = line.find_first_of("sS"); at != std::string_view::npos; at = line.find_first_of("sS")) {
        line.remove_prefix(at + 1);
        // add_entry reads both characters without testing the length.
        if (line.size() < 2) {
            return fail_template(state, row, "Bad port number");
        }
        if (!add_entry(state, row, line.substr(0, 2), result)) {
            return false;
        }
        line.remove_prefix(2);
    }
    if (result.count == 0) {
        return fail_template(state, row, "No port numbers");
    }
    return true;
}

DeviceTemplate fixed_template(int ports) {
    DeviceTemplate result;
    result.has_frequency = true;
    result.ports = ports;
    for (int i = 1; i <= ports; ++i) {
        for (int j = 1; j <= ports; ++j) {
            result.entries[static_cast<std::size_t>(result.count++)] = TemplateEntry{i, j};
        }
    }
    // The loops leave S12 at index 1 and S21 at index 2; two-port data come with S21 first.
    if (ports == 2) {
        std::swap(result.entries[1], result.entries[2]);
    }
    return result;
}

}  // namespace quib
