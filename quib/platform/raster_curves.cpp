// `circle`, `arc` and `fill_ellipse` from one symmetric midpoint octant.
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>
#include <vector>

#include "platform/raster.h"

namespace quib {

namespace {

struct Offset {
    int dx = 0;
    int dy = 0;
};

// The octant of a midpoint circle from the top (0, −radius) to the diagonal. The other seven
// octants are its exact mirror images, which makes every circle symmetric and gap-free.
//
// Pixels are taken as square on both screens: the window shows the 640×350 framebuffer with
// square pixels too, so an unscaled circle is the one that looks round there.
std::vector<Offset> circle_octant(int radius) {
    std::vector<Offset> octant;
    int dx = 0;
    int dy = radius;
    int decision = 1 - radius;
    while (dx <= dy) {
        octant.push_back({dx, -dy});
        if (decision < 0) {
            decision += 2 * dx + 3;
        } else {
            decision += 2 * (dx - dy) + 5;
            --dy;
        }
        ++dx;
    }
    return octant;
}

template <typename Visit>
void for_each_circle_offset(int radius, Visit visit) {
    for (const Offset& offset : circle_octant(radius)) {
        const int a = offset.dx;
        const int b = offset.dy;
        visit(a, b);
        visit(-a, b);
        visit(a, -b);
        visit(-a, -b);
        visit(b, a);
        visit(-b, a);
        visit(b, -a);
        visit(-b, -a);
    }
}

// Start and end angle of an arc, in degrees counter-clockwise from the right.
class ArcRange {
public:
    ArcRange(int start_deg, int end_deg)
        : empty_(start_deg == end_deg), from_deg_(normalised(start_deg)), to_deg_(normalised(end_deg)) {}

    bool empty() const { return empty_; }

    bool contains(double angle_deg) const {
        // Angles 0 and 360 apart, such as 0 to 360, are the whole circle.
        if (from_deg_ == to_deg_) return true;
        const bool after_start = angle_deg >= from_deg_ - tolerance_deg;
        const bool before_end = angle_deg <= to_deg_ + tolerance_deg;
        return from_deg_ < to_deg_ ? after_start && before_end : after_start || before_end;
    }

private:
    // Pixels on the boundary rays hit the end angles only up to rounding in atan2.
    static constexpr double tolerance_deg = 1e-9;
    static int normalised(int angle_deg) { return ((angle_deg % 360) + 360) % 360; }

    bool empty_ = true;
    int from_deg_ = 0;
    int to_deg_ = 0;
};

// The angle of a pixel offset from the centre; screen y grows downwards.
double angle_of(int dx, int dy) {
    const double angle_deg = std::atan2(-dy, dx) * 180.0 / std::numbers::pi;
    return angle_deg < 0 ? angle_deg + 360.0 : angle_deg;
}

bool inside_disc(int x, int y, const PixelDisc& disc) {
    const long long ox = static_cast<long long>(x) - disc.x;
    const long long oy = static_cast<long long>(y) - disc.y;
    return disc.radius < 0 || ox * ox + oy * oy <= static_cast<long long>(disc.radius) * disc.radius;
}

PixelDisc absolute(const PixelDisc& disc, const Canvas& canvas) {
    return disc.radius < 0 ? disc : PixelDisc{disc.x + canvas.origin_x, disc.y + canvas.origin_y, disc.radius};
}

bool circle_within_limits(int x, int y, int radius) {
    return radius >= 0 && within_coordinate_limit(x) && within_coordinate_limit(y) && within_coordinate_limit(radius);
}

// One quadrant (dx ≥ 0, dy ≥ 0) of the midpoint ellipse, from the top to the right end.
// Decision values are kept four times larger so that they stay whole numbers.
std::vector<Offset> ellipse_quadrant(int x_radius, int y_radius) {
    std::vector<Offset> quadrant;
    if (y_radius == 0) {
        for (int dx = 0; dx <= x_radius; ++dx) quadrant.push_back({dx, 0});
        return quadrant;
    }
    const long long a2 = static_cast<long long>(x_radius) * x_radius;
    const long long b2 = static_cast<long long>(y_radius) * y_radius;
    long long dx = 0;
    long long dy = y_radius;
    long long slope_x = 0;
    long long slope_y = 2 * a2 * dy;
    long long decision = 4 * b2 - 4 * a2 * y_radius + a2;
    while (slope_x < slope_y) {
        quadrant.push_back({static_cast<int>(dx), static_cast<int>(dy)});
        ++dx;
        slope_x += 2 * b2;
        if (decision < 0) {
            decision += 4 * (slope_x + b2);
        } else {
            --dy;
            slope_y -= 2 * a2;
            decision += 4 * (slope_x - slope_y + b2);
        }
    }
    decision = b2 * ((2 * dx + 1) * (2 * dx + 1) - 4 * a2) + 4 * a2 * (dy - 1) * (dy - 1);
    while (dy >= 0) {
        quadrant.push_back({static_cast<int>(dx), static_cast<int>(dy)});
        --dy;
        slope_y -= 2 * a2;
        if (decision > 0) {
            decision += 4 * (a2 - slope_y);
        } else {
            ++dx;
            slope_x += 2 * b2;
            decision += 4 * (slope_x - slope_y + a2);
        }
    }
    return quadrant;
}

}  // namespace

void Graphics::circle(int x, int y, int radius) {
    if (!Impl::start_drawing(*this) || !circle_within_limits(x, y, radius)) return;
    Canvas canvas = Impl::canvas(*this);
    const auto colour = static_cast<std::uint8_t>(colour_);
    for_each_circle_offset(radius, [&](int dx, int dy) { canvas.plot(x + dx, y + dy, colour); });
    if (sink_ != nullptr) {
        sink_->arc(x + canvas.origin_x, y + canvas.origin_y, radius, 0, 360, colour_, Impl::clip_box(canvas), {});
    }
}

// The pixels of the circle whose angle lies in the range, so an arc never strays from the
// circle of the same radius.
void Graphics::arc(int x, int y, int start_deg, int end_deg, int radius) {
    if (!Impl::start_drawing(*this) || !circle_within_limits(x, y, radius)) return;
    const ArcRange range(start_deg, end_deg);
    if (range.empty()) return;
    Canvas canvas = Impl::canvas(*this);
    const auto colour = static_cast<std::uint8_t>(colour_);
    for_each_circle_offset(radius, [&](int dx, int dy) {
        if (range.contains(angle_of(dx, dy))) canvas.plot(x + dx, y + dy, colour);
    });
    if (sink_ != nullptr) {
        sink_->arc(x + canvas.origin_x, y + canvas.origin_y, radius, start_deg, end_deg, colour_,
                   Impl::clip_box(canvas), {});
    }
}

void Graphics::fill_ellipse(int x, int y, int x_radius, int y_radius) {
    if (!Impl::start_drawing(*this) || !circle_within_limits(x, y, x_radius) || !circle_within_limits(x, y, y_radius)) {
        return;
    }
    const std::vector<Offset> quadrant = ellipse_quadrant(x_radius, y_radius);
    std::vector<int> half_width(static_cast<std::size_t>(y_radius) + 1, 0);
    for (const Offset& offset : quadrant) {
        int& widest = half_width[static_cast<std::size_t>(offset.dy)];
        if (offset.dx > widest) widest = offset.dx;
    }
    Canvas canvas = Impl::canvas(*this);
    const auto fill_colour = static_cast<std::uint8_t>(fill_colour_);
    for (int dy = -y_radius; dy <= y_radius; ++dy) {
        const int width = half_width[static_cast<std::size_t>(std::abs(dy))];
        fill_row(canvas, y + dy, x - width, x + width, fill_pattern_, fill_colour);
    }
    const auto colour = static_cast<std::uint8_t>(colour_);
    for (const Offset& offset : quadrant) {
        canvas.plot(x + offset.dx, y + offset.dy, colour);
        canvas.plot(x - offset.dx, y + offset.dy, colour);
        canvas.plot(x + offset.dx, y - offset.dy, colour);
        canvas.plot(x - offset.dx, y - offset.dy, colour);
    }
    if (sink_ != nullptr) {
        sink_->ellipse(x + canvas.origin_x, y + canvas.origin_y, x_radius, y_radius, colour_, fill_pattern_,
                       fill_colour_, Impl::clip_box(canvas));
    }
}

// A second midpoint variant, the one the Smith chart's grid has always been drawn with, so
// that its circles keep their pixels.
void Graphics::circle_within(int x, int y, int radius, const PixelDisc& within) {
    if (!Impl::start_drawing(*this) || !circle_within_limits(x, y, radius)) return;
    Canvas canvas = Impl::canvas(*this);
    const auto colour = static_cast<std::uint8_t>(colour_);
    const auto plot = [&](int px, int py) {
        if (inside_disc(px, py, within)) canvas.plot(px, py, colour);
    };
    int dx = radius;
    int dy = 0;
    int error = 1 - radius;
    while (dx >= dy) {
        for (const auto& [ox, oy] :
             {std::pair{dx, dy}, {dy, dx}, {-dy, dx}, {-dx, dy}, {-dx, -dy}, {-dy, -dx}, {dy, -dx}, {dx, -dy}}) {
            plot(x + ox, y + oy);
        }
        ++dy;
        if (error < 0) {
            error += 2 * dy + 1;
        } else {
            --dx;
            error += 2 * (dy - dx) + 1;
        }
    }
    if (sink_ != nullptr) {
        sink_->arc(x + canvas.origin_x, y + canvas.origin_y, radius, 0, 360, colour_, Impl::clip_box(canvas),
                   absolute(within, canvas));
    }
}

void Graphics::disc_within(int x, int y, int radius, const PixelDisc& within) {
    if (!Impl::start_drawing(*this) || !circle_within_limits(x, y, radius)) return;
    Canvas canvas = Impl::canvas(*this);
    const auto colour = static_cast<std::uint8_t>(colour_);
    const long long r2 = static_cast<long long>(radius) * radius;
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            if (static_cast<long long>(dx) * dx + static_cast<long long>(dy) * dy <= r2 &&
                inside_disc(x + dx, y + dy, within)) {
                canvas.plot(x + dx, y + dy, colour);
            }
        }
    }
    if (sink_ != nullptr) {
        sink_->disc(x + canvas.origin_x, y + canvas.origin_y, radius, colour_, Impl::clip_box(canvas),
                    absolute(within, canvas));
    }
}

}  // namespace quib
