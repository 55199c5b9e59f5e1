// The main window: command states, missing programs and icons, sorting, the view styles.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <stdexcept>

#include "core/profile_file.h"
#include "dialog_test_files.h"
#include "gui/uAbout.h"
#include "gui/uSettings.h"
#include "main_window_fixture.h"
#include "modal_answerer.h"

namespace lanvrick {
namespace {

using test::MainWindowTest;

// Adds to the fixture a way to read preferences back from the settings file, so that a test checks
// what the next start would find and not what the window holds in memory, and a way to click the
// column headers of the details view.
class MainWindow : public MainWindowTest {
protected:
    QString Saved(const char* key) {
        // The fallback "<missing>" tells a key that was not written from one written with an empty
        // value.
        return ProfileFile::FromBytes(test::ReadFile(SettingsPath()))
            .ReadString(QStringLiteral("Preferences"), QString::fromLatin1(key), QStringLiteral("<missing>"));
    }
    // The header belongs to the details view, which is looked up in the open window by its object
    // name, so a window must exist when this is called.
    QHeaderView* Header() const { return window->findChild<QTreeView*>(QStringLiteral("lvMainDetails"))->header(); }
    void ClickHeader(int column) {
        QHeaderView* header = Header();
        // The middle of the section is used because a press near its border would start resizing
        // the column instead of sorting. A first column 120 pixels wide is clicked at x = 60. The
        // viewport position takes horizontal scrolling into account.
        const QPoint centre(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                            header->height() / 2);
        // The header is a scroll area, so mouse events have to go to its viewport, and the point
        // is in the viewport's coordinates.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    }
};

TEST_F(MainWindow, StartsWithTheCommandsOfNoSelection) {
    WriteCatalogue({QStringLiteral("Games")},
                   {test::Entry(QStringLiteral("A"), 0, ProgramFile(QStringLiteral("A.EXE")))});
    OpenWindow();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Lanvrick v1.9 by Quendar Software"));
    // These commands work without a selection. The two group commands are among them because the
    // catalogue has a group, even though no entry in it is selected.
    for (const char* name : {"actAddNewEntry", "actSettings", "actLargeIcons", "actSmallIcons", "actList", "actDetails",
                             "actEditGroupName", "actDeleteGroup"}) {
        EXPECT_TRUE(Action(name)->isEnabled()) << name;
    }
    for (const char* name : {"actEditEntry", "actDeleteEntry", "actRunApplication", "actOpenManual"}) {
        EXPECT_FALSE(Action(name)->isEnabled()) << name;
    }
    EXPECT_TRUE(Action("actLargeIcons")->isChecked());
    EXPECT_EQ(List()->ViewStyle(), ListViewStyle::LargeIcons);
}

struct SelectionCase {
    const char* row;
    const char* manual;
    bool manual_enabled;
};

// Three commands follow the selection alone, while opening the manual also needs a manual in the
// entry. The test does not create the file at that path, so a non-empty path is what enables the
// command here.
TEST_F(MainWindow, SelectingAnItemEnablesItsCommandsAndOpenManualNeedsAManual) {
    const SelectionCase cases[] = {
        {"with a manual", "/doc/readme.txt", true},
        {"without one", "", false},
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.row);
        TAppEntry entry = test::Entry(QStringLiteral("A"), 0, ProgramFile(QStringLiteral("A.EXE")));
        entry.UserManual = QString::fromLatin1(c.manual);
        WriteCatalogue({QStringLiteral("Games")}, {entry});
        OpenWindow();
        SelectEntry(0);
        for (const char* name : {"actEditEntry", "actDeleteEntry", "actRunApplication"}) {
            EXPECT_TRUE(Action(name)->isEnabled()) << name;
        }
        EXPECT_EQ(Action("actOpenManual")->isEnabled(), c.manual_enabled);
        // Row -1 clears the selection, and the commands have to go back to disabled.
        List()->SelectRow(-1);
        EXPECT_FALSE(Action("actRunApplication")->isEnabled());
        CloseWindow();
    }
}

// Dimming and the placeholder are decided separately. "Gone" lacks both its program and its icon,
// so it is dimmed and has image 0. "Bitmap" has its program and an existing picture file, but the
// picture is not in the icon format, so it gets image 0 without being dimmed.
TEST_F(MainWindow, AMissingProgramIsDimmedAndAMissingIconFallsBackToThePlaceholder) {
    const QString icon = root.File(QStringLiteral("game.ico"));
    test::WriteFile(icon, test::SolidIconFile(qRgb(200, 0, 0)));
    const QString bitmap = root.File(QStringLiteral("game.bmp"));
    test::WriteFile(bitmap, test::SolidBitmapFile(qRgb(0, 200, 0)));
    TAppEntry present = test::Entry(QStringLiteral("Present"), 0, ProgramFile(QStringLiteral("P.EXE")));
    present.PathToIcon = icon;
    TAppEntry gone = test::Entry(QStringLiteral("Gone"), 0, root.File(QStringLiteral("GONE.EXE")));
    gone.PathToIcon = root.File(QStringLiteral("gone.ico"));
    TAppEntry bitmap_icon = test::Entry(QStringLiteral("Bitmap"), 0, ProgramFile(QStringLiteral("B.EXE")));
    bitmap_icon.PathToIcon = bitmap;
    WriteCatalogue({QStringLiteral("Games")}, {present, gone, bitmap_icon});
    OpenWindow();

    // Rows are sorted by name while entries keep their place in the catalogue. "Present" is entry
    // 0 but is shown last, in row 2, so each row is looked up through RowOfEntry.
    const EntryListItem& shown_present = Model().Item(Model().RowOfEntry(0));
    const EntryListItem& shown_gone = Model().Item(Model().RowOfEntry(1));
    const EntryListItem& shown_bitmap = Model().Item(Model().RowOfEntry(2));
    EXPECT_FALSE(shown_present.Cut);
    EXPECT_TRUE(shown_gone.Cut);
    EXPECT_FALSE(shown_bitmap.Cut);
    // Image 0 is the placeholder, so a number above it means that the entry's own icon was loaded.
    EXPECT_GT(shown_present.ImageIndex, 0);
    EXPECT_EQ(shown_gone.ImageIndex, 0);
    EXPECT_EQ(shown_bitmap.ImageIndex, 0);
    const QModelIndex gone_index = Model().index(Model().RowOfEntry(1), 0);
    EXPECT_EQ(Model().data(gone_index, Qt::ForegroundRole).value<QBrush>().color(),
              QApplication::palette().color(QPalette::Disabled, QPalette::Text));
}

struct SortCase {
    const char* row;
    std::vector<int> clicks;
    QStringList order;
};

// A click on the column already sorted by reverses it; a click on another column starts in
// ascending order. In the last row the first click reverses the names to gamma, Beta, alpha, and
// the click on column 2 then sorts the parameters upwards, so the reversal is not carried over.
TEST_F(MainWindow, HeaderClicksSortByTheirColumnAndASecondClickReverses) {
    const SortCase cases[] = {
        {"as opened: by name", {}, {QStringLiteral("alpha"), QStringLiteral("Beta"), QStringLiteral("gamma")}},
        {"the name column again", {0}, {QStringLiteral("gamma"), QStringLiteral("Beta"), QStringLiteral("alpha")}},
        // "Y" < "z" folded to "Z" < "_x": the underscore lies above the upper-case letters.
        {"by parameters", {2}, {QStringLiteral("gamma"), QStringLiteral("alpha"), QStringLiteral("Beta")}},
        {"parameters twice", {2, 2}, {QStringLiteral("Beta"), QStringLiteral("alpha"), QStringLiteral("gamma")}},
        {"reversed, then another column",
         {0, 2},
         {QStringLiteral("gamma"), QStringLiteral("alpha"), QStringLiteral("Beta")}},
    };
    TAppEntry alpha = test::Entry(QStringLiteral("alpha"), 0, ProgramFile(QStringLiteral("A.EXE")));
    alpha.Parameters = QStringLiteral("z");
    TAppEntry beta = test::Entry(QStringLiteral("Beta"), 0, ProgramFile(QStringLiteral("B.EXE")));
    beta.Parameters = QStringLiteral("_x");
    TAppEntry gamma = test::Entry(QStringLiteral("gamma"), 0, ProgramFile(QStringLiteral("C.EXE")));
    gamma.Parameters = QStringLiteral("Y");
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.row);
        WriteCatalogue({QStringLiteral("Games")}, {gamma, alpha, beta});
        // View 3 is the details view, the one whose headers can be clicked.
        WriteSettings("IconsView=3\r\n");
        // The window is opened anew for each row, so the clicks count from the start order, by
        // name ascending.
        OpenWindow();
        for (const int column : c.clicks) {
            ClickHeader(column);
        }
        EXPECT_EQ(Captions(), c.order);
        CloseWindow();
    }
}

TEST_F(MainWindow, SortingKeepsTheSelectionOnItsEntry) {
    WriteCatalogue({QStringLiteral("Games")},
                   {test::Entry(QStringLiteral("b"), 0, ProgramFile(QStringLiteral("B.EXE"))),
                    test::Entry(QStringLiteral("a"), 0, ProgramFile(QStringLiteral("A.EXE")))});
    WriteSettings("IconsView=3\r\n");
    OpenWindow();
    // SelectEntry takes the place in the catalogue, so this selects "a", which is shown in row 0.
    // The click reverses the order to "b", "a", and the selection has to follow "a" to row 1.
    SelectEntry(1);
    ClickHeader(0);
    ASSERT_TRUE(List()->SelectedRow().has_value());
    // EntryPosition is the place in the catalogue, which sorting does not change, so it identifies
    // the entry whatever row it is in.
    EXPECT_EQ(Model().Item(*List()->SelectedRow()).EntryPosition, 1);
}

struct ViewCase {
    const char* action;
    ListViewStyle style;
    int view_index;
};

TEST_F(MainWindow, TheViewCommandsSetTheStyleAndCheckTheirItem) {
    // The window opens with large icons, so that row comes last and each command in the table
    // really changes the view.
    const ViewCase cases[] = {
        {"actDetails", ListViewStyle::Details, 3},
        {"actList", ListViewStyle::List, 2},
        {"actSmallIcons", ListViewStyle::SmallIcons, 1},
        {"actLargeIcons", ListViewStyle::LargeIcons, 0},
    };
    OpenWindow();
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(c.action);
        Action(c.action)->trigger();
        EXPECT_EQ(List()->ViewStyle(), c.style);
        // The same number appears in the list's property, in ViewIndex() and in the IconsView key,
        // so all have to agree with the style.
        EXPECT_EQ(List()->property("viewStyle").toInt(), c.view_index);
        EXPECT_EQ(window->ViewIndex(), c.view_index);
        for (const char* other : {"actLargeIcons", "actSmallIcons", "actList", "actDetails"}) {
            // QByteArray compares the names by their text; comparing the two char pointers
            // directly would depend on where the literals are stored.
            EXPECT_EQ(Action(other)->isChecked(), QByteArray(other) == c.action) << other;
        }
    }
}

// The first window is changed and closed, which writes the keys; the second reads them at its
// start. Both the file and the new window are checked, so a fault can be placed in the writing or
// in the reading.
TEST_F(MainWindow, WindowKeysAreWrittenAtExitAndAppliedAtTheNextStart) {
    OpenWindow();
    window->setGeometry(30, 40, 600, 400);
    Action("actDetails")->trigger();
    // The key "01" holds the width of column 1. Column 0 is left alone and has to come back at
    // 120.
    Header()->resizeSection(1, 333);
    Action("actHideToolbar")->trigger();
    Action("actStatusBar")->trigger();
    // The keys are written as the window closes, so the file is read only after this.
    CloseWindow();
    EXPECT_EQ(Saved("Left"), QStringLiteral("30"));
    EXPECT_EQ(Saved("Top"), QStringLiteral("40"));
    EXPECT_EQ(Saved("Width"), QStringLiteral("600"));
    EXPECT_EQ(Saved("Height"), QStringLiteral("400"));
    EXPECT_EQ(Saved("Maximized"), QStringLiteral("0"));
    EXPECT_EQ(Saved("01"), QStringLiteral("333"));
    EXPECT_EQ(Saved("IconsView"), QStringLiteral("3"));
    EXPECT_EQ(Saved("ShowToolbar"), QStringLiteral("0"));
    EXPECT_EQ(Saved("ShowStatusBar"), QStringLiteral("0"));

    OpenWindow();
    EXPECT_EQ(window->geometry(), QRect(30, 40, 600, 400));
    EXPECT_EQ(List()->ViewStyle(), ListViewStyle::Details);
    EXPECT_TRUE(Action("actDetails")->isChecked());
    EXPECT_EQ(Header()->sectionSize(1), 333);
    EXPECT_EQ(Header()->sectionSize(0), 120);
    EXPECT_FALSE(window->findChild<QToolBar*>(QStringLiteral("tbMain"))->isVisible());
    EXPECT_FALSE(Action("actToolbar")->isChecked());
    EXPECT_FALSE(window->statusBar()->isVisible());
}

TEST_F(MainWindow, WithoutASettingsFileTheWindowIsCentredAtItsDesignSize) {
    // With no saved placement the window takes its design size of 544 by 336, centred on the 1280
    // by 1024 screen: left is 736 / 2 = 368 and top is 688 / 2 = 344.
    QFile::remove(SettingsPath());
    OpenWindow();
    EXPECT_EQ(window->geometry(), QRect((1280 - 544) / 2, (1024 - 336) / 2, 544, 336));
}

// An unknown view number is shown as large icons, but the number itself is kept and written back
// at exit, so opening and closing the window does not change the setting. It is replaced only when
// a view command is chosen: after actSmallIcons the file holds 1.
TEST_F(MainWindow, AViewNumberOutsideTheFourIsKeptAndWrittenBack) {
    WriteSettings("IconsView=7\r\nMaximized=1\r\n");
    OpenWindow();
    EXPECT_EQ(List()->ViewStyle(), ListViewStyle::LargeIcons);
    EXPECT_TRUE(Action("actLargeIcons")->isChecked());
    EXPECT_EQ(window->ViewIndex(), 7);
    EXPECT_TRUE(window->isMaximized());
    CloseWindow();
    EXPECT_EQ(Saved("IconsView"), QStringLiteral("7"));
    EXPECT_EQ(Saved("Maximized"), QStringLiteral("1"));

    OpenWindow();
    Action("actSmallIcons")->trigger();
    EXPECT_EQ(List()->ViewStyle(), ListViewStyle::SmallIcons);
    // The large icons item was checked by the fallback and not by a command, and it still has to
    // lose its check mark.
    EXPECT_FALSE(Action("actLargeIcons")->isChecked());
    CloseWindow();
    EXPECT_EQ(Saved("IconsView"), QStringLiteral("1"));
}

struct RunKeyCase {
    const char* row;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

TEST_F(MainWindow, EnterAndTheKeypadEnterRunTheSelectedEntry) {
    // Qt reports the two keys with different codes, and the keypad's also carries a modifier, so a
    // handler for one does not cover the other.
    const RunKeyCase cases[] = {
        {"Enter", Qt::Key_Return, Qt::NoModifier},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
    };
    WriteCatalogue({QStringLiteral("Games")},
                   {test::Entry(QStringLiteral("A"), 0, ProgramFile(QStringLiteral("A.EXE")))});
    OpenWindow();
    for (const RunKeyCase& c : cases) {
        SCOPED_TRACE(c.row);
        // An icon view and the details view are different widgets, and each has to handle the key.
        for (const char* view : {"actLargeIcons", "actDetails"}) {
            SCOPED_TRACE(view);
            Action(view)->trigger();
            // The starter is shared by all passes, so its record is emptied before each one.
            starter.started.clear();
            List()->SelectRow(-1);
            QTest::keyClick(List()->CurrentView(), c.key, c.modifiers);
            EXPECT_TRUE(starter.started.empty()) << "nothing is selected";
            SelectEntry(0);
            QTest::keyClick(List()->CurrentView(), c.key, c.modifiers);
            EXPECT_EQ(starter.started.size(), 1u);
        }
    }
}

TEST_F(MainWindow, ADoubleClickRunsTheEntryUnderThePointer) {
    WriteCatalogue({QStringLiteral("Games")},
                   {test::Entry(QStringLiteral("A"), 0, ProgramFile(QStringLiteral("A.EXE")))});
    WriteSettings("IconsView=3\r\n");
    OpenWindow();
    auto* details = window->findChild<QTreeView*>(QStringLiteral("lvMainDetails"));
    const QPoint on_item = details->visualRect(Model().index(0, 0)).center();
    // A real double click begins with a plain click. The count of 1 after both shows that the
    // plain click ran nothing and the double click ran the program once.
    QTest::mouseClick(details->viewport(), Qt::LeftButton, Qt::NoModifier, on_item);
    QTest::mouseDClick(details->viewport(), Qt::LeftButton, Qt::NoModifier, on_item);
    EXPECT_EQ(starter.started.size(), 1u);
    // Two pixels above the bottom of the viewport lies well below the single row, so no item is
    // under the pointer there.
    const QPoint below_items(on_item.x(), details->viewport()->height() - 2);
    List()->SelectRow(-1);
    QTest::mouseDClick(details->viewport(), Qt::LeftButton, Qt::NoModifier, below_items);
    EXPECT_EQ(starter.started.size(), 1u) << "a double click on no item runs nothing";
}

// A starter that fails as a broken system would, by throwing.
class ThrowingStarter : public ProgramStarter {
public:
    bool StartDetached(const QString&, const QStringList&, const QString&) override {
        throw std::runtime_error("the process table is full");
    }
};

// An exception must not leave a slot and pass through Qt's event handling, so the command has to
// catch it and show its text in a message box.
TEST_F(MainWindow, AnErrorInsideACommandEndsInTheErrorBoxAndTheWindowGoesOn) {
    WriteCatalogue({QStringLiteral("Games")},
                   {test::Entry(QStringLiteral("A"), 0, ProgramFile(QStringLiteral("A.EXE")))});
    ThrowingStarter throwing;
    // The window is built here directly so that it gets the throwing starter in place of the
    // fixture's own.
    window = std::make_unique<TfmMain>(
        paths, MainServices{messages, throwing, console, documents, files, folders, input, screen});
    // Starting up may already have shown messages, so the check counts from here.
    const std::size_t before = messages.shown.size();
    SelectEntry(0);
    Action("actRunApplication")->trigger();
    ASSERT_EQ(messages.shown.size(), before + 1);
    EXPECT_EQ(messages.shown.back().Caption, QStringLiteral("Error"));
    EXPECT_EQ(messages.shown.back().Icon, MessageIcon::Error);
    EXPECT_EQ(messages.shown.back().Text, QStringLiteral("the process table is full"));

    // A second command after the failure shows that the error left the window and its catalogue
    // usable.
    AddEntry({QStringLiteral("B"), QStringLiteral("Games"), ProgramFile(QStringLiteral("B.EXE"))});
    EXPECT_EQ(Captions(), (QStringList{QStringLiteral("A"), QStringLiteral("B")})) << "the window still works";
}

struct OpenCase {
    const char* action;
    QString opened;
};

TEST_F(MainWindow, HelpOpensTheReadmeAndTheTwoHomePages) {
    OpenWindow();
    const OpenCase cases[] = {
        {"actHelpContents", root.File(QStringLiteral("program/readme.txt"))},
        {"actCompanyHomePage", QStringLiteral("https://www.quendar-software.example/")},
        {"actProgramHomePage", QStringLiteral("https://www.quendar-software.example/lanvrick/")},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.action);
        documents.opened.clear();
        Action(c.action)->trigger();
        // The whole list is compared, so a command that opened a second document would fail too.
        EXPECT_EQ(documents.opened, QStringList{c.opened});
    }
}

TEST_F(MainWindow, AboutShowsTheAboutBoxModally) {
    OpenWindow();
    bool modal = false;
    // The answerer is set up before the command because the modal box holds up trigger() until it
    // is closed. The flag starts as false, so the test also fails if no box appears.
    test::ModalAnswerer<TfmAbout> answerer([&](TfmAbout& about) {
        modal = about.isModal() && about.parentWidget() == window.get();
        about.accept();
    });
    Action("actAbout")->trigger();
    EXPECT_TRUE(answerer.Answered());
    EXPECT_TRUE(modal);
}

// The first line of the catalogue is not one the program accepts. The start-up then reports the
// error, asks for the program to end and leaves StartedUp() false. Closing must not save over the
// file, or the user's data would be lost to an empty catalogue.
TEST_F(MainWindow, ARejectedCatalogueEndsTheProgramBeforeTheWindowIsShown) {
    test::WriteFile(CataloguePath(), "Lanvrick-9\r\n0\r\n");
    WriteSettings("IconsView=2\r\n");
    window = std::make_unique<TfmMain>(
        paths, MainServices{messages, starter, console, documents, files, folders, input, screen});
    EXPECT_FALSE(window->StartedUp());
    EXPECT_EQ(messages.end_program_calls, 1);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().Text, QStringLiteral("Invalid file format of the database."));
    CloseWindow();
    EXPECT_EQ(test::ReadFile(CataloguePath()), QByteArray("Lanvrick-9\r\n0\r\n"));
    EXPECT_EQ(Saved("IconsView"), QStringLiteral("2")) << "the window keys are written once, by the start-up";
    // Width was not among the keys given to WriteSettings, so finding the design width of 544
    // shows that the window keys were written, while IconsView kept its 2.
    EXPECT_EQ(Saved("Width"), QStringLiteral("544"));
}

TEST_F(MainWindow, SettingsBrowseWithAMissingFolderPreselectsNothingAndOkSaves) {
    // The second argument is the DOSBox folder, here one that does not exist. The folder dialog
    // must then be opened with an empty start folder, not with the missing path.
    WriteSettings(QByteArray(), root.File(QStringLiteral("not there")));
    OpenWindow();
    const QString chosen = root.File(QStringLiteral("dosbox"));
    folders.answer = chosen;
    test::ModalAnswerer<TfmSettings> answerer([](TfmSettings& dialog) {
        dialog.btBrowse->click();
        dialog.cbHideConsole->setChecked(true);
        dialog.btOk->click();
    });
    Action("actSettings")->trigger();
    ASSERT_TRUE(answerer.Answered());
    ASSERT_EQ(folders.requests.size(), 1u);
    EXPECT_EQ(folders.requests[0].StartFolder, QString());
    // The window is still open here, so these values were saved by the OK button and not at exit.
    EXPECT_EQ(Saved("DOSBoxFolder"), chosen);
    EXPECT_EQ(Saved("HideConsole"), QStringLiteral("1"));
}

TEST_F(MainWindow, TheStatusBarShowsTheLongPartOfAToolButtonsHint) {
    OpenWindow();
    auto* toolbar = window->findChild<QToolBar*>(QStringLiteral("tbMain"));
    // The result is null if the action has no button on the toolbar. The button itself shows the
    // short text as its tool tip, and the longer one goes to the status bar.
    QWidget* button = toolbar->widgetForAction(Action("actAddNewEntry"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), QStringLiteral("Add New Entry"));
    // The pointer arriving over the button.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), button->mapToGlobal(QPointF(2, 2)));
    // sendEvent delivers the event before it returns, so the message can be read at once and the
    // real pointer need not move.
    QApplication::sendEvent(button, &enter);
    EXPECT_EQ(window->statusBar()->currentMessage(), QStringLiteral("Add a new application entry"));
}

}  // namespace
}  // namespace lanvrick
