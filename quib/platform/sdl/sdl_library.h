// The SDL functions the window calls, loaded only when a window is first asked for.
#pragma once

#include <SDL.h>

#include <string>

namespace quib {

// The SDL functions the window backend calls. The program does not link SDL: the library is
// opened when a window is first asked for, so that a run without one (the analysis, --help,
// --version) never loads SDL nor the fifty libraries it pulls in.
// clang-format off
#define QUIB_SDL_FUNCTIONS(X) \
    X(CloseAudioDevice) \
    X(CreateRGBSurfaceFrom) \
    X(CreateRenderer) \
    X(CreateTexture) \
    X(CreateWindow) \
    X(Delay) \
    X(DestroyRenderer) \
    X(DestroyTexture) \
    X(DestroyWindow) \
    X(FreeSurface) \
    X(GetClipboardText) \
    X(GetCurrentVideoDriver) \
    X(GetDisplayUsableBounds) \
    X(GetError) \
    X(GetHint) \
    X(GetRendererOutputSize) \
    X(GetTicks64) \
    X(GetWindowID) \
    X(GetWindowSize) \
    X(InitSubSystem) \
    X(OpenAudioDevice) \
    X(PauseAudioDevice) \
    X(PollEvent) \
    X(Quit) \
    X(QuitSubSystem) \
    X(RenderClear) \
    X(RenderCopy) \
    X(RenderPresent) \
    X(RenderReadPixels) \
    X(SetClipboardText) \
    X(SetHint) \
    X(SetRenderDrawColor) \
    X(SetTextureScaleMode) \
    X(SetWindowIcon) \
    X(SetWindowMinimumSize) \
    X(SetWindowSize) \
    X(SetWindowTitle) \
    X(StartTextInput) \
    X(UpdateTexture) \
    X(WasInit) \
    X(free)
// clang-format on

struct SdlLibrary {
#define QUIB_SDL_POINTER(name) decltype(&SDL_##name) name = nullptr;
    QUIB_SDL_FUNCTIONS(QUIB_SDL_POINTER)
#undef QUIB_SDL_POINTER
};

// The library, opened once for the whole process and never closed (SDL keeps threads and
// state of its own); null with the reason when it or one of its functions cannot be found.
const SdlLibrary* sdl_library(std::string& error);

}  // namespace quib
