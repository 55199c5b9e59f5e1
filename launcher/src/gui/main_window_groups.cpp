// The main window's groups: the tabs, the current group, renaming, deleting and moving.
#include <QAction>
#include <QLabel>
#include <algorithm>

#include "core/uResStrs.h"
#include "gui/entry_fields.h"
#include "gui/main_window_texts.h"
#include "gui/uMain.h"

namespace lanvrick {

// Keeps the tabs, the entry list and the group commands in step with the catalogue's groups. A
// group is known by its index, which is also its tab's index, so moving or deleting one rebuilds
// the tabs from the catalogue, while a rename changes a single tab. ShowTabControl notes where the
// focus is before it hides or shows anything, because hiding a focused widget moves the focus
// away.
void TfmMain::ShowTabControl(bool shown) {
    QWidget* focused = focusWidget();
    const bool list_had_focus = focused == pnNoEntries || pnTabControl->isAncestorOf(focused);
    pnTabControl->setVisible(shown);
    tcMain->setVisible(shown);
    if (list_had_focus) {
        FocusEntryList();
    }
}

void TfmMain::FocusEntryList() {
    // Asks whether the panel would show within this window, so the answer is also right before the
    // window itself is on screen.
    if (pnTabControl->isVisibleTo(this)) {
        lvMain->CurrentView()->setFocus();
    } else {
        pnNoEntries->setFocus();
    }
}

void TfmMain::SetTabsFromGroups(int current) {
    const QStringList& groups = session_.Catalogue().GroupNames();
    tcMain->SetTabs(groups, current);
    ShowTabControl(!groups.isEmpty());
}

int TfmMain::CurrentGroup() const {
    return tcMain->currentIndex();
}

void TfmMain::UpdateGroupCommands() {
    const bool any_group = !session_.Catalogue().GroupNames().isEmpty();
    actions_.actEditGroupName->setEnabled(any_group);
    actions_.actDeleteGroup->setEnabled(any_group);
}

void TfmMain::tcMainChange(int tab) {
    FillEntryList(tab);
}

// The catalogue is reordered first, since the tabs are then rebuilt from its group names.
void TfmMain::tcMainDragDrop(int from, int to) {
    AppCatalogue& catalogue = session_.Catalogue();
    catalogue.MoveGroup(from, to);
    // The moved group stays the current one, so the list keeps showing its entries.
    SetTabsFromGroups(to);
    catalogue.SetCatalogueModified(true);
}

void TfmMain::actEditGroupNameExecute() {
    const int group = CurrentGroup();
    if (group < 0) {
        return;
    }
    QString name = session_.Catalogue().GroupNames().value(group);
    if (!services_.Input.Ask(this, QString::fromUtf8(MainStrs::EditGroupNameCaption),
                             QString::fromUtf8(MainStrs::EnterNewName), name)) {
        return;
    }
    // A group name is kept to a single line, so breaks are taken out before the catalogue and the
    // tab both receive it.
    name = RemoveLineBreaks(name);
    AppCatalogue& catalogue = session_.Catalogue();
    catalogue.RenameGroup(group, name);
    tcMain->SetGroupName(group, name);
    catalogue.SetCatalogueModified(true);
}

void TfmMain::actDeleteGroupExecute() {
    const int group = CurrentGroup();
    if (group < 0) {
        return;
    }
    AppCatalogue& catalogue = session_.Catalogue();
    // Counted before the deletion, as the choice of the next tab below depends on the old count.
    const int group_count = static_cast<int>(catalogue.GroupNames().size());
    const bool has_entries = std::any_of(catalogue.Entries().begin(), catalogue.Entries().end(),
                                         [group](const TAppEntry& entry) { return entry.GroupIndex == group; });
    // An empty group is deleted without a question.
    if (has_entries &&
        services_.Messages.ShowMessage(QString::fromUtf8(ResStrs::CaptionConfirmation), MessageIcon::Confirmation,
                                       QString::fromUtf8(ResStrs::ConfirmDeleteGroup),
                                       MessageButtons::YesNo) != MessageAnswer::Yes) {
        return;
    }
    catalogue.DeleteGroup(group);
    model_.SetItems({});
    if (group_count > 1) {
        // The group that moves into the gap becomes current, or the one before it when the last
        // was deleted. Of three groups, deleting index 0 leaves 0 current, and deleting index 2
        // makes 1 current.
        const int current = group == group_count - 1 ? group - 1 : group;
        SetTabsFromGroups(current);
        FillEntryList(current);
    } else {
        // No group is left, so no tab is current and the tab panel gives way to the empty notice.
        SetTabsFromGroups(-1);
        UpdateCommandStates();
    }
    UpdateGroupCommands();
    catalogue.SetCatalogueModified(true);
}

}  // namespace lanvrick
