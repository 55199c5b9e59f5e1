// An event filter that lets a window's shortcuts win over a text field's own keys.
#pragma once

#include <QObject>

namespace lanvrick {

// Installed on a text field of a window: the window's shortcuts that hold Ctrl, Alt or Meta, and
// its function keys, win over the field, which would take Ctrl+A to select all or Ctrl+E to go to
// the end of the line. Keys the window has no shortcut for, and the plain editing keys (Del
// among them), stay the field's.
class WindowShortcutsFirst : public QObject {
public:
    explicit WindowShortcutsFirst(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
};

}  // namespace lanvrick
