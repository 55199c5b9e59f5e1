// The items of the current group and the list's compare rule, as a table model.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <array>
#include <vector>

#include "core/uStruct.h"
#include "gui/entry_images.h"

namespace lanvrick {

// One item of the list: what it shows and the catalogue entry it stands for.
struct EntryListItem {
    QString Caption;
    std::array<QString, 4> Columns;  // path, parameters, user manual, description
    int ImageIndex = 0;
    bool Cut = false;        // the program file has gone: shown dimmed
    int EntryPosition = -1;  // position of its entry in the catalogue
};

// The list's compare rule: letters a to z folded to upper case, everything else by its
// character code; negative, zero or positive.
int CompareListTexts(const QString& a, const QString& b);

// The items of the current group, in the order the compare rule gives, with the five columns
// of the details view.
class EntryListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role { EntryPositionRole = Qt::UserRole + 1, CutRole, ImageIndexRole };
    static constexpr int kColumnCount = 5;

    explicit EntryListModel(const EntryImageLists& images, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Replaces every item at once.
    void SetItems(std::vector<EntryListItem> items);
    // Appends an item and returns its row (before sorting).
    int AddItem(EntryListItem item);
    void SetItem(int row, EntryListItem item);
    void RemoveItem(int row);
    const EntryListItem& Item(int row) const { return items_.at(static_cast<std::size_t>(row)); }
    // The row of the item linked to catalogue position `entry_position`, or -1.
    int RowOfEntry(int entry_position) const;
    // After the catalogue entry at `entry_position` was deleted, the links behind it move down.
    void EntryDeleted(int entry_position);

    // Sorts by the text of `column` (0 the caption) with the compare rule, reversed when
    // `descending`; equal items keep their order.
    void SortItems(int column, bool descending);

private:
    static const QString& Text(const EntryListItem& item, int column);

    const EntryImageLists& images_;
    std::vector<EntryListItem> items_;
};

// The list item for a catalogue entry, with its icon loaded into the image lists.
EntryListItem MakeListItem(const TAppEntry& entry, int entry_position, EntryImageLists& images);

}  // namespace lanvrick
