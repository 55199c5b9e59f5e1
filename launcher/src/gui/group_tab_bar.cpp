// The group tabs: set, named, sized, and reordered by dragging one onto another.
#include "gui/group_tab_bar.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace lanvrick {
namespace {

// "R&D" becomes "R&&D", which Qt draws as "R&D".
QString Literal(QString name) {
    return name.replace(u'&', QStringLiteral("&&"));
}

}  // namespace

GroupTabBar::GroupTabBar(QWidget* parent) : QTabBar(parent) {
    setObjectName(QStringLiteral("tcMain"));
    // The reordering is the catalogue's, so the bar's own moving of tabs stays off.
    setMovable(false);
    setExpanding(false);
    setUsesScrollButtons(true);
}

void GroupTabBar::SetTabs(const QStringList& names, int current) {
    const QSignalBlocker blocker(this);
    while (count() > 0) {
        removeTab(count() - 1);
    }
    filling_ = true;
    for (const QString& name : names) {
        AddGroupTab(name);
    }
    filling_ = false;
    // Sizes are kept by index, so left-over ones would be applied to other names in the next fill.
    filling_sizes_.clear();
    if (count() > 0) {
        setTabText(0, tabText(0));  // lays the tabs out once more with their sizes as they are now
    }
    setCurrentIndex(current);
}

QSize GroupTabBar::tabSizeHint(int index) const {
    if (!filling_) {
        return QTabBar::tabSizeHint(index);
    }
    if (index >= filling_sizes_.size()) {
        // New elements are default QSize values, which isValid() reports as not yet measured.
        filling_sizes_.resize(index + 1);
    }
    if (!filling_sizes_[index].isValid()) {
        filling_sizes_[index] = QTabBar::tabSizeHint(index);
    }
    return filling_sizes_[index];
}

void GroupTabBar::AddGroupTab(const QString& name) {
    addTab(Literal(name));
}

void GroupTabBar::SetGroupName(int tab, const QString& name) {
    setTabText(tab, Literal(name));
}

int GroupTabBar::DropTarget(const QPoint& position) const {
    // tabAt gives -1 beside the tabs, which comes out as -1 too.
    const int tab = tabAt(position);
    return tab != currentIndex() ? tab : -1;
}

void GroupTabBar::mousePressEvent(QMouseEvent* event) {
    // The base class goes first, as it normally makes the pressed tab current, and the release
    // takes currentIndex() as the dragged tab.
    QTabBar::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && tabAt(event->position().toPoint()) != -1) {
        pressed_ = true;
        press_position_ = event->position().toPoint();
    }
}

void GroupTabBar::mouseMoveEvent(QMouseEvent* event) {
    QTabBar::mouseMoveEvent(event);
    if (!pressed_ || !(event->buttons() & Qt::LeftButton)) {
        return;
    }
    const QPoint position = event->position().toPoint();
    if (!dragging_ && (position - press_position_).manhattanLength() >= QApplication::startDragDistance()) {
        // The press has grabbed the pointer already, so the release comes here wherever it is.
        dragging_ = true;
    }
    if (dragging_) {
        setCursor(DropTarget(position) != -1 ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
    }
}

void GroupTabBar::mouseReleaseEvent(QMouseEvent* event) {
    QTabBar::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const bool was_dragging = dragging_;
    // Clears the drag before the signal goes out, so a receiver that refills the bar finds no drag
    // in progress.
    EndDrag();
    if (!was_dragging) {
        return;
    }
    const int to = DropTarget(event->position().toPoint());
    if (to != -1) {
        emit TabDropped(currentIndex(), to);
    }
}

void GroupTabBar::EndDrag() {
    if (dragging_) {
        unsetCursor();
    }
    pressed_ = false;
    dragging_ = false;
}

}  // namespace lanvrick
