// The launcher's main window: groups as tabs over the current group's entries, and the commands.
#pragma once

#include <QMainWindow>
#include <functional>
#include <optional>
#include <ostream>

#include "core/dosbox_runner.h"
#include "core/launcher_session.h"
#include "core/process_services.h"
#include "core/system_paths.h"
#include "core/user_messages.h"
#include "gui/entry_images.h"
#include "gui/entry_list_model.h"
#include "gui/entry_list_view.h"
#include "gui/group_tab_bar.h"
#include "gui/main_actions.h"
#include "gui/ui_services.h"

class QLabel;
class QLineEdit;
class QMenu;
class QToolBar;

namespace lanvrick {

// What the main window asks of the system and of the person in front of it.
struct MainServices {
    UserMessages& Messages;
    ProgramStarter& Starter;
    ConsoleProgramRunner& Console;
    DocumentOpener& Documents;
    FileDialogs& Files;
    FolderBrowser& Folders;
    InputBox& Input;
    const ScreenInfo& Screen;
};

// The launcher's main window: the groups as tabs over the list of the current group's entries,
// and every command on them. Creating it runs the start-up (settings, catalogue); destroying it
// writes the catalogue when changed and the window keys.
class TfmMain : public QMainWindow {
    Q_OBJECT
public:
    TfmMain(const SystemPaths& paths, MainServices services, QWidget* parent = nullptr);
    ~TfmMain() override;
    TfmMain(const TfmMain&) = delete;
    TfmMain& operator=(const TfmMain&) = delete;

    // False when the catalogue was rejected at start: the window must not be shown and the
    // program ends (the shutdown has already run).
    bool StartedUp() const { return started_up_; }
    const AppCatalogue& Catalogue() { return session_.Catalogue(); }
    int ViewIndex() const { return view_index_; }

    // What a close does with a changed catalogue, for a program ended by a signal: saved at once,
    // over a file changed elsewhere as Keep Mine does, and what would be a box written to `err`.
    // The shutdown that follows saves nothing more.
    void SaveWithoutAsking(std::ostream& err);

    // The items of group `group`, in the current sort order.
    void FillEntryList(int group);
    void SetViewStyle(int index);

protected:
    // Saves a changed catalogue while the window is still there, so that a failure can be
    // retried or saved elsewhere; the window stays open when the user decides nothing.
    void closeEvent(QCloseEvent* event) override;

private:
    // True when the catalogue is saved, or the user gave its changes up. A file changed elsewhere
    // since it was loaded is asked about first: keep mine, take theirs or save as.
    bool SaveCatalogueBeforeClosing();
    // The file the user chooses for a Save As, or `target` when the dialog is cancelled.
    QString AskWhereToSave(const QString& target);
    void CreateMenus();
    void CreateToolBar();
    void CreateClientArea();
    // The search box at the end of the tool bar, Ctrl+F to reach it and Esc in it to clear it.
    void CreateSearchBox();
    // The entry is listed under the current search (its name or description holds the text).
    bool MatchesSearch(const TAppEntry& entry) const;
    void ConnectCommands();
    void StartUp();

    // Window keys, applied after the start-up read them and gathered for the shutdown.
    void ApplyWindowSettings();
    void CollectWindowSettings();

    void ShowTabControl(bool shown);
    // The keyboard to the list, or to the panel in its place while there is no group.
    void FocusEntryList();
    void SetTabsFromGroups(int current);
    int CurrentGroup() const;
    void UpdateCommandStates();
    void UpdateGroupCommands();
    void SortList();
    // The catalogue position of the selected item, or nothing.
    std::optional<int> SelectedEntry() const;
    const TAppEntry& EntryAt(int position);
    void ShowEntryItem(int entry_position);

    void actAddNewEntryExecute();
    void actEditEntryExecute();
    void actDeleteEntryExecute();
    void actRunApplicationExecute();
    void actOpenManualExecute();
    void actEditGroupNameExecute();
    void actDeleteGroupExecute();
    void actSettingsExecute();
    void actAboutExecute();
    void tcMainChange(int tab);
    void tcMainDragDrop(int from, int to);
    void lvMainColumnClick(int column);
    void lvMainDblClick();
    // The group of the dialog's group text, added (with its tab) when it is new.
    int FindOrAddGroup(const QString& name);
    // Binds a command to the action, run so that no exception leaves the slot.
    void Bind(QAction* action, std::function<void()> command);

    MainServices services_;
    LauncherSession session_;
    DOSBoxRunner runner_;
    EntryImageLists images_;
    EntryListModel model_;
    MainActions actions_;

    QToolBar* tbMain = nullptr;
    QMenu* pmCoolBar = nullptr;
    QMenu* pmEntry = nullptr;
    QLabel* pnNoEntries = nullptr;
    QWidget* pnTabControl = nullptr;
    GroupTabBar* tcMain = nullptr;
    QLineEdit* edSearch = nullptr;
    EntryListView* lvMain = nullptr;

    int view_index_ = 0;
    int sort_column_ = 0;
    bool sort_descending_ = false;
    bool started_up_ = false;
};

}  // namespace lanvrick
