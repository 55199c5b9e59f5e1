// A top-level window's frame kept on a screen until the desktop has framed it.
#include "gui/frame_on_screen.h"

#include <QEvent>
#include <QWidget>

#include "core/process_services.h"
#include "gui/window_placement.h"

namespace lanvrick {

FrameOnScreen::FrameOnScreen(QWidget* window, const ScreenInfo& screens)
    : QObject(window), window_(window), screens_(screens) {}

bool FrameOnScreen::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == window_ && !frame_placed_ &&
        (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize)) {
        Fit();
    }
    return QObject::eventFilter(watched, event);
}

void FrameOnScreen::Fit() {
    if (!window_->isVisible() || (window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        return;
    }
    const QRect frame = window_->frameGeometry();
    const QRect client = window_->geometry();
    // The desktop tells the frame's size only after it has framed the window; until then the
    // frame is the window itself.
    frame_placed_ = frame != client;
    const QRect fitted = FitFrameOnScreen(frame, screens_.ScreenAreas());
    if (fitted != frame) {
        const QMargins borders(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                               frame.bottom() - client.bottom());
        window_->setGeometry(fitted.marginsRemoved(borders));
    }
}

}  // namespace lanvrick
