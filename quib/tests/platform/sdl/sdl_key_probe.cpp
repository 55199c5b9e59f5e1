// Prints each key the program reads from the real window, one line per key:
// "<character> <scan code> shift=<0|1>", where an extended key's character is 0 and its scan
// code is the second value read_key gives. Ends after Esc.
#include <cstdio>
#include <string>

#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"

int main() {
    std::string error;
    auto backend = quib::create_sdl_backend(quib::SdlOptions{}, error);
    if (!backend) {
        std::fprintf(stderr, "sdl_key_probe: %s\n", error.c_str());
        return 1;
    }
    quib::Platform platform(*backend, quib::PlatformOptions{});
    for (;;) {
        const int ch = platform.keyboard.read_key();
        const int scan = ch == 0 ? platform.keyboard.read_key() : platform.keyboard.last_scan_code();
        std::printf("%d %d shift=%d\n", ch, scan, platform.keyboard.shift_held() ? 1 : 0);
        std::fflush(stdout);
        if (ch == 27) {
            break;
        }
    }
    backend->shut_down(platform.screen);
    return 0;
}
