#pragma once

#include <QRect>
#include <vector>

namespace lanvrick {

// `window` as it is when it overlaps one of `screens`; else moved onto the nearest screen, inside
// it as far as its size allows (its top left corner first). Without screens it stays.
QRect PlaceOnScreen(const QRect& window, const std::vector<QRect>& screens);

}  // namespace lanvrick
