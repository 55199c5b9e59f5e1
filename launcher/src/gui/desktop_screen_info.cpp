// The primary screen's size and the usable areas of all screens, from the GUI application.
#include "gui/desktop_screen_info.h"

#include <QGuiApplication>
#include <QScreen>

namespace lanvrick {

std::optional<QSize> DesktopScreenInfo::PrimaryScreenSize() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return std::nullopt;
    }
    return screen->size();
}

std::vector<QRect> DesktopScreenInfo::ScreenAreas() const {
    std::vector<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) {
        // Unlike the full size above, this leaves out space reserved for panels and taskbars.
        areas.push_back(screen->availableGeometry());
    }
    return areas;
}

}  // namespace lanvrick
