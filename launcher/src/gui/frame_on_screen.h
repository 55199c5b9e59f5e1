// An event filter that keeps a new window's frame within a screen's usable area.
#pragma once

#include <QObject>

namespace lanvrick {

class ScreenInfo;

// Installed on a top-level window: once the window is shown and whenever it moves or is resized
// until the desktop has put its frame round it, the frame, title bar included, is kept within
// the usable area of a screen, whatever position and size the window was given. After that the
// user places the window as they like.
class FrameOnScreen : public QObject {
public:
    FrameOnScreen(QWidget* window, const ScreenInfo& screens);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fit();

    QWidget* window_;
    const ScreenInfo& screens_;
    bool frame_placed_ = false;
};

}  // namespace lanvrick
