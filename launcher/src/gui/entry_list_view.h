// The entry list `lvMain` in its four styles over one model and one selection.
#pragma once

#include <QWidget>
#include <optional>

#include "gui/entry_list_model.h"

class QAbstractItemView;
class QItemSelectionModel;
class QListView;
class QMenu;
class QStackedLayout;
class QTreeView;

namespace lanvrick {

enum class ListViewStyle { LargeIcons = 0, SmallIcons = 1, List = 2, Details = 3 };

// The entry list `lvMain` in its four styles: one model, shown by a list view for the icon and
// list styles and by a tree view with the five columns for details. Both share one selection
// of one whole row; captions cannot be edited.
class EntryListView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int viewStyle READ ViewStyleIndex)
public:
    EntryListView(EntryListModel& model, QWidget* parent = nullptr);

    void SetViewStyle(ListViewStyle style);
    ListViewStyle ViewStyle() const { return style_; }
    int ViewStyleIndex() const { return static_cast<int>(style_); }

    std::optional<int> SelectedRow() const;
    void SelectRow(int row);
    // The view of the current style, which takes the focus and the keys.
    QWidget* CurrentView() const;

    int ColumnWidth(int column) const;
    void SetColumnWidth(int column, int width_px);
    // Shows which column the list is sorted by, and which way.
    void ShowSortOrder(int column, bool descending);

    void SetEntryMenu(QMenu* menu) { entry_menu_ = menu; }

signals:
    void SelectionChanged();
    void ItemDoubleClicked();
    void HeaderClicked(int column);

private:
    void ShowEntryMenu(QAbstractItemView* view, const QPoint& position);

    EntryListModel& model_;
    QStackedLayout* stack_ = nullptr;
    QListView* icons_ = nullptr;
    QTreeView* details_ = nullptr;
    QItemSelectionModel* selection_ = nullptr;
    QMenu* entry_menu_ = nullptr;
    ListViewStyle style_ = ListViewStyle::LargeIcons;
    bool removing_selected_ = false;
};

}  // namespace lanvrick
