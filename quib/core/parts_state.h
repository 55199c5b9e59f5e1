// The parts rows and the kinds of part they may name.
#pragma once

#include <array>

#include "core/part_kinds.h"
#include "core/records.h"

namespace quib {

// The parts rows a to r: the part of the state the parts window and the models read.
struct PartsState {
    PartKindTable part_kinds;
    std::array<PartEntry, parts_row_count> parts{};
};

}  // namespace quib
