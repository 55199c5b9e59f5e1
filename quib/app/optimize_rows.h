// The numbers of parts rows the optimiser moves: found, read and written in the row's own form.
#pragma once

#include <optional>
#include <string>

#include "app/optimize_options.h"

namespace quib {

struct ProgramState;
struct MessageState;
struct PartEntry;

// A number of a row as written: its value before the prefix is applied, the prefix and unit
// after it ("nH", "Ω" in code page 437, empty when none) and whether it is the swept "?".
struct RowNumber {
    double value = 0.0;
    std::string suffix;
    bool swept = false;
};

// The number of a row, or none with the reason in `why` (an empty row, fewer numbers).
std::optional<RowNumber> read_row_number(ProgramState& state, const RowNumberRef& ref, std::string& why);

// The number written in place of the row's one at `position`, keeping everything around it,
// with as many digits as the row's 20 characters leave room for (at most 10 significant);
// false when not even its whole part fits.
bool write_row_number(MessageState& state, PartEntry& row, int position, double value);

// A number as a parts row writes it: plain decimal digits, no exponent, at most `room`
// characters and 10 significant digits; none when it cannot be written in that room.
std::optional<std::string> row_number_text(double value, std::size_t room);

// A prefix and unit from the command line (UTF-8 Ω ° µ, or O D U as the circuit file writes
// them) as a row holds it in code page 437; "dB" is the unit d of an attenuator.
std::string row_suffix_of(const std::string& typed);

}  // namespace quib
