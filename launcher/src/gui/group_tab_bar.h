// The tab control `tcMain`: one tab a group, reordered by dragging.
#pragma once

#include <QList>
#include <QPoint>
#include <QSize>
#include <QStringList>
#include <QTabBar>

namespace lanvrick {

// The tab control `tcMain`: one tab a group. A tab is reordered by dragging it onto another
// tab; a drop onto the dragged tab itself or onto the free area beside the tabs is refused.
class GroupTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit GroupTabBar(QWidget* parent = nullptr);

    // Makes the tabs the given names, keeping `current` selected, without signalling changes.
    void SetTabs(const QStringList& names, int current);
    // A tab shows its group's name as it is: an "&" is not taken for a shortcut mark.
    void AddGroupTab(const QString& name);
    void SetGroupName(int tab, const QString& name);

signals:
    // The current tab was dropped onto tab `to`.
    void TabDropped(int from, int to);

protected:
    QSize tabSizeHint(int index) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The tab a drop at `position` would land on, or -1 when the drop is refused there.
    int DropTarget(const QPoint& position) const;
    void EndDrag();

    // While SetTabs fills the bar, each tab's size once measured: the bar lays every tab out again
    // after each one added, which for thousands of groups took minutes of measuring text.
    bool filling_ = false;
    mutable QList<QSize> filling_sizes_;
    bool pressed_ = false;
    bool dragging_ = false;
    QPoint press_position_;
};

}  // namespace lanvrick
