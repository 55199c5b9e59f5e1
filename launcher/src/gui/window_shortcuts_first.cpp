// The window's Ctrl, Alt, Meta and function-key shortcuts taken before a text field sees them.
#include "gui/window_shortcuts_first.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>
#include <algorithm>

namespace lanvrick {
namespace {

bool IsCommandKey(const QKeyEvent& key) {
    const bool function_key = key.key() >= Qt::Key_F1 && key.key() <= Qt::Key_F35;
    return function_key || (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

bool IsShortcutOf(const QWidget& window, const QKeySequence& pressed) {
    const QList<QAction*> actions = window.findChildren<QAction*>();
    return std::any_of(actions.begin(), actions.end(),
                       [&](const QAction* action) { return action->shortcuts().contains(pressed); });
}

}  // namespace

WindowShortcutsFirst::WindowShortcutsFirst(QWidget* window) : QObject(window), window_(window) {}

bool WindowShortcutsFirst::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        const QKeySequence pressed(key.keyCombination());
        if (IsCommandKey(key) && IsShortcutOf(*window_, pressed)) {
            // Not taken by the field, so the window's shortcut runs.
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace lanvrick
