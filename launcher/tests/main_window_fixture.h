// The main window on a scratch catalogue with every seam faked, for the GUI tests.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "fake_services.h"
#include "fake_ui_services.h"
#include "gui/entry_list_view.h"
#include "gui/group_tab_bar.h"
#include "gui/uAddEditEntry.h"
#include "gui/uMain.h"
#include "test_support.h"

namespace lanvrick::test {

// Answers the input box with `answer` (or Cancel) and records what it was asked.
class FakeInputBox : public InputBox {
public:
    bool Ask(QWidget*, const QString& caption, const QString& prompt, QString& text) override {
        asked.push_back({caption, prompt, text});
        if (confirms) {
            text = answer;
        }
        return confirms;
    }
    struct Question {
        QString Caption;
        QString Prompt;
        QString Text;
    };
    std::vector<Question> asked;
    bool confirms = true;
    QString answer;
};

// What a person types into the entry dialog.
struct EntryInput {
    QString Name = {};
    QString Group = {};
    QString Path = {};
    QString Parameters = {};
    QString Icon = {};
    QString Manual = {};
    QString Description = {};
};

// The main window on a catalogue and settings in a scratch folder, with every seam faked.
class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest();
    ~MainWindowTest() override;

    QString CataloguePath() const { return paths.CurrentFolder + QStringLiteral("/apps.txt"); }
    QString SettingsPath() const { return paths.CurrentFolder + QStringLiteral("/Lanvrick.ini"); }
    // An existing file under the scratch folder, made on first use.
    QString ProgramFile(const QString& name);
    // A catalogue file with these groups and entries.
    void WriteCatalogue(const QStringList& groups, const std::vector<TAppEntry>& entries);
    // A settings file naming `dosbox` (the scratch DOSBox folder when empty) and holding these
    // further lines of its [Preferences] section.
    void WriteSettings(const QByteArray& preference_lines, const QString& dosbox = QString());

    // Shows the window; with `focused`, waits until it has the keyboard (a real X server without
    // a window manager never gives it).
    void OpenWindow(bool focused = true);
    // Destroys the window, which runs its shutdown.
    void CloseWindow();
    void ReopenWindow();

    QAction* Action(const char* name) const;
    GroupTabBar* Tabs() const;
    EntryListView* List() const;
    const EntryListModel& Model() const;
    QStringList Captions() const;
    QStringList TabTexts() const;
    // Selects the list item linked to catalogue position `entry_position`.
    void SelectEntry(int entry_position);
    void SelectCaption(const QString& caption);

    // Runs the add command and fills the dialog; `after_ok` sees the dialog once OK was clicked
    // (it is still open when the overwrite question was answered with Cancel).
    void AddEntry(const EntryInput& input, const std::function<void(TfmAddEditEntry&)>& after_ok = {});
    // Runs the edit command on the selected item; `change` alters the filled-in dialog.
    void EditSelected(const std::function<void(TfmAddEditEntry&)>& change);
    // The catalogue as the window holds it.
    const std::vector<TAppEntry>& Entries() const { return window->Catalogue().Entries(); }
    // The catalogue as a new session reads it from the file the window used.
    std::vector<TAppEntry> SavedEntries();
    QStringList SavedGroups();
    // The number of messages shown since the window was opened.
    std::size_t MessagesSinceOpen() const { return messages.shown.size() - messages_at_open_; }

    TempFolder root;
    SystemPaths paths;
    RecordingMessages messages;
    FakeStarter starter;
    FakeConsole console;
    FakeDocuments documents;
    FakeFileDialogs files;
    FakeFolderBrowser folders;
    FakeInputBox input;
    FixedScreen screen;
    QString dosbox_folder;
    std::unique_ptr<TfmMain> window;

private:
    std::size_t messages_at_open_ = 0;
    QString catalogue_file_;
};

TAppEntry Entry(const QString& name, int group, const QString& path);
void FillDialog(TfmAddEditEntry& dialog, const EntryInput& input);

}  // namespace lanvrick::test
