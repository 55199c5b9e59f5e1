#pragma once

#include <string>

#include "app/analyze_table.h"

namespace quib {

// A header line naming the x column and the real and imaginary part of each parameter, then
// one line per point; every number with 17 significant digits.
std::string csv_text(const SweepTable& table);

}  // namespace quib
