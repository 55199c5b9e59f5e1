// The picture placed in the window by whole factors, the point under the mouse, the start scale.
#include "platform/sdl/picture_fit.h"

#include <algorithm>

namespace quib {

// Places the picture centred in the window, and the functions below map a mouse position back
// through that rectangle and pick the opening scale. An empty window or picture gives a default
// rectangle, which also keeps the divisions from meeting zero.
PictureRect fit_picture_in(int window_width, int window_height, int picture_width, int picture_height) {
    if (picture_width <= 0 || picture_height <= 0 || window_width <= 0 || window_height <= 0) {
        return PictureRect{};
    }
    // The smaller quotient limits both axes: 640x480 in 1300x1000 gives factor 2, so 1280x960 at
    // left 10, top 20.
    const int factor = std::min(window_width / picture_width, window_height / picture_height);
    int width = factor * picture_width;
    int height = factor * picture_height;
    if (factor < 1) {
        // Not even the picture's own size fits: the aspect is kept within the window.
        if (static_cast<long long>(window_width) * picture_height <=
            static_cast<long long>(window_height) * picture_width) {
            // The width is the tighter side: a 320x400 window shows 640x480 as 320x240, with 80
            // rows free above. The minimum of 1 keeps a very thin window from rounding the height
            // to 0.
            width = window_width;
            height =
                std::max(1, static_cast<int>(static_cast<long long>(window_width) * picture_height / picture_width));
        } else {
            height = window_height;
            width =
                std::max(1, static_cast<int>(static_cast<long long>(window_height) * picture_width / picture_height));
        }
    }
    return PictureRect{(window_width - width) / 2, (window_height - height) / 2, width, height};
}

std::optional<PicturePoint> picture_point(const PictureRect& placed, int picture_width, int picture_height, int x,
                                          int y) {
    // The right and bottom edges are exclusive, so the scaled point stays below the picture's
    // size: at double size, offset 1279 gives 639.
    if (placed.width <= 0 || placed.height <= 0 || x < placed.left || y < placed.top ||
        x >= placed.left + placed.width || y >= placed.top + placed.height) {
        return std::nullopt;
    }
    const auto scaled = [](int offset, int picture, int placed_size) {
        return static_cast<int>(static_cast<long long>(offset) * picture / placed_size);
    };
    return PicturePoint{scaled(x - placed.left, picture_width, placed.width),
                        scaled(y - placed.top, picture_height, placed.height)};
}

int start_scale(int usable_width, int usable_height, int picture_width, int picture_height, int default_scale,
                int largest) {
    if (usable_width <= 0 || usable_height <= 0) {
        return default_scale;
    }
    const int fits = std::min(usable_width / picture_width, usable_height / picture_height);
    // Above the default, one whole step is left spare: with default 2, a fit of 4 gives 3, and a
    // fit of 3 gives 2.
    const int chosen = fits <= default_scale ? fits : std::max(default_scale, fits - 1);
    // A fit of 0 is raised to 1; largest must be at least 1 for the clamp to be valid.
    return std::clamp(chosen, 1, largest);
}

}  // namespace quib
