// Device rows d and i: `scan_device`, `parse_device`, `add_device_kinds`.
#pragma once

#include <string>
#include <string_view>

namespace quib {

struct ProgramState;
struct PartEntry;
class PartKindTable;

// Device files larger than this are refused before they are read.
inline constexpr std::size_t device_file_max_bytes = 32u << 20;

// What a device description names: the file and the drawn length in mm (0: none given).
struct DeviceScan {
    std::string file_name;
    double length_mm = 0.0;
};

// The file name and drawn length of a d or i row ("device amp 2mm"); false with error_flag
// and the message when the description cannot be read.
bool scan_device(ProgramState& state, PartEntry& row, DeviceScan& scan);
// The ports of a fixed-template file (s1p to s4p after the first "." of its name, the part of
// the path after the last "/" or backslash), else 0.
int fixed_template_ports(std::string_view path);

// Reads the row's device file into the arena (kind d), or turns its n-port data into the
// (n + 1)-port indefinite matrices (kind i).
void parse_device(ProgramState& state, PartEntry& row, bool indefinite);
// The same for a file's text already read; fixed_ports as fixed_template_ports gives them.
void parse_device_text(ProgramState& state, PartEntry& row, bool indefinite, std::string_view text, int fixed_ports,
                       double scanned_length_mm);

// The row's part matrix at the current sweep frequency, interpolated from the data with a
// cursor that moves on with the frequency, so that a sweep of any length takes one matrix of
// the arena at a time.
void eval_device(ProgramState& state, PartEntry& row);

// Puts d and i into the table of part models.
void add_device_kinds(PartKindTable& table);

}  // namespace quib
