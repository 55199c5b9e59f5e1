// The main-window fixture: scratch catalogue and settings, the window opened and its parts.
#include "main_window_fixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "modal_answerer.h"

namespace lanvrick::test {

// Sets the stage for GUI tests of the main window: it writes scratch catalogue and settings files,
// opens a TfmMain on them and finds its parts by object name. The constructor prepares a DOSBox
// folder and default settings; a test then writes its catalogue and calls OpenWindow, and the
// helpers that look through the window need it open. AddEntry and EditSelected put a ModalAnswerer
// in place before they trigger the action that opens the dialog. SavedEntries and SavedGroups load
// the file again into a catalogue of their own, so they show what reached the disk.
TAppEntry Entry(const QString& name, int group, const QString& path) {
    TAppEntry entry;
    entry.Name = name;
    entry.PathToExecutable = path;
    entry.GroupIndex = group;
    return entry;
}

// Each field is overwritten, so a member left empty in `input` clears its field. The group is
// typed as text and need not be in the combo box's list.
void FillDialog(TfmAddEditEntry& dialog, const EntryInput& input) {
    dialog.edName->setText(input.Name);
    dialog.cmbGroup->setEditText(input.Group);
    dialog.edPathToExecutable->setText(input.Path);
    dialog.edParameters->setText(input.Parameters);
    dialog.edPathToIcon->setText(input.Icon);
    dialog.edUserManual->setText(input.Manual);
    dialog.edDescription->setText(input.Description);
}

namespace {

// A dialog that OK did not close would keep the test waiting for ever.
void CloseIfStillOpen(TfmAddEditEntry& dialog) {
    if (dialog.isVisible()) {
        ADD_FAILURE() << "the entry dialog stayed open after OK";
        // ADD_FAILURE does not return, so this still runs; it ends the dialog and lets the
        // trigger() that opened it come back.
        dialog.reject();
    }
}

}  // namespace

// `root` is declared before `paths`, so the scratch folder is constructed by the time PathsInside
// takes it.
MainWindowTest::MainWindowTest() : paths(PathsInside(root)) {
    screen.size = QSize(1280, 1024);
    // A DOSBox folder that exists, so that no start-up message is in the way.
    dosbox_folder = root.File(QStringLiteral("dosbox"));
    QDir().mkpath(dosbox_folder);
    WriteFile(dosbox_folder + QStringLiteral("/dosbox"), "");
    WriteFile(dosbox_folder + QStringLiteral("/dosbox.conf"), "[autoexec]\r\n");
    WriteSettings(QByteArray());
}

MainWindowTest::~MainWindowTest() {
    // Runs the window's shutdown while every member is still alive; left to the members' own
    // destruction, `catalogue_file_` would go before the window.
    window.reset();
}

QString MainWindowTest::ProgramFile(const QString& name) {
    const QString folder = root.File(QStringLiteral("programs"));
    QDir().mkpath(folder);
    const QString path = folder + u'/' + name;
    // A file already there keeps its content, so a name can be asked for twice.
    if (!Exists(path)) {
        WriteFile(path, "MZ");
    }
    return path;
}

void MainWindowTest::WriteCatalogue(const QStringList& groups, const std::vector<TAppEntry>& entries) {
    AppCatalogue catalogue(paths, messages);
    // Groups go in before the entries, which refer to them by index.
    for (const QString& group : groups) {
        catalogue.AddGroup(group);
    }
    for (const TAppEntry& entry : entries) {
        catalogue.AddEntry(entry);
    }
    // A value from SaveCatalogue means failure. ASSERT leaves just this helper; the calling test
    // goes on.
    ASSERT_FALSE(catalogue.SaveCatalogue(CataloguePath()).has_value());
}

void MainWindowTest::WriteSettings(const QByteArray& preference_lines, const QString& dosbox) {
    const QString folder = dosbox.isEmpty() ? dosbox_folder : dosbox;
    // The further lines are appended as they are, so each needs its own line end, as in
    // "Width=640\r\n".
    WriteFile(SettingsPath(), "[Preferences]\r\nDOSBoxFolder=" + folder.toUtf8() + "\r\n" + preference_lines);
}

void MainWindowTest::OpenWindow(bool focused) {
    // One closed but not yet destroyed would still hold the catalogue's lock.
    window.reset();
    // This first count stands when the StartedUp check below fails; otherwise the count after it
    // replaces this one, and start-up messages are left out of MessagesSinceOpen.
    messages_at_open_ = messages.shown.size();
    window = std::make_unique<TfmMain>(
        paths, MainServices{messages, starter, console, documents, files, folders, input, screen});
    ASSERT_TRUE(window->StartedUp());
    // Kept because the saved catalogue may be read after CloseWindow, when there is no window to
    // ask.
    catalogue_file_ = window->Catalogue().CatalogueFilePath();
    messages_at_open_ = messages.shown.size();
    window->show();
    if (focused) {
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
}

void MainWindowTest::CloseWindow() {
    window.reset();
}

void MainWindowTest::ReopenWindow() {
    CloseWindow();
    OpenWindow();
}

QAction* MainWindowTest::Action(const char* name) const {
    auto* action = window->findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_NE(action, nullptr) << "no action " << name;
    return action;
}

GroupTabBar* MainWindowTest::Tabs() const {
    return window->findChild<GroupTabBar*>(QStringLiteral("tcMain"));
}

EntryListView* MainWindowTest::List() const {
    return window->findChild<EntryListView*>(QStringLiteral("lvMain"));
}

const EntryListModel& MainWindowTest::Model() const {
    // The cast holds as long as the details view shows the EntryListModel itself; a proxy model in
    // between would break it.
    const auto* details = window->findChild<QAbstractItemView*>(QStringLiteral("lvMainDetails"));
    return *static_cast<const EntryListModel*>(details->model());
}

QStringList MainWindowTest::Captions() const {
    QStringList captions;
    for (int row = 0; row < Model().rowCount(); ++row) {
        captions.append(Model().Item(row).Caption);
    }
    return captions;
}

QStringList MainWindowTest::TabTexts() const {
    QStringList texts;
    for (int tab = 0; tab < Tabs()->count(); ++tab) {
        texts.append(Tabs()->tabText(tab));
    }
    return texts;
}

void MainWindowTest::SelectEntry(int entry_position) {
    // A row is not a catalogue position: sorting or narrowing the list moves rows, while the link
    // to the entry stays.
    const int row = Model().RowOfEntry(entry_position);
    ASSERT_NE(row, -1) << "entry " << entry_position << " is not listed";
    List()->SelectRow(row);
}

void MainWindowTest::SelectCaption(const QString& caption) {
    // With equal captions the first row is taken; upper and lower case must match.
    const int row = static_cast<int>(Captions().indexOf(caption));
    ASSERT_NE(row, -1) << caption.toStdString() << " is not listed";
    List()->SelectRow(row);
}

void MainWindowTest::AddEntry(const EntryInput& input, const std::function<void(TfmAddEditEntry&)>& after_ok) {
    ModalAnswerer<TfmAddEditEntry> answerer([&](TfmAddEditEntry& dialog) {
        FillDialog(dialog, input);
        EXPECT_TRUE(dialog.btOk->isEnabled()) << "name, group and path are filled in";
        // click() does nothing on a disabled button, so the dialog would then stay open.
        dialog.btOk->click();
        // A given `after_ok` takes over the duty of closing a dialog that is still open.
        if (after_ok) {
            after_ok(dialog);
        } else {
            CloseIfStillOpen(dialog);
        }
    });
    Action("actAddNewEntry")->trigger();
    EXPECT_TRUE(answerer.Answered()) << "the entry dialog did not open";
}

void MainWindowTest::EditSelected(const std::function<void(TfmAddEditEntry&)>& change) {
    ModalAnswerer<TfmAddEditEntry> answerer([&](TfmAddEditEntry& dialog) {
        change(dialog);
        dialog.btOk->click();
        CloseIfStillOpen(dialog);
    });
    Action("actEditEntry")->trigger();
    EXPECT_TRUE(answerer.Answered()) << "the entry dialog did not open";
}

std::vector<TAppEntry> MainWindowTest::SavedEntries() {
    // It shares the recorder, so a message shown while loading counts in MessagesSinceOpen too.
    AppCatalogue catalogue(paths, messages);
    catalogue.LoadCatalogue(catalogue_file_);
    return catalogue.Entries();
}

QStringList MainWindowTest::SavedGroups() {
    AppCatalogue catalogue(paths, messages);
    catalogue.LoadCatalogue(catalogue_file_);
    return catalogue.GroupNames();
}

}  // namespace lanvrick::test
