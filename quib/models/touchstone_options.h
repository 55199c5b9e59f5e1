// Reading the option line of a Touchstone file, and the lines before its data.
#pragma once

#include <string_view>

#include "models/device_units.h"

namespace quib {

struct ProgramState;
struct PartEntry;
class DeviceStream;

// The option line of a Touchstone file ("# GHz S MA R 50", words in any order and case):
// frequency unit Hz, kHz, MHz or GHz, parameter S, format MA, DB or RI, reference impedance
// R and its ohms; what it leaves out is GHz, MA and R 50. False with error_flag and the message
// for another parameter kind (Y, Z, H, G) or a word it does not know.
bool read_option_line(ProgramState& state, PartEntry& row, std::string_view line, DeviceUnits& units);

// Passes over the comment and option lines before the data of a Touchstone file, which it is
// left at, honouring the first option line; without one the file is read in the program's
// frequency unit as magnitude and angle, referred to zd. A keyword in brackets (a Touchstone 2
// file) is refused with error_flag and the message.
bool read_touchstone_header(ProgramState& state, PartEntry& row, DeviceStream& stream, DeviceUnits& units);

}  // namespace quib
