// The main window's entry list: filled, styled, sorted, and the run and manual commands.
#include "gui/uMain.h"

#include <QAction>

namespace lanvrick {

// Fills the list with the entries of one group that pass the search, and keeps the view, sort
// order and commands matched to it. Each row carries its entry's catalogue position, so sorting
// and filtering do not break the link that SelectedEntry follows back. The edit, delete, run and
// manual commands all start from that position.
void TfmMain::FillEntryList(int group) {
    std::vector<EntryListItem> items;
    const std::vector<TAppEntry>& entries = session_.Catalogue().Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].GroupIndex == group && MatchesSearch(entries[i])) {
            items.push_back(MakeListItem(entries[i], static_cast<int>(i), images_));
        }
    }
    model_.SetItems(std::move(items));
    SortList();
    UpdateCommandStates();
}

void TfmMain::SetViewStyle(int index) {
    // A view number the settings file brought in has no button or menu item to press.
    if (QAction* view = actions_.ViewAction(index)) {
        view->setChecked(true);
        // The cast is reached only for 0 to 3, the numbers for which ViewAction gives a command.
        lvMain->SetViewStyle(static_cast<ListViewStyle>(index));
    }
    view_index_ = index;
}

void TfmMain::SortList() {
    model_.SortItems(sort_column_, sort_descending_);
    lvMain->ShowSortOrder(sort_column_, sort_descending_);
}

// A click on the sorted column flips its direction; another column starts ascending. Clicking
// column 1, 1 and then 3 from column 0 sorts by 1 up, 1 down, then 3 up.
void TfmMain::lvMainColumnClick(int column) {
    if (column == sort_column_) {
        sort_descending_ = !sort_descending_;
    } else {
        sort_column_ = column;
        sort_descending_ = false;
    }
    SortList();
}

std::optional<int> TfmMain::SelectedEntry() const {
    const std::optional<int> row = lvMain->SelectedRow();
    if (!row) {
        return std::nullopt;
    }
    return model_.Item(*row).EntryPosition;
}

const TAppEntry& TfmMain::EntryAt(int position) {
    return session_.Catalogue().Entries().at(static_cast<std::size_t>(position));
}

void TfmMain::UpdateCommandStates() {
    const std::optional<int> row = lvMain->SelectedRow();
    const bool selected = row.has_value();
    actions_.actEditEntry->setEnabled(selected);
    actions_.actDeleteEntry->setEnabled(selected);
    actions_.actRunApplication->setEnabled(selected);
    // The row is read only when there is a selection, since an empty optional must not be
    // dereferenced.
    actions_.actOpenManual->setEnabled(selected && !model_.Item(*row).Columns[2].isEmpty());
}

void TfmMain::lvMainDblClick() {
    // A double click with no entry selected runs nothing.
    if (SelectedEntry()) {
        actRunApplicationExecute();
    }
}

void TfmMain::actRunApplicationExecute() {
    if (const std::optional<int> entry = SelectedEntry()) {
        const TAppEntry& selected = EntryAt(*entry);
        runner_.RunSelectedApplication(selected.PathToExecutable, selected.Parameters, selected.Options);
    }
}

void TfmMain::actOpenManualExecute() {
    if (const std::optional<int> entry = SelectedEntry()) {
        runner_.OpenUserManual(EntryAt(*entry).UserManual);
    }
}

}  // namespace lanvrick
