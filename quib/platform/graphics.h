// The graphics services the program draws with, their drivers, modes, styles and result codes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/screen.h"

namespace quib {

// Driver and mode numbers of the EGA/VGA driver.
inline constexpr int detect_driver = 0;
inline constexpr int ega_driver = 3;
inline constexpr int ega_hi_mode = 1;  // 640×350, 16 colours
inline constexpr int vga_driver = 9;
inline constexpr int vga_hi_mode = 2;  // 640×480, 16 colours

// Result codes of the graphics services (0 is success).
inline constexpr int graphics_ok = 0;
inline constexpr int graphics_not_initialised = -1;
inline constexpr int graphics_not_detected = -2;
inline constexpr int graphics_invalid_driver = -4;
inline constexpr int graphics_invalid_mode = -10;
inline constexpr int graphics_invalid_viewport = -11;  // set_viewport off the screen or inside out

enum class LineStyle : int { solid = 0, dotted = 1, centre = 2, dashed = 3, user = 4 };
inline constexpr int normal_width = 1;
inline constexpr int thick_width = 3;

// Fill patterns 0 to 11: empty (background colour), solid, and ten hatches and dot patterns.
enum class FillPattern : int {
    empty = 0,
    solid = 1,
    line = 2,
    light_slash = 3,
    slash = 4,
    back_slash = 5,
    light_back_slash = 6,
    hatch = 7,
    cross_hatch = 8,
    interleave = 9,
    wide_dot = 10,
    close_dot = 11
};

class DrawingSink;
struct PixelDisc;

enum class HorizontalJustify : int { left = 0, centre = 1, right = 2 };
enum class VerticalJustify : int { bottom = 0, centre = 1, top = 2 };

// The 16-colour graphics services over the framebuffer: our own rasteriser. Coordinates
// of drawing calls are relative to the viewport and clipped to it when clipping is on.
class Graphics {
public:
    explicit Graphics(Screen& screen);

    // Reports the adapter present: always VGA (driver 9, mode 2) on this platform.
    void detect(int& driver, int& mode) const;
    // Registers the linked-in EGA/VGA driver; returns a negative result code on failure.
    int register_driver();
    // Switches to graphics: EGA (3, 1) or VGA (9, 2); detect_driver chooses by detection.
    // Sets the result code; on success clears the screen and resets every drawing state.
    void init(int driver, int mode);
    // Leaves graphics; the screen shows the text mode again.
    void close();
    bool active() const;
    // The result code of the last operation that sets one; reading it resets it to 0.
    int result();
    static std::string error_text(int code);

    int max_x() const;  // 639
    int max_y() const;  // 479 or 349

    void set_color(int colour);
    int color() const;
    // Pixels of palette index 0 show the colour of palette entry `colour`.
    void set_background(int colour);
    int background() const;
    // pattern is used for LineStyle::user only; thickness is normal_width or thick_width.
    void set_line_style(LineStyle style, std::uint16_t pattern, int thickness);
    void set_fill_style(FillPattern pattern, int colour);
    void set_text_justify(HorizontalJustify horizontal, VerticalJustify vertical);
    // Absolute screen corners, inclusive; corners off the screen or inside out leave the
    // viewport as it was and set graphics_invalid_viewport.
    void set_viewport(int left, int top, int right, int bottom, bool clip);
    // Fills the viewport with colour 0 and moves nothing else.
    void clear_viewport();
    // Fills the whole screen with colour 0 and resets the viewport to the whole screen.
    void clear_device();

    void line(int x1, int y1, int x2, int y2);
    void rectangle(int left, int top, int right, int bottom);
    // Filled with the fill pattern and fill colour; no outline.
    void bar(int left, int top, int right, int bottom);
    void circle(int x, int y, int radius);
    // Counter-clockwise from start to end, in degrees, 0 pointing right.
    void arc(int x, int y, int start_deg, int end_deg, int radius);
    // Outline in the current colour, inside in the fill pattern and fill colour.
    void fill_ellipse(int x, int y, int x_radius, int y_radius);
    // Fills the region around the point that is bounded by pixels of the border colour.
    void flood_fill(int x, int y, int border);
    void put_pixel(int x, int y, int colour);
    int get_pixel(int x, int y) const;
    // Text in the 8×8 font (code page 437) in the current colour and justification.
    void out_text_xy(int x, int y, std::string_view text);
    // A circle of which only the pixels within the disc are drawn, and a filled disc likewise,
    // in the current colour (the Smith chart's grid); the disc's centre is viewport-relative.
    void circle_within(int x, int y, int radius, const PixelDisc& within);
    void disc_within(int x, int y, int radius, const PixelDisc& within);

    // Where every drawing call is told as the shape it draws as well; null for nowhere.
    void set_sink(DrawingSink* sink);
    // Pixels of the absolute box were set in the framebuffer directly: the sink is told.
    void pixels_changed(int left, int top, int right, int bottom);

private:
    struct Impl;
    Screen& screen_;
    int result_ = graphics_ok;
    int colour_ = 15;
    int fill_colour_ = 15;
    FillPattern fill_pattern_ = FillPattern::solid;
    LineStyle line_style_ = LineStyle::solid;
    std::uint16_t line_pattern_ = 0xFFFF;
    int thickness_ = normal_width;
    HorizontalJustify justify_h_ = HorizontalJustify::left;
    VerticalJustify justify_v_ = VerticalJustify::top;
    int view_left_ = 0;
    int view_top_ = 0;
    int view_right_ = screen_width_px - 1;
    int view_bottom_ = vga_height_px - 1;
    bool clip_ = true;
    DrawingSink* sink_ = nullptr;
};

}  // namespace quib
