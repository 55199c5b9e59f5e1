// The graphics services: detection, modes, colours, line and fill styles, viewports, pixels.
#include <algorithm>

#include "platform/graphics.h"
#include "platform/raster.h"

namespace quib {

namespace {

constexpr int max_colour = 15;

// Keeps the low four bits, so any int becomes an index from 0 to 15: 16 wraps to 0, 17 to 1 and -1
// to 15.
std::uint8_t palette_index(int colour) {
    return static_cast<std::uint8_t>(colour & max_colour);
}

// Our own bit patterns, first pixel in the high bit.
std::uint16_t resolved_line_pattern(LineStyle style, std::uint16_t user_pattern) {
    switch (style) {
    // Read from the high bit, dotted is two pixels on and two off, centre 7 on, 3 off, 3 on, 3
    // off, and dashed 10 on and 6 off. Solid, and any value outside the enumeration, leaves the
    // switch for the full pattern.
    case LineStyle::dotted: return 0xCCCC;
    case LineStyle::centre: return 0xFE38;
    case LineStyle::dashed: return 0xFFC0;
    case LineStyle::user: return user_pattern;
    case LineStyle::solid: break;
    }
    return 0xFFFF;
}

}  // namespace

std::uint16_t Graphics::Impl::line_pattern(const Graphics& graphics) {
    return resolved_line_pattern(graphics.line_style_, graphics.line_pattern_);
}

Stroke Graphics::Impl::stroke(const Graphics& graphics, const Canvas& canvas) {
    return Stroke{graphics.colour_, line_pattern(graphics), graphics.thickness_, clip_box(canvas)};
}

// The viewport's corner is the origin whether clipping is on or off; the flag only decides if the
// clip box is the viewport or the whole screen. With clipping off, a shape may thus run past the
// viewport. Both cases stay within the framebuffer's rows.
Canvas Graphics::Impl::canvas(Graphics& graphics) {
    Canvas canvas{graphics.screen_};
    canvas.origin_x = graphics.view_left_;
    canvas.origin_y = graphics.view_top_;
    const int screen_bottom = framebuffer_rows(graphics.screen_) - 1;
    canvas.clip_left = graphics.clip_ ? graphics.view_left_ : 0;
    canvas.clip_top = graphics.clip_ ? graphics.view_top_ : 0;
    canvas.clip_right = graphics.clip_ ? std::min(graphics.view_right_, screen_width_px - 1) : screen_width_px - 1;
    canvas.clip_bottom = graphics.clip_ ? std::min(graphics.view_bottom_, screen_bottom) : screen_bottom;
    return canvas;
}

// The guard that drawing calls make first. With graphics off it records the error for `result` and
// the caller returns without touching the pixels.
bool Graphics::Impl::start_drawing(Graphics& graphics) {
    if (graphics.screen_.graphics_active) return true;
    graphics.result_ = graphics_not_initialised;
    return false;
}

Graphics::Graphics(Screen& screen) : screen_(screen) {}

void Graphics::detect(int& driver, int& mode) const {
    driver = vga_driver;
    mode = vga_hi_mode;
}

int Graphics::register_driver() {
    result_ = graphics_ok;
    return graphics_ok;
}

void Graphics::init(int driver, int mode) {
    // A drawing call made while graphics were off must not fail the switch to graphics.
    result_ = graphics_ok;
    // Overwrites both local copies, so the mode passed along with `detect_driver` is ignored.
    if (driver == detect_driver) detect(driver, mode);
    int height_px = 0;
    if (driver == vga_driver) {
        height_px = vga_height_px;
        if (mode != vga_hi_mode) result_ = graphics_invalid_mode;
    } else if (driver == ega_driver) {
        height_px = ega_height_px;
        if (mode != ega_hi_mode) result_ = graphics_invalid_mode;
    } else {
        result_ = graphics_invalid_driver;
    }
    // A refused driver or mode returns before anything is changed, so the earlier screen, its
    // pixels and the drawing settings stay in force.
    if (result_ != graphics_ok) return;

    screen_.graphics_active = true;
    screen_.height_px = height_px;
    screen_.pixels.assign(static_cast<std::size_t>(screen_width_px) * height_px, 0);
    screen_.background = 0;
    colour_ = max_colour;
    fill_colour_ = max_colour;
    fill_pattern_ = FillPattern::solid;
    line_style_ = LineStyle::solid;
    line_pattern_ = 0xFFFF;
    thickness_ = normal_width;
    justify_h_ = HorizontalJustify::left;
    justify_v_ = VerticalJustify::top;
    view_left_ = 0;
    view_top_ = 0;
    view_right_ = screen_width_px - 1;
    view_bottom_ = height_px - 1;
    clip_ = true;
    // Told last, when the screen already has its new height and is cleared.
    if (sink_ != nullptr) sink_->start(height_px);
}

void Graphics::close() {
    screen_.graphics_active = false;
}

bool Graphics::active() const {
    return screen_.graphics_active;
}

// Reading the code resets it, so a second call in a row gives `graphics_ok`; keep the value if it
// is also needed for `error_text`.
int Graphics::result() {
    const int code = result_;
    result_ = graphics_ok;
    return code;
}

std::string Graphics::error_text(int code) {
    switch (code) {
    case graphics_ok: return "No graphics error";
    case graphics_not_initialised: return "Graphics are not switched on";
    case graphics_not_detected: return "No graphics adapter was found";
    case graphics_invalid_driver: return "Unknown graphics driver";
    case graphics_invalid_mode: return "The graphics driver has no such mode";
    case graphics_invalid_viewport: return "The viewport does not lie on the screen";
    default: return "Unknown graphics error " + std::to_string(code);
    }
}

int Graphics::max_x() const {
    return screen_width_px - 1;
}

int Graphics::max_y() const {
    return screen_.height_px - 1;
}

void Graphics::set_color(int colour) {
    colour_ = palette_index(colour);
}

int Graphics::color() const {
    return colour_;
}

// Only the index is stored. No pixel is rewritten, since those of colour 0 stand for the
// background.
void Graphics::set_background(int colour) {
    screen_.background = palette_index(colour);
}

int Graphics::background() const {
    return screen_.background;
}

void Graphics::set_line_style(LineStyle style, std::uint16_t pattern, int thickness) {
    line_style_ = style;
    line_pattern_ = pattern;
    // Any other width falls back to normal, so a `Stroke` carries one of these two values only.
    thickness_ = thickness == thick_width ? thick_width : normal_width;
}

void Graphics::set_fill_style(FillPattern pattern, int colour) {
    fill_pattern_ = pattern;
    fill_colour_ = palette_index(colour);
}

void Graphics::set_text_justify(HorizontalJustify horizontal, VerticalJustify vertical) {
    justify_h_ = horizontal;
    justify_v_ = vertical;
}

// Takes absolute screen coordinates, not ones relative to the current viewport. A box that is
// reversed or leaves the screen is refused whole and the old viewport stays.
void Graphics::set_viewport(int left, int top, int right, int bottom, bool clip) {
    if (left < 0 || top < 0 || right >= screen_width_px || bottom >= screen_.height_px || left > right ||
        top > bottom) {
        result_ = graphics_invalid_viewport;
        return;
    }
    view_left_ = left;
    view_top_ = top;
    view_right_ = right;
    view_bottom_ = bottom;
    clip_ = clip;
}

void Graphics::clear_viewport() {
    if (!Impl::start_drawing(*this)) return;
    // Clears the viewport's box even when clipping is off, one row at a time because it may be
    // narrower than the screen.
    const int bottom = std::min(view_bottom_, framebuffer_rows(screen_) - 1);
    for (int y = view_top_; y <= bottom; ++y) {
        std::fill_n(&screen_.pixel(view_left_, y), view_right_ - view_left_ + 1, std::uint8_t{0});
    }
    if (sink_ != nullptr) sink_->fill_box(PixelBox{view_left_, view_top_, view_right_, bottom}, FillPattern::solid, 0);
}

void Graphics::clear_device() {
    if (!Impl::start_drawing(*this)) return;
    std::fill(screen_.pixels.begin(), screen_.pixels.end(), std::uint8_t{0});
    // The viewport goes back to the full screen, while the clip flag, colours and styles stay as
    // set.
    view_left_ = 0;
    view_top_ = 0;
    view_right_ = screen_width_px - 1;
    view_bottom_ = screen_.height_px - 1;
    if (sink_ != nullptr) {
        sink_->fill_box(PixelBox{0, 0, view_right_, framebuffer_rows(screen_) - 1}, FillPattern::solid, 0);
    }
}

void Graphics::put_pixel(int x, int y, int colour) {
    if (!Impl::start_drawing(*this)) return;
    Canvas canvas = Impl::canvas(*this);
    if (canvas.clips_away(x, y)) return;
    canvas.plot(x, y, palette_index(colour));
    // The sink expects absolute coordinates: x = 5 in a viewport starting at 100 is told as 105.
    if (sink_ != nullptr) sink_->pixel(x + canvas.origin_x, y + canvas.origin_y, palette_index(colour));
}

// Null turns the telling off. A sink set while graphics are on gets no `start` until the next
// `init`.
void Graphics::set_sink(DrawingSink* sink) {
    sink_ = sink;
}

// The box is in absolute coordinates and is cut to the screen; if nothing is left, the sink is not
// told.
void Graphics::pixels_changed(int left, int top, int right, int bottom) {
    if (sink_ == nullptr || !screen_.graphics_active) return;
    const PixelBox box{std::max(left, 0), std::max(top, 0), std::min(right, screen_width_px - 1),
                       std::min(bottom, framebuffer_rows(screen_) - 1)};
    if (box.left <= box.right && box.top <= box.bottom) sink_->pixels(screen_, box);
}

int Graphics::get_pixel(int x, int y) const {
    // Added as long long so that a coordinate near the limits of int cannot overflow. Reading
    // ignores the clip box, and a point off the screen gives 0.
    const long long at_x = static_cast<long long>(x) + view_left_;
    const long long at_y = static_cast<long long>(y) + view_top_;
    if (at_x < 0 || at_x >= screen_width_px || at_y < 0 || at_y >= framebuffer_rows(screen_)) return 0;
    return screen_.pixel(static_cast<int>(at_x), static_cast<int>(at_y));
}

}  // namespace quib
