// Debian's SDL 2 library opened at run time and its functions looked up.
#include "platform/sdl/sdl_library.h"

#include <dlfcn.h>

namespace quib {
namespace {

// The name of Debian's SDL 2 run-time library, which the development package links as well.
constexpr const char* library_name = "libSDL2-2.0.so.0";

struct LoadedLibrary {
    SdlLibrary functions;
    std::string error;
};

LoadedLibrary load() {
    LoadedLibrary loaded;
    void* handle = ::dlopen(library_name, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = ::dlerror();
        loaded.error = std::string("cannot load SDL for the window: ") + (reason != nullptr ? reason : library_name);
        return loaded;
    }
#define QUIB_SDL_FIND(name)                                                                                   \
    loaded.functions.name = reinterpret_cast<decltype(&SDL_##name)>(::dlsym(handle, "SDL_" #name));           \
    if (loaded.functions.name == nullptr && loaded.error.empty()) {                                           \
        loaded.error = std::string("cannot load SDL for the window: ") + library_name + " has no SDL_" #name; \
    }
    QUIB_SDL_FUNCTIONS(QUIB_SDL_FIND)
#undef QUIB_SDL_FIND
    return loaded;
}

}  // namespace

const SdlLibrary* sdl_library(std::string& error) {
    // Loaded at the first window; SDL itself is one per process.
    static const LoadedLibrary loaded = load();
    if (!loaded.error.empty()) {
        error = loaded.error;
        return nullptr;
    }
    return &loaded.functions;
}

}  // namespace quib
