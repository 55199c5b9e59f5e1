// What a printer would make of a byte stream, for the artwork tests to compare.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quib::test {

// Dot rows of a printed raster, '#' for a black dot and '.' for white, all of one width.
using DotPicture = std::vector<std::string>;

// What a printer would make of a byte stream: its commands in order, the text it prints
// (the labels) and the raster, whose row 0 is the first raster row printed.
struct Printout {
    std::vector<std::string> commands;  // each without its ESC, raster data left out
    std::vector<std::string> texts;     // runs of printable characters
    DotPicture raster;
    std::string error;  // not empty when the stream is not what the printer takes
};

// A LaserJet (PCL) stream: ESC E and two-character commands, parameterised commands with
// their groups and value fields, and raster rows sent with ESC *b#W.
Printout decode_pcl(std::string_view bytes);

// An 8-pin dot-matrix (ESC/P) stream: every ESC L pass prints eight pins two 144-dpi rows
// apart, and ESC J n moves the paper n/216 inch.
Printout decode_escp(std::string_view bytes);

}  // namespace quib::test
