// The main window's entry commands: add, edit and delete an entry.
#include <QComboBox>

#include "core/uResStrs.h"
#include "gui/entry_fields.h"
#include "gui/main_window_texts.h"
#include "gui/uAddEditEntry.h"
#include "gui/uMain.h"

namespace lanvrick {

// Applies the add, edit and delete commands to the catalogue first, then mirrors each change in
// the list without refilling it. The add and edit commands run a dialog, turn its group name into
// an index through FindOrAddGroup, store the entry and hand its position to ShowEntryItem. That
// position in the catalogue, not the row on screen, identifies an entry throughout. Each completed
// command ends by marking the catalogue as modified, which closing the window relies on; a
// cancelled one changes nothing.
int TfmMain::FindOrAddGroup(const QString& name) {
    AppCatalogue& catalogue = session_.Catalogue();
    const int found = catalogue.FindGroup(name);
    if (found != -1) {
        return found;
    }
    const int added = catalogue.AddGroup(name);
    // The first tab becomes the current one, and its (still empty) list is shown.
    tcMain->AddGroupTab(name);
    return added;
}

// Brings one row in line with its entry: it is replaced, removed, added or left absent. If group 0
// is shown and an edit moves the entry to group 2, the row exists but no longer belongs, so it is
// removed. An entry that the search text does not match is treated the same way.
void TfmMain::ShowEntryItem(int entry_position) {
    const TAppEntry& entry = EntryAt(entry_position);
    const int row = model_.RowOfEntry(entry_position);
    const bool in_current_group = entry.GroupIndex == CurrentGroup() && MatchesSearch(entry);
    if (row != -1 && in_current_group) {
        model_.SetItem(row, MakeListItem(entry, entry_position, images_));
    } else if (row != -1) {
        model_.RemoveItem(row);
    } else if (in_current_group) {
        model_.AddItem(MakeListItem(entry, entry_position, images_));
    }
    SortList();
    UpdateCommandStates();
}

void TfmMain::actAddNewEntryExecute() {
    AppCatalogue& catalogue = session_.Catalogue();
    TfmAddEditEntry dialog(this, catalogue, services_.Messages, services_.Files);
    dialog.ProgramDrive = session_.Settings().Options().DriveLetter;
    dialog.setWindowTitle(QString::fromUtf8(MainStrs::AddNewEntryCaption));
    dialog.EditingExistingEntry = false;
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // The group comes first because the entry stores its index; asking only after acceptance keeps
    // a cancelled dialog from leaving a new group behind.
    const int group = FindOrAddGroup(GroupFromDialog(dialog));
    const TAppEntry entry = EntryFromDialog(dialog, group);
    // The dialog has asked before an entry of the same name is replaced in place.
    int position = catalogue.FindEntry(entry.Name);
    if (position == -1) {
        catalogue.AddEntry(entry);
        // AddEntry is taken to append, so with five entries before the call the new one is at
        // position 5.
        position = static_cast<int>(catalogue.Entries().size()) - 1;
    } else {
        catalogue.SetEntry(position, entry);
    }
    ShowEntryItem(position);
    ShowTabControl(true);
    UpdateGroupCommands();
    catalogue.SetCatalogueModified(true);
}

void TfmMain::actEditEntryExecute() {
    const std::optional<int> position = SelectedEntry();
    if (!position) {
        return;
    }
    AppCatalogue& catalogue = session_.Catalogue();
    TfmAddEditEntry dialog(this, catalogue, services_.Messages, services_.Files);
    dialog.ProgramDrive = session_.Settings().Options().DriveLetter;
    dialog.setWindowTitle(QString::fromUtf8(MainStrs::EditEntryCaption));
    ShowEntryInDialog(EntryAt(*position), dialog);
    dialog.cmbGroup->setCurrentText(catalogue.GroupNames().value(CurrentGroup()));
    dialog.EditingExistingEntry = true;
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const int group = FindOrAddGroup(GroupFromDialog(dialog));
    catalogue.SetEntry(*position, EntryFromDialog(dialog, group));
    ShowEntryItem(*position);
    catalogue.SetCatalogueModified(true);
}

void TfmMain::actDeleteEntryExecute() {
    const std::optional<int> position = SelectedEntry();
    if (!position) {
        return;
    }
    const MessageAnswer answer =
        services_.Messages.ShowMessage(QString::fromUtf8(ResStrs::CaptionConfirmation), MessageIcon::Confirmation,
                                       QString::fromUtf8(ResStrs::ConfirmDeleteEntry), MessageButtons::YesNo);
    if (answer != MessageAnswer::Yes) {
        return;
    }
    AppCatalogue& catalogue = session_.Catalogue();
    catalogue.DeleteEntry(*position);
    // The row is looked up by the entry's old position, so this must come before EntryDeleted
    // tells the model that the position is gone.
    model_.RemoveItem(model_.RowOfEntry(*position));
    model_.EntryDeleted(*position);
    UpdateCommandStates();
    catalogue.SetCatalogueModified(true);
}

}  // namespace lanvrick
