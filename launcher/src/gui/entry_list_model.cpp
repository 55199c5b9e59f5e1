// The entry list's items: their texts per column, the compare rule, adding and removing.
#include "gui/entry_list_model.h"

#include <QApplication>
#include <QPalette>
#include <algorithm>

#include "core/uCmnFunc.h"

namespace lanvrick {
namespace {

const char* const kColumnCaptions[EntryListModel::kColumnCount] = {"Name", "Path", "Parameters", "User Manual",
                                                                   "Description"};

// Only the letters a to z are folded, so "é" and "É" stay different. Folding to upper case also
// decides where the characters between the two alphabets sort: "_" comes after every letter.
char16_t FoldCase(char16_t c) {
    return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

}  // namespace

int CompareListTexts(const QString& a, const QString& b) {
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t ca = FoldCase(a[i].unicode());
        const char16_t cb = FoldCase(b[i].unicode());
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
    }
    if (a.size() == b.size()) {
        return 0;
    }
    // When one text is the start of the other, the shorter comes first: "Doom" before "Doom 2".
    return a.size() < b.size() ? -1 : 1;
}

EntryListModel::EntryListModel(const EntryImageLists& images, QObject* parent)
    : QAbstractTableModel(parent), images_(images) {}

int EntryListModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

int EntryListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

const QString& EntryListModel::Text(const EntryListItem& item, int column) {
    // Column 0 is kept apart as the caption, so table column 1, the path, is Columns[0].
    return column == 0 ? item.Caption : item.Columns.at(static_cast<std::size_t>(column - 1));
}

QVariant EntryListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= kColumnCount) {
        return {};
    }
    const EntryListItem& item = Item(index.row());
    switch (role) {
    case Qt::DisplayRole: return Text(item, index.column());
    case Qt::DecorationRole:
        if (index.column() != 0) {
            return {};
        }
        if (item.Cut) {
            // The dimmed icon gets both sizes, as the normal one has, so that large and small
            // views each find a fitting image.
            QIcon dimmed;
            dimmed.addPixmap(images_.Icon(item.ImageIndex).pixmap(EntryImageLists::kLargeSize, QIcon::Disabled));
            dimmed.addPixmap(images_.Icon(item.ImageIndex).pixmap(EntryImageLists::kSmallSize, QIcon::Disabled));
            return dimmed;
        }
        return images_.Icon(item.ImageIndex);
    case Qt::ForegroundRole:
        if (item.Cut) {
            return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
        }
        return {};
    case EntryPositionRole: return item.EntryPosition;
    case CutRole: return item.Cut;
    case ImageIndexRole: return item.ImageIndex;
    default: return {};
    }
}

QVariant EntryListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < kColumnCount) {
        return QString::fromUtf8(kColumnCaptions[section]);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

void EntryListModel::SetItems(std::vector<EntryListItem> items) {
    // A reset makes views drop their selection and current row, unlike the row-wise changes below.
    beginResetModel();
    items_ = std::move(items);
    endResetModel();
}

int EntryListModel::AddItem(EntryListItem item) {
    const int row = rowCount();
    // Views must hear of the new row before items_ changes and again afterwards, or their row
    // counts would disagree with the model's.
    beginInsertRows(QModelIndex(), row, row);
    items_.push_back(std::move(item));
    endInsertRows();
    return row;
}

void EntryListModel::SetItem(int row, EntryListItem item) {
    // A row out of range throws here, whereas RemoveItem ignores it.
    items_.at(static_cast<std::size_t>(row)) = std::move(item);
    emit dataChanged(index(row, 0), index(row, kColumnCount - 1));
}

void EntryListModel::RemoveItem(int row) {
    if (row < 0 || row >= rowCount()) {
        return;
    }
    beginRemoveRows(QModelIndex(), row, row);
    items_.erase(items_.begin() + row);
    endRemoveRows();
}

int EntryListModel::RowOfEntry(int entry_position) const {
    const auto found = std::find_if(items_.begin(), items_.end(), [entry_position](const EntryListItem& item) {
        return item.EntryPosition == entry_position;
    });
    return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

// Closes the gap a deleted entry leaves in the numbering: after entry 2 goes, positions 3 and 4
// become 2 and 3. The deleted entry's own item is not touched, so its row has to be looked up
// before this call; afterwards two items could carry the same position.
void EntryListModel::EntryDeleted(int entry_position) {
    for (EntryListItem& item : items_) {
        if (item.EntryPosition > entry_position) {
            --item.EntryPosition;
        }
    }
}

void EntryListModel::SortItems(int column, bool descending) {
    if (column < 0 || column >= kColumnCount) {
        return;
    }
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The list is taken after the signal because views may create persistent indexes in answer to
    // it, and those must be moved too.
    const QModelIndexList before = persistentIndexList();
    std::vector<std::size_t> order(items_.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const int result = CompareListTexts(Text(items_[a], column), Text(items_[b], column));
        // Descending order reverses the comparison, not the sorted result, so items with equal
        // texts keep their present order in both directions.
        return descending ? result > 0 : result < 0;
    });
    std::vector<EntryListItem> sorted;
    std::vector<int> new_row_of(items_.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        // order gives the old row for each new one, and new_row_of is its inverse. For the names
        // C, A, B, ascending, order is 1, 2, 0 and new_row_of is 2, 0, 1. Items are moved out only
        // now, as the comparison above still needed their texts.
        new_row_of[order[i]] = static_cast<int>(i);
        sorted.push_back(std::move(items_[order[i]]));
    }
    items_ = std::move(sorted);
    // The selection follows its item to the item's new row.
    QModelIndexList after;
    // Old and new indexes are paired by their place in the two lists, so each old index must add
    // exactly one new index, in the same order.
    for (const QModelIndex& old_index : before) {
        after.append(index(new_row_of[static_cast<std::size_t>(old_index.row())], old_index.column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

EntryListItem MakeListItem(const TAppEntry& entry, int entry_position, EntryImageLists& images) {
    EntryListItem item;
    item.Caption = entry.Name;
    item.Columns = {entry.PathToExecutable, entry.Parameters, entry.UserManual, entry.Description};
    // Each call that finds a readable icon appends another image, even for a path loaded before,
    // so building an item again makes the image lists grow.
    item.ImageIndex = images.LoadEntryIcon(entry.PathToIcon);
    // An entry whose executable is missing, or is a folder, is marked here, and data() then draws
    // it dimmed.
    item.Cut = !FileExists(entry.PathToExecutable);
    item.EntryPosition = entry_position;
    return item;
}

}  // namespace lanvrick
