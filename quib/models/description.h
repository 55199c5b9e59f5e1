// The description language of parts rows: its signs and the readers of its numbers.
#pragma once

#include <optional>
#include <string_view>

#include "core/cp437_signs.h"
#include "core/messages.h"
#include "core/part_kinds.h"
#include "core/records.h"
#include "core/short_string.h"

namespace quib {

struct ProgramState;

// One number of a row: its value times the prefix factor (and times 1000 for the unit m),
// the number as collected ("1.0" for a bare "?"), the unit letter ('?' when none), the prefix
// letter (blank when none) and whether it carried the sweep mark.
struct ScannedValue {
    double value = 0.0;
    FieldText text;
    char unit = '?';
    char prefix = ' ';
    bool swept = false;
};

// The collected digits of a number ("." as the decimal point) as a finite real; false when
// the text is empty or is no number.
bool convert_decimal(std::string_view digits, double& value);

// Position (from 1) of the first character of the n-th number token of the text, skipping
// comments in parentheses; 0 with error_flag and "Number is missing" in line 2 when missing.
int find_number(MessageState& state, std::string_view text, int n);

// The n-th number of the row with its prefix and unit. On failure error_flag is set, the
// message written and the row made the current field.
ScannedValue read_value(ProgramState& state, PartEntry& row, int n);

// The n-th number of a field's text without prefix or unit ("Invalid number" on failure).
double read_plain_number(ProgramState& state, PartEntry& field, int n);
// The same number read without a message or a current field; none when it is missing or
// invalid.
std::optional<double> plain_number(std::string_view text, int n);

// The part is drawn with the artificial Manhattan sizes.
bool drawn_manhattan(const Board& board, const PartEntry& row);
// The row asks for the full physical model ("!" in a t or c row).
bool full_model(const PartEntry& row);

// A failed check of a row: fail_lines from line 1 on (lines not given keep what they held),
// the row made the current field.
void fail_row(ProgramState& state, PartEntry& row, MessageTexts lines);

}  // namespace quib
