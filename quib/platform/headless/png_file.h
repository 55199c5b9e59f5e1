// Screenshots as PNG files: written whole or not at all, and read back for the tests.
#pragma once

#include <string>

#include "platform/replacing_file.h"
#include "platform/screen.h"

namespace quib {

// Writes the picture as an 8-bit RGB PNG. The file appears whole or not at all: it is
// written beside the target and renamed; a named pipe nobody reads yet is tried again after
// each delay. False with a message when it cannot be written.
bool write_png(const Image& image, const std::string& path, std::string& error,
               const RetryDelay& delay = wait_for_real);

// Reads a PNG of any colour type into an RGB picture; false with a message on failure.
bool read_png(const std::string& path, Image& image, std::string& error);

}  // namespace quib
