// The entry list in its four styles: switching views, the selection, columns, the menu.
#include "gui/entry_list_view.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QListView>
#include <QMenu>
#include <QStackedLayout>
#include <QTreeView>

namespace lanvrick {
namespace {

// Pixels, indexed by model column with the caption first.
constexpr int kDesignColumnWidths[EntryListModel::kColumnCount] = {120, 200, 100, 200, 250};
// The room of one item: a large icon over two lines of caption, or a small icon beside one.
constexpr QSize kLargeIconCell(76, 64);
constexpr QSize kSmallIconCell(140, 20);

// SelectedRow depends on SelectRows here: QItemSelectionModel::selectedRows() reports a row only
// when all its columns are selected, so a click must not pick a single cell.
void MakeReadOnlySingleRow(QAbstractItemView& view) {
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setContextMenuPolicy(Qt::CustomContextMenu);
    view.setDragEnabled(false);
}

}  // namespace

EntryListView::EntryListView(EntryListModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    setObjectName(QStringLiteral("lvMain"));
    // A removed item leaves nothing selected; the views would select its neighbour. Connected
    // before the views see the model, so that this runs first and last around a removal.
    connect(&model_, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this](const QModelIndex&, int first, int last) {
        // Read now, while the old row numbers still hold: with row 2 selected, removing rows 1 to
        // 3 sets the flag and removing rows 3 to 4 leaves it false.
        const std::optional<int> row = SelectedRow();
        removing_selected_ = row && *row >= first && *row <= last;
    });
    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);

    icons_ = new QListView(this);
    icons_->setObjectName(QStringLiteral("lvMainIcons"));
    icons_->setModel(&model_);
    MakeReadOnlySingleRow(*icons_);

    details_ = new QTreeView(this);
    details_->setObjectName(QStringLiteral("lvMainDetails"));
    details_->setModel(&model_);
    details_->setRootIsDecorated(false);
    details_->setItemsExpandable(false);
    details_->setUniformRowHeights(true);
    details_->setAllColumnsShowFocus(true);
    details_->setIconSize(QSize(EntryImageLists::kSmallSize, EntryImageLists::kSmallSize));
    details_->header()->setSectionsClickable(true);
    details_->header()->setSectionsMovable(false);
    details_->header()->setStretchLastSection(false);
    for (int column = 0; column < EntryListModel::kColumnCount; ++column) {
        details_->setColumnWidth(column, kDesignColumnWidths[column]);
    }
    MakeReadOnlySingleRow(*details_);

    // One selection for both views, so that a change of style keeps the selected item.
    selection_ = icons_->selectionModel();
    // setSelectionModel does not delete the model that setModel created for the view, so it is
    // kept here and deleted once the view has let go of it.
    QItemSelectionModel* unused = details_->selectionModel();
    details_->setSelectionModel(selection_);
    delete unused;

    stack_->addWidget(icons_);
    stack_->addWidget(details_);

    connect(selection_, &QItemSelectionModel::selectionChanged, this, &EntryListView::SelectionChanged);
    // Emitted even when the selected item survives, because its row number may have changed: with
    // row 5 selected, removing row 2 makes it row 4. When the selection is cleared, listeners can
    // hear the signal twice.
    connect(&model_, &QAbstractItemModel::rowsRemoved, this, [this] {
        if (removing_selected_) {
            selection_->clear();
            removing_selected_ = false;
        }
        emit SelectionChanged();
    });
    // A model reset drops the selection without a selectionChanged from the selection model, so
    // listeners learn of it here.
    connect(&model_, &QAbstractItemModel::modelReset, this, &EntryListView::SelectionChanged);
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(icons_), static_cast<QAbstractItemView*>(details_)}) {
        connect(view, &QAbstractItemView::doubleClicked, this, &EntryListView::ItemDoubleClicked);
        connect(view, &QWidget::customContextMenuRequested, this,
                [this, view](const QPoint& position) { ShowEntryMenu(view, position); });
    }
    connect(details_->header(), &QHeaderView::sectionClicked, this, &EntryListView::HeaderClicked);
    // style_ already holds this value, but the list view gets its mode, grid and icon size only
    // through this call.
    SetViewStyle(ListViewStyle::LargeIcons);
}

void EntryListView::SetViewStyle(ListViewStyle style) {
    // Asked before style_ changes, since CurrentView goes by style_ and would otherwise name the
    // new view, which cannot have the focus yet.
    const bool had_focus = CurrentView()->hasFocus();
    style_ = style;
    switch (style) {
    case ListViewStyle::LargeIcons:
        icons_->setViewMode(QListView::IconMode);
        icons_->setFlow(QListView::LeftToRight);
        icons_->setIconSize(QSize(EntryImageLists::kLargeSize, EntryImageLists::kLargeSize));
        icons_->setGridSize(kLargeIconCell);
        icons_->setWordWrap(true);
        break;
    case ListViewStyle::SmallIcons:
        icons_->setViewMode(QListView::ListMode);
        icons_->setFlow(QListView::LeftToRight);
        icons_->setIconSize(QSize(EntryImageLists::kSmallSize, EntryImageLists::kSmallSize));
        icons_->setGridSize(kSmallIconCell);
        icons_->setWordWrap(false);
        break;
    case ListViewStyle::List:
        icons_->setViewMode(QListView::ListMode);
        // Together with the wrapping set below, this fills one column downwards and then starts
        // the next.
        icons_->setFlow(QListView::TopToBottom);
        icons_->setIconSize(QSize(EntryImageLists::kSmallSize, EntryImageLists::kSmallSize));
        // An empty size turns the grid off that another style may have left, so items take their
        // own width.
        icons_->setGridSize(QSize());
        icons_->setWordWrap(false);
        break;
    case ListViewStyle::Details: break;
    }
    // Setting the view mode resets these.
    icons_->setMovement(QListView::Static);
    icons_->setWrapping(true);
    icons_->setResizeMode(QListView::Adjust);
    stack_->setCurrentWidget(style == ListViewStyle::Details ? static_cast<QWidget*>(details_) : icons_);
    if (had_focus) {
        CurrentView()->setFocus();
    }
}

QWidget* EntryListView::CurrentView() const {
    return style_ == ListViewStyle::Details ? static_cast<QWidget*>(details_) : icons_;
}

std::optional<int> EntryListView::SelectedRow() const {
    const QModelIndexList rows = selection_->selectedRows();
    if (rows.isEmpty()) {
        return std::nullopt;
    }
    return rows.first().row();
}

// Moves the current index along with the selection, so that the arrow keys go on from this row.
// The Rows flag covers all columns, without which SelectedRow would not find it.
void EntryListView::SelectRow(int row) {
    const QModelIndex index = model_.index(row, 0);
    selection_->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int EntryListView::ColumnWidth(int column) const {
    return details_->columnWidth(column);
}

void EntryListView::SetColumnWidth(int column, int width_px) {
    details_->setColumnWidth(column, width_px);
}

// Only draws the arrow. Sorting is not enabled on the tree view, so the items themselves must be
// ordered through the model.
void EntryListView::ShowSortOrder(int column, bool descending) {
    details_->header()->setSortIndicatorShown(true);
    details_->header()->setSortIndicator(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void EntryListView::ShowEntryMenu(QAbstractItemView* view, const QPoint& position) {
    if (entry_menu_ != nullptr) {
        // A scroll area reports the position in its viewport's coordinates, so mapping from the
        // view itself would shift the menu by the header's height in details.
        entry_menu_->popup(view->viewport()->mapToGlobal(position));
    }
}

}  // namespace lanvrick
