#pragma once

#include <string>
#include <vector>

#include "core/complex.h"

namespace quib {

// The result of an analysis: the x value of every point (a frequency, or the value of the
// swept part quantity) and, for each S-parameter, its value at every point.
struct SweepTable {
    std::string x_name;              // the x column's name with its unit, "f [GHz]"
    std::vector<double> x;
    std::vector<std::string> names;  // "S21", in the order asked for
    std::vector<std::vector<Complex>> values;  // [parameter][point]
};

}  // namespace quib
