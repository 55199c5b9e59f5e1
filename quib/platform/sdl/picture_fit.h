// Where the picture stands in a window of any size, and the window's scale at start.
#pragma once

#include <optional>

namespace quib {

struct PictureRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const PictureRect&, const PictureRect&) = default;
};

// The picture in the window: the largest whole multiple of its size that fits, centred; only
// when not even one fits, the largest size of the same aspect that does.
PictureRect fit_picture_in(int window_width, int window_height, int picture_width, int picture_height);

// The pixel of the picture under a point of the window; none outside the picture.
struct PicturePoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const PicturePoint&, const PicturePoint&) = default;
};
std::optional<PicturePoint> picture_point(const PictureRect& placed, int picture_width, int picture_height, int x,
                                          int y);

// The whole factor of the window at start from the display's usable size: the largest that
// fits, but no more than the default unless the display holds more than that, when one step of
// room is left; never below 1 nor above largest.
int start_scale(int usable_width, int usable_height, int picture_width, int picture_height, int default_scale,
                int largest);

}  // namespace quib
