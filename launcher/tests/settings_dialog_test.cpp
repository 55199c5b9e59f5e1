// The settings dialog: drive letters, values in and out, captions, browsing for DOSBox.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "fake_ui_services.h"
#include "gui/folder_browsing.h"
#include "gui/uSettings.h"
#include "test_support.h"

namespace lanvrick {
namespace {

// Drives the settings dialog without a real folder chooser: a fake browser records each request
// and returns a prepared answer. Options go in through Fill, are changed through the widgets and
// come back through Values. The browsing rows run twice, once against BrowseForFolder and once
// through the dialog's button, and both must ask with the title below.
const QString kBrowseTitle = QStringLiteral("&Select DOSBox directory:");

// Compares field by field, so a failure names the option that differs. A field added to
// DOSBoxOptions has to be added here too, or a difference in it goes unnoticed.
void ExpectSameOptions(const DOSBoxOptions& actual, const DOSBoxOptions& expected) {
    EXPECT_EQ(actual.DOSBoxFolder, expected.DOSBoxFolder);
    EXPECT_EQ(actual.DriveLetter, expected.DriveLetter);
    EXPECT_EQ(actual.FullScreen, expected.FullScreen);
    EXPECT_EQ(actual.KeepFullscreenAspect, expected.KeepFullscreenAspect);
    EXPECT_EQ(actual.HideConsole, expected.HideConsole);
    EXPECT_EQ(actual.AutoClose, expected.AutoClose);
}

// Z is not on offer. The box must not be editable, or a letter outside the list could be typed in.
TEST(SettingsDialog, OffersTheDriveLettersAToYToChooseOnly) {
    test::FakeFolderBrowser folders;
    TfmSettings dialog(nullptr, folders);
    // Filled twice, as nothing stops a caller doing so; the letters are not doubled.
    dialog.Fill(DOSBoxOptions());
    dialog.Fill(DOSBoxOptions());
    QStringList letters;
    for (int i = 0; i < dialog.cmbDriveLetter->count(); ++i) {
        letters.append(dialog.cmbDriveLetter->itemText(i));
    }
    EXPECT_EQ(letters, QStringLiteral("A B C D E F G H I J K L M N O P Q R S T U V W X Y").split(u' '));
    EXPECT_FALSE(dialog.cmbDriveLetter->isEditable());
}

struct RoundTripCase {
    const char* row;
    DOSBoxOptions filled;
    const char* drive_shown;  // what Values() reads back as the letter
};

// The flags are set by position, in rows with all off, all on and mixed, so that two check boxes
// wired to each other's option would show up. The folder text must come back unchanged, including
// outer blanks and a trailing slash.
TEST(SettingsDialog, ValuesGiveBackWhatFillPutIn) {
    const RoundTripCase cases[] = {
        {"the built-in options", DOSBoxOptions(), "C"},
        {"the first letter, all flags off",
         {QStringLiteral("/opt/dosbox"), QStringLiteral("A"), false, false, false, false},
         "A"},
        {"the last letter, all flags on",
         {QStringLiteral("/opt/dos box/"), QStringLiteral("Y"), true, true, true, true},
         "Y"},
        {"mixed flags", {QStringLiteral(" spaced "), QStringLiteral("D"), false, true, false, true}, "D"},
        {"a letter not offered selects none", {QString(), QStringLiteral("Z"), true, false, true, false}, ""},
    };
    for (const RoundTripCase& c : cases) {
        SCOPED_TRACE(c.row);
        test::FakeFolderBrowser folders;
        TfmSettings dialog(nullptr, folders);
        dialog.Fill(c.filled);
        EXPECT_EQ(dialog.edFolderPath->text(), c.filled.DOSBoxFolder);
        DOSBoxOptions expected = c.filled;
        // The letter is the one field that may differ from what was filled in: "Z" matches no
        // entry, so nothing is selected and an empty letter is read back.
        expected.DriveLetter = QString::fromUtf8(c.drive_shown);
        ExpectSameOptions(dialog.Values(), expected);
    }
}

TEST(SettingsDialog, ValuesFollowWhatTheUserChanged) {
    test::FakeFolderBrowser folders;
    TfmSettings dialog(nullptr, folders);
    // Shown first so that the simulated keys and clicks reach widgets that are laid out and
    // visible.
    dialog.show();
    dialog.Fill(DOSBoxOptions());
    // Typed keys are inserted into the text already there, so the filled-in folder is cleared
    // first.
    dialog.edFolderPath->clear();
    QTest::keyClicks(dialog.edFolderPath, QStringLiteral("/usr/games"));
    // The index counts from A as 0, so 3 selects D.
    dialog.cmbDriveLetter->setCurrentIndex(3);
    // On the box itself: a check box reacts to its box and caption, not to the empty width beside them.
    for (QCheckBox* box : {dialog.cbFullScreen, dialog.cbHideConsole}) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
    // Each click flips a flag from its default: full screen goes from on to off, hiding the
    // console from off to on. The other two flags are not touched and stay on.
    const DOSBoxOptions expected{QStringLiteral("/usr/games"), QStringLiteral("D"), false, true, true, true};
    ExpectSameOptions(dialog.Values(), expected);
}

struct TextCase {
    const char* object;
    const char* text;
};

// Tries each widget kind in turn, as qobject_cast gives null for an object of another kind. Push
// buttons and check boxes both count as QAbstractButton. Any other kind gives a marker text that
// matches no caption, so the comparison fails visibly.
QString ShownText(QObject* object) {
    if (auto* button = qobject_cast<QAbstractButton*>(object)) {
        return button->text();
    }
    if (auto* box = qobject_cast<QGroupBox*>(object)) {
        return box->title();
    }
    if (auto* label = qobject_cast<QLabel*>(object)) {
        return label->text();
    }
    return QStringLiteral("<no text>");
}

// Widgets are looked up by object name, so renaming one breaks this test even if the dialog looks
// the same. The "&" in a caption marks its keyboard shortcut and is part of the text compared.
TEST(SettingsDialog, ShowsItsPageGroupsAndCaptions) {
    const TextCase cases[] = {
        {"gbDOSBoxFolder", "DOSBox Folder"},
        {"lbFolderPath", "Folder &Path:"},
        {"btBrowse", "Browse..."},
        {"gbConfigOptions", "Config Options"},
        {"lbDriveLetter", "Mounting &Drive Letter:"},
        {"cbFullScreen", "Run programs directly in &fullscreen mode"},
        {"cbKeepFullscreenAspect", "&Keep aspect ratio when in fullscreen (useful for wide screens)"},
        {"cbHideConsole", "&Hide console"},
        {"cbAutoClose", "Automatically &close DOSBox at ending of execution"},
        {"btOk", "OK"},
        {"btCancel", "Cancel"},
    };
    test::FakeFolderBrowser folders;
    TfmSettings dialog(nullptr, folders);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Settings"));
    auto* pages = dialog.findChild<QTabWidget*>();
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->count(), 1);
    EXPECT_EQ(pages->tabText(0), QStringLiteral("General"));
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.object);
        QWidget* widget = dialog.findChild<QWidget*>(QString::fromUtf8(c.object));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(ShownText(widget), QString::fromUtf8(c.text));
        // Push buttons are exempt, because OK and Cancel need not lie on the tab page.
        EXPECT_TRUE(pages->widget(0)->isAncestorOf(widget) || qobject_cast<QPushButton*>(widget) != nullptr);
    }
    // A label's shortcut moves the focus to its buddy, so without this link Alt+P would not reach
    // the folder field.
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("lbFolderPath"))->buddy(), dialog.edFolderPath);
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("lbDriveLetter"))->buddy(), dialog.cmbDriveLetter);
}

enum class Folder { Empty, Missing, Existing, AFile };

struct BrowseCase {
    const char* row;
    Folder folder;
    // Whether the fake browser answers with a folder or as if cancelled.
    bool chosen;
    // Whether the folder text must be passed on as the start folder; otherwise the start folder
    // must be empty.
    bool preselected;
};

// Relies on CheckBrowseRow having created "dos box" as a folder and "dosbox.conf" as a file. "no
// such folder" must stay uncreated.
QString FolderText(const test::TempFolder& root, Folder folder) {
    switch (folder) {
    case Folder::Empty: return QString();
    case Folder::Missing: return root.File(QStringLiteral("no such folder"));
    case Folder::Existing: return root.File(QStringLiteral("dos box"));
    case Folder::AFile: return root.File(QStringLiteral("dosbox.conf"));
    }
    return QString();
}

const BrowseCase kBrowseCases[] = {
    {"an empty folder text preselects nothing", Folder::Empty, true, false},
    {"a missing folder preselects nothing", Folder::Missing, true, false},
    {"a file is no folder to preselect", Folder::AFile, true, false},
    {"an existing folder is preselected", Folder::Existing, true, true},
    {"cancelled on a missing folder", Folder::Missing, false, false},
    {"cancelled on an existing folder", Folder::Existing, false, true},
};

struct Browsed {
    bool chosen = false;
    QString path;
};

// Runs one row through `browse`, which reads and may replace the folder text.
template <typename Browse>
void CheckBrowseRow(const BrowseCase& c, Browse browse) {
    SCOPED_TRACE(c.row);
    test::TempFolder root;
    QDir().mkpath(root.File(QStringLiteral("dos box")));
    test::WriteFile(root.File(QStringLiteral("dosbox.conf")), QByteArrayLiteral("[sdl]\n"));
    const QString text = FolderText(root, c.folder);
    // This path is not created. It only has to differ from each row's folder text, so that a
    // replaced text can be told from a kept one.
    const QString picked = root.File(QStringLiteral("picked"));
    test::FakeFolderBrowser folders;
    // A null string is the fake's way of saying that the user cancelled.
    folders.answer = c.chosen ? picked : QString();

    const Browsed result = browse(folders, text);

    // Stops here unless there was exactly one request, as the next lines read the first element.
    ASSERT_EQ(folders.requests.size(), 1u);
    EXPECT_EQ(folders.requests[0].Title, kBrowseTitle);
    EXPECT_EQ(folders.requests[0].StartFolder, c.preselected ? text : QString());
    EXPECT_EQ(result.chosen, c.chosen);
    EXPECT_EQ(result.path, c.chosen ? picked : text);
}

TEST(BrowseForFolder, PreselectsOnlyAnExistingFolderAndKeepsTheTextWhenCancelled) {
    for (const BrowseCase& c : kBrowseCases) {
        CheckBrowseRow(c, [](FolderBrowser& folders, const QString& text) {
            Browsed result;
            result.path = text;
            // The path goes in as the start and comes out as the choice; after a cancel it must
            // still hold the old text.
            result.chosen = BrowseForFolder(folders, nullptr, kBrowseTitle, result.path);
            return result;
        });
    }
}

TEST(SettingsDialog, BrowseAsksForTheDOSBoxFolderStartingFromTheFolderText) {
    for (const BrowseCase& c : kBrowseCases) {
        CheckBrowseRow(c, [](FolderBrowser& folders, const QString& text) {
            TfmSettings dialog(nullptr, folders);
            dialog.show();
            dialog.Fill(DOSBoxOptions());
            // Set after Fill, which puts the options' own folder into the field and would
            // overwrite it.
            dialog.edFolderPath->setText(text);
            QTest::mouseClick(dialog.btBrowse, Qt::LeftButton);
            Browsed result;
            result.path = dialog.edFolderPath->text();
            // The dialog does not report whether a folder was chosen, so this is read from the
            // text: "picked" differs from each starting text, while a cancel leaves it equal.
            result.chosen = result.path != text;
            return result;
        });
    }
}

}  // namespace
}  // namespace lanvrick
