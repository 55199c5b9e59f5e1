// What `quib --artwork gerber FILE --out BASE` is asked for, and the checks of its options.
#pragma once

#include <string>
#include <string_view>

#include "hardcopy/gerber_layers.h"

namespace quib {

struct ArtworkOptions {
    std::string file;  // the circuit file
    std::string base;  // --out: BASE of BASE-F_Cu.gbr …
    ViaSizes vias;
};

// Takes the value of one artwork option (--artwork, --via-drill, --via-pad); false with a
// message for a value the option cannot take.
bool take_artwork_value(std::string_view name, std::string_view value, ArtworkOptions& options, std::string& error);

// The pad must be wider than its hole, and the files need their base. False with a message.
bool check_artwork_options(const ArtworkOptions& options, std::string& error);

}  // namespace quib
