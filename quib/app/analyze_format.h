// How a result is written while the sweep runs: a header, then one piece per point.
#pragma once

#include <span>
#include <string>

#include "core/complex.h"

namespace quib {

// How a result is written while the sweep runs: a header, then one piece per point with its
// x value (a frequency, or the value of the swept part quantity) and the values of the
// parameters asked for, in their order.
class ResultFormat {
public:
    virtual ~ResultFormat() = default;
    virtual void append_header(std::string& text) const = 0;
    virtual void append_point(std::string& text, double x, std::span<const Complex> values) const = 0;
};

}  // namespace quib
