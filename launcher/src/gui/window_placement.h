// Where a window goes on the screens: placed, its frame fitted, a saved placement bounded.
#pragma once

#include <QRect>
#include <vector>

namespace lanvrick {

// `window` as it is when it overlaps one of `screens`; else moved onto the nearest screen, inside
// it as far as its size allows (its top left corner first). Without screens it stays.
QRect PlaceOnScreen(const QRect& window, const std::vector<QRect>& screens);

// A window's frame (title bar and borders included) moved, and cut when it is larger, so that it
// lies wholly within the usable area of the screen it overlaps most, or of the nearest screen when
// it overlaps none. Without screens it stays.
QRect FitFrameOnScreen(const QRect& frame, const std::vector<QRect>& screens);

// The placement a settings file gave, placed by PlaceOnScreen once its size is no larger than the
// area all `screens` span: a window of any size a damaged file may name would take gigabytes to
// draw. Any four numbers give a rectangle whose edges do not wrap round.
QRect PlaceSavedWindow(int left, int top, int width, int height, const std::vector<QRect>& screens);

}  // namespace lanvrick
