// Parse steps the line kinds share: impedance units, corrections, missing numbers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quib {

struct Board;
struct ProgramState;
struct BoardState;
struct PartEntry;
struct ScannedValue;

// Steps that the parses of the line kinds (tline, qline, clines) share.

inline bool one_of(char ch, std::string_view set) {
    return set.find(ch) != std::string_view::npos;
}

// error_flag is set: the row becomes the current field.
bool row_failed(ProgramState& state, PartEntry& row);

// A number that may be left out is missing: no error, and what find_number wrote goes.
void drop_missing_number(ProgramState& state);

// before + the resolution label + after, for the messages about r.
std::string resolution_text(const BoardState& state, std::string_view before, std::string_view after);

// Registers the value with the sweep registry when it carries "?"; false when refused.
bool register_if_swept(ProgramState& state, PartEntry& row, const ScannedValue& value, char quantity, char unit);

// The value in ohms by its unit (Ω, S, z or Y normalised to zd), none for another unit.
std::optional<double> impedance_ohm(const Board& board, const ScannedValue& value);

// The four losses and the electrical flag, cleared before a line is parsed.
void clear_losses(PartEntry& row);

// Adds the n-th number, a correction in degrees (through eeff), h or mm, to the drawn length;
// any other unit fails with "Improper units", "used in length", " correction   ".
bool apply_length_correction(ProgramState& state, PartEntry& row, int n, double eeff);

}  // namespace quib
