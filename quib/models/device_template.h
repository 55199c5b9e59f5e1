// Which S-parameters a device file's data sets carry: `read_template`, the fixed templates.
#pragma once

#include <array>
#include <string_view>

namespace quib {

struct ProgramState;
struct PartEntry;

inline constexpr int device_max_ports = 9;

// Sij of a template: the wave leaving port i for a wave incident at port j (both from 1).
struct TemplateEntry {
    int leaving = 0;
    int incident = 0;
};

// Which S-parameters each data set carries, in file order, whether a frequency leads it, and
// the port count (the largest port named).
struct DeviceTemplate {
    std::array<TemplateEntry, device_max_ports * device_max_ports> entries{};
    int count = 0;
    int ports = 0;
    bool has_frequency = false;
};

// Reads a template line: "f" or "F" anywhere asks for frequencies, each "s" or "S" is followed
// by the two digits i and j of an Sij. False with error_flag and the message ("Bad port
// number", "0 port number", "Repeated sij", "No port numbers"; then "in device",
// "file template") when it cannot be used; an "s" with fewer than two characters after it
// is a bad port number.
bool read_template(ProgramState& state, PartEntry& row, std::string_view line, DeviceTemplate& result);

// The template of a file with the extension s1p to s4p: a frequency and every Sij, row by row
// (S11, S12, …, S1N, S21, …), except S11, S21, S12, S22 for two ports.
DeviceTemplate fixed_template(int ports);

}  // namespace quib
