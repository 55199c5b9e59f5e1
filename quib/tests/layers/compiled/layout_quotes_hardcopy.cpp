// Compiled as part of quib_layout, which stands beside hardcopy/ and must not see it.
#include "hardcopy/artwork.h"
