// Window rectangles placed on, fitted into and kept near the screens.
#include "gui/window_placement.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace lanvrick {
namespace {

// How far apart two rectangles lie along one axis, 0 when they overlap on it.
std::int64_t Gap(int first_start, int first_end, int second_start, int second_end) {
    return std::max<std::int64_t>({0, std::int64_t{second_start} - first_end, std::int64_t{first_start} - second_end});
}

std::int64_t SquaredDistance(const QRect& a, const QRect& b) {
    const std::int64_t dx = Gap(a.left(), a.right(), b.left(), b.right());
    const std::int64_t dy = Gap(a.top(), a.bottom(), b.top(), b.bottom());
    return dx * dx + dy * dy;
}

// The start that keeps a length inside [area_start, area_start + area_length), or the area's
// start when it is too long.
int Inside(int start, int length, int area_start, int area_length) {
    return std::max(area_start, std::min(start, area_start + area_length - length));
}

std::int64_t OverlapArea(const QRect& a, const QRect& b) {
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : std::int64_t{common.width()} * common.height();
}

const QRect& NearestScreen(const QRect& window, const std::vector<QRect>& screens) {
    const QRect* nearest = &screens.front();
    std::int64_t nearest_distance = std::numeric_limits<std::int64_t>::max();
    for (const QRect& screen : screens) {
        const std::int64_t distance = SquaredDistance(window, screen);
        if (distance < nearest_distance) {
            nearest = &screen;
            nearest_distance = distance;
        }
    }
    return *nearest;
}

}  // namespace

QRect PlaceOnScreen(const QRect& window, const std::vector<QRect>& screens) {
    if (screens.empty() ||
        std::any_of(screens.begin(), screens.end(), [&](const QRect& screen) { return screen.intersects(window); })) {
        return window;
    }
    const QRect& nearest = NearestScreen(window, screens);
    return QRect(Inside(window.left(), window.width(), nearest.left(), nearest.width()),
                 Inside(window.top(), window.height(), nearest.top(), nearest.height()), window.width(),
                 window.height());
}

QRect FitFrameOnScreen(const QRect& frame, const std::vector<QRect>& screens) {
    if (screens.empty()) {
        return frame;
    }
    const auto most = std::max_element(screens.begin(), screens.end(), [&](const QRect& a, const QRect& b) {
        return OverlapArea(frame, a) < OverlapArea(frame, b);
    });
    const QRect& area = OverlapArea(frame, *most) > 0 ? *most : NearestScreen(frame, screens);
    const int width = std::min(frame.width(), area.width());
    const int height = std::min(frame.height(), area.height());
    return QRect(Inside(frame.left(), width, area.left(), area.width()),
                 Inside(frame.top(), height, area.top(), area.height()), width, height);
}

QRect PlaceSavedWindow(int left, int top, int width, int height, const std::vector<QRect>& screens) {
    // Far enough out to be off every screen, near enough that no sum of an edge and a size leaves an int.
    constexpr int kFarOut = 1 << 29;
    QRect desktop;
    for (const QRect& screen : screens) {
        desktop |= screen;
    }
    const int width_limit = desktop.isEmpty() ? kFarOut : std::min(desktop.width(), kFarOut);
    const int height_limit = desktop.isEmpty() ? kFarOut : std::min(desktop.height(), kFarOut);
    return PlaceOnScreen(QRect(std::clamp(left, -kFarOut, kFarOut), std::clamp(top, -kFarOut, kFarOut),
                               std::clamp(width, 0, width_limit), std::clamp(height, 0, height_limit)),
                         screens);
}

}  // namespace lanvrick
