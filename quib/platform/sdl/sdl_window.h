// The SDL window and its picture, shown at the largest whole scale that fits.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/screen.h"
#include "platform/sdl/picture_fit.h"
#include "platform/sdl/sdl_library.h"

namespace quib {

// The window and what draws into it: the picture in a streaming texture, shown at the
// largest whole factor that fits the window, centred on black, pixels kept sharp; a
// fractional size only when not even the picture's own fits.
class SdlWindow {
public:
    // The window at scale × 640×480; null with the reason in error when SDL cannot make it.
    static std::unique_ptr<SdlWindow> open(const SdlLibrary& sdl, const std::string& title, int scale,
                                           std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Shows the picture; uploads it only when it differs from the one shown.
    void show(Image picture);
    // Draws the shown picture again (after the window was uncovered or resized).
    void redraw();
    Image read_back();
    std::uint32_t id() const;
    // The pixel of the program's screen under a point of the window; none outside the picture.
    std::optional<PicturePoint> screen_point(int x, int y) const;
    void set_title(const std::string& title);
    // The picture the desktop shows for the window (its title bar, the task bar).
    void set_icon(const Image& icon);

private:
    SdlWindow(const SdlLibrary& sdl, SDL_Window* window, SDL_Renderer* renderer, int scale);
    // A texture and logical size for a picture of another size; the window keeps its factor.
    bool fit_picture(int width_px, int height_px);
    void draw();
    PictureRect placement() const;

    const SdlLibrary& sdl_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int scale_ = 1;
    Image shown_{};
};

}  // namespace quib
