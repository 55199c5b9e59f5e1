#pragma once

#include <QPoint>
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
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The tab a drop at `position` would land on, or -1 when the drop is refused there.
    int DropTarget(const QPoint& position) const;
    void EndDrag();

    bool pressed_ = false;
    bool dragging_ = false;
    QPoint press_position_;
};

}  // namespace lanvrick
