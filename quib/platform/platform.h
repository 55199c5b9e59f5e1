// Everything the program relies on from its platform, held together over one backend.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "platform/backend.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/services.h"

namespace quib {

struct PlatformOptions {
    // Large enough that real circuits never exhaust it.
    std::size_t arena_bytes = 64u << 20;
    std::size_t heap_free_bytes = 4u << 20;
    std::string printer_path;
};

// Everything the program relies on from its platform, over one backend.
class Platform {
public:
    Platform(Backend& backend, PlatformOptions options);

    Backend& backend;
    Screen screen;
    Graphics graphics;
    Console console;
    Keyboard keyboard;
    Clock clock;
    Sound sound;
    DosServices dos;
    Printer printer;

    // Ends the program: the backend shuts down, a text-mode screen is copied to standard
    // output (as DOS leaves it on the console), then the exit hook runs with the code.
    [[noreturn]] void end_program(int exit_code);
    // The default exits the process; tests replace it with one that throws.
    std::function<void(int)> exit_hook;
};

}  // namespace quib
