// The SDL window: opened, the picture streamed into a texture, scaled and read back.
#include "platform/sdl/sdl_window.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace quib {

// Builds the window, then its renderer, then the object that owns both. Until that object exists,
// a failure must destroy the window by hand; afterwards dropping result does it.
std::unique_ptr<SdlWindow> SdlWindow::open(const SdlLibrary& sdl, const std::string& title, int scale,
                                           std::string& error) {
    SDL_Window* window = sdl.CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          scale * screen_width_px, scale * vga_height_px, SDL_WINDOW_RESIZABLE);
    if (window == nullptr) {
        error = std::string("cannot open the window: ") + sdl.GetError();
        return nullptr;
    }
    // SDL's own renderer: whole-factor scaling of a 640-pixel picture is cheap without a GPU,
    // its pixels are exactly those of render_screen, and it needs no graphics driver.
    SDL_Renderer* renderer = sdl.CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) {
        error = std::string("cannot draw into the window: ") + sdl.GetError();
        sdl.DestroyWindow(window);
        return nullptr;
    }
    std::unique_ptr<SdlWindow> result(new SdlWindow(sdl, window, renderer, scale));
    if (!result->fit_picture(screen_width_px, vga_height_px)) {
        error = std::string("cannot draw into the window: ") + sdl.GetError();
        return nullptr;
    }
    // No pixels are held yet, so this paints the window black until the first show.
    result->redraw();
    return result;
}

SdlWindow::SdlWindow(const SdlLibrary& sdl, SDL_Window* window, SDL_Renderer* renderer, int scale)
    : sdl_(sdl), window_(window), renderer_(renderer), scale_(scale) {}

SdlWindow::~SdlWindow() {
    // The reverse of the order of creation: the texture belongs to the renderer, and the renderer
    // draws into the window.
    if (texture_ != nullptr) {
        sdl_.DestroyTexture(texture_);
    }
    sdl_.DestroyRenderer(renderer_);
    sdl_.DestroyWindow(window_);
}

// Makes a texture for a new picture size and resizes the window to suit, keeping the whole factor
// it has now. False means there is no texture; show then tries again with the next picture.
bool SdlWindow::fit_picture(int width_px, int height_px) {
    int window_width = 0;
    int window_height = 0;
    sdl_.GetWindowSize(window_, &window_width, &window_height);
    int factor = scale_;
    if (shown_.width > 0 && shown_.height > 0) {
        // A window of 1300 by 820 around a 640 by 400 picture gives 2 both ways, so a 720 by 400
        // picture gets 1440 by 800. A window smaller than the picture would give 0, hence the
        // lower bound of 1.
        factor = std::max(1, std::min(window_width / shown_.width, window_height / shown_.height));
    }
    if (texture_ != nullptr) {
        sdl_.DestroyTexture(texture_);
    }
    texture_ = sdl_.CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width_px, height_px);
    if (texture_ == nullptr) {
        return false;
    }
    sdl_.SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    // Smaller than the picture, the window shows it at a fraction of its size.
    sdl_.SetWindowMinimumSize(window_, width_px / 2, height_px / 2);
    // With no earlier picture the window already has its starting size, and with an unchanged one
    // the user's own size is kept.
    if (shown_.width > 0 && (width_px != shown_.width || height_px != shown_.height)) {
        sdl_.SetWindowSize(window_, factor * width_px, factor * height_px);
    }
    // Only the size is recorded. The empty pixels keep draw from copying a texture that has not
    // been filled.
    shown_ = Image{width_px, height_px, {}};
    return true;
}

void SdlWindow::show(Image picture) {
    const bool same_size = picture.width == shown_.width && picture.height == shown_.height;
    // An unchanged picture costs a comparison and no drawing, so show may be called often.
    if (same_size && texture_ != nullptr && picture.rgb == shown_.rgb) {
        return;
    }
    if (!same_size || texture_ == nullptr) {
        if (!fit_picture(picture.width, picture.height)) {
            return;
        }
    }
    // The last argument is the length of a row in bytes: 640 pixels make 2560.
    sdl_.UpdateTexture(texture_, nullptr, picture.rgb.data(), picture.width * static_cast<int>(sizeof(std::uint32_t)));
    // Moved only after the upload has read the pixels, and before redraw, which takes the
    // picture's size from here.
    shown_ = std::move(picture);
    redraw();
}

// Worked out afresh on each call, so that draw and screen_point agree after the window is resized.
PictureRect SdlWindow::placement() const {
    int width = 0;
    int height = 0;
    if (sdl_.GetRendererOutputSize(renderer_, &width, &height) != 0) {
        return PictureRect{};
    }
    return fit_picture_in(width, height, shown_.width, shown_.height);
}

// Leaves the frame unpresented, so that read_back can read it first. The clearing makes the black
// borders around the picture.
void SdlWindow::draw() {
    sdl_.SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
    sdl_.RenderClear(renderer_);
    if (texture_ != nullptr && !shown_.rgb.empty()) {
        const PictureRect placed = placement();
        const SDL_Rect target{placed.left, placed.top, placed.width, placed.height};
        sdl_.RenderCopy(renderer_, texture_, nullptr, &target);
    }
}

std::optional<PicturePoint> SdlWindow::screen_point(int x, int y) const {
    // Mouse positions are in window points, which may be fewer than the renderer's pixels.
    int window_width = 0;
    int window_height = 0;
    int output_width = 0;
    int output_height = 0;
    sdl_.GetWindowSize(window_, &window_width, &window_height);
    if (sdl_.GetRendererOutputSize(renderer_, &output_width, &output_height) != 0 || window_width <= 0 ||
        window_height <= 0) {
        return std::nullopt;
    }
    // In a window 640 points wide with 1280 pixels of output, x = 100 becomes 200 before the
    // picture's place is taken into account.
    return picture_point(placement(), shown_.width, shown_.height, x * output_width / window_width,
                         y * output_height / window_height);
}

void SdlWindow::set_title(const std::string& title) {
    sdl_.SetWindowTitle(window_, title.c_str());
}

void SdlWindow::redraw() {
    draw();
    sdl_.RenderPresent(renderer_);
}

// Draws again because SDL does not keep the frame's contents after presenting, and reads before it
// presents.
Image SdlWindow::read_back() {
    draw();
    Image image;
    if (sdl_.GetRendererOutputSize(renderer_, &image.width, &image.height) == 0) {
        image.rgb.resize(static_cast<std::size_t>(image.width) * image.height);
        if (sdl_.RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB888, image.rgb.data(),
                                  image.width * static_cast<int>(sizeof(std::uint32_t))) != 0) {
            // A failed read gives an empty image, not one of zeros that could pass for a black
            // window.
            image = Image{};
        }
    }
    for (auto& pixel : image.rgb) {
        // The format leaves the top byte unused; clearing it lets pixels be compared by colour
        // alone.
        pixel &= 0xFFFFFFu;
    }
    sdl_.RenderPresent(renderer_);
    return image;
}

std::uint32_t SdlWindow::id() const {
    return sdl_.GetWindowID(window_);
}

void SdlWindow::set_icon(const Image& icon) {
    // SDL only reads the pixels while it copies them for the window manager.
    std::vector<std::uint32_t> pixels = icon.rgb;
    // The surface borrows the pixels, so the vector must outlive it. The final mask of 0 means no
    // alpha, which makes the icon opaque.
    SDL_Surface* surface = sdl_.CreateRGBSurfaceFrom(pixels.data(), icon.width, icon.height, 32, icon.width * 4,
                                                     0xFF0000, 0x00FF00, 0x0000FF, 0);
    if (surface != nullptr) {
        sdl_.SetWindowIcon(window_, surface);
        sdl_.FreeSurface(surface);
    }
}

}  // namespace quib
