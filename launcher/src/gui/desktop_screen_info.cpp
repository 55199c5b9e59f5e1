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

}  // namespace lanvrick
