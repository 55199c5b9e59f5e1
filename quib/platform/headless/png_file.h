#pragma once

#include <string>

#include "platform/screen.h"

namespace quib {

// Writes the picture as an 8-bit RGB PNG. The file appears whole or not at all: it is
// written beside the target and renamed. False with a message when it cannot be written.
bool write_png(const Image& image, const std::string& path, std::string& error);

// Reads a PNG of any colour type into an RGB picture; false with a message on failure.
bool read_png(const std::string& path, Image& image, std::string& error);

}  // namespace quib
