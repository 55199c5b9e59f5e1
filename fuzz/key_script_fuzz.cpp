// Fuzz target: any key script is refused with a message or parsed into steps, never both.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/headless/key_script.h"

// A script is either refused with a message or parsed into steps, never both.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const quib::KeyScript script = quib::parse_key_script(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!script.error.empty() && !script.steps.empty()) {
        __builtin_trap();
    }
    if (!script.error.empty() && !script.error.starts_with("line ")) {
        __builtin_trap();
    }
    return 0;
}
