// Printing the circuit's etching mask on the LaserJet or the dot-matrix printer.
#pragma once

#include <string>
#include <string_view>

#include "hardcopy/artwork_band.h"

namespace quib {

struct Board;
struct ProgramState;

// Prints the drawn circuit on the printer as an etching mask p times the board's size: the
// LaserJet when the board's artwork format says so, else the dot-matrix printer. Bands go to
// the printer as they are made; h between two bands halts.
void artwork_command(ProgramState& state);

// Waits for the printer (ten tries a second apart) with " Printer Offline " meanwhile;
// "Abandoning Print " and false when it stays offline.
bool printer_ready(ProgramState& state);

struct ArtworkLabels {
    std::string label_1;
    std::string label_2;
};
inline constexpr std::size_t label_capacity = 22;

// With the printer ready, opens its stream and asks for the two label lines under the title.
bool ask_labels(ProgramState& state, std::string_view title, ArtworkLabels& labels);

// W, the last printable column: p·s at the printer's dots per inch, at most a page's width.
int artwork_width(const Board& board, ArtworkPrinter printer);

}  // namespace quib
