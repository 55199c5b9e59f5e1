// The window's placement on the screens, and the search box and focus at start.
#include "gui/window_placement.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QFile>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>
#include <limits>

#include "main_window_fixture.h"
#include "modal_answerer.h"

namespace lanvrick {
namespace {

// PlaceOnScreen leaves a window alone if it overlaps a screen even partly: the one at (1700, -100)
// hangs over the top edge and stays. A window that overlaps none is moved onto the nearest screen,
// each axis on its own: left 99999 becomes 3200 - 544 = 2656 and top -99999 becomes 0, while a top
// of 500 that already fits is kept. The size is not changed, so a window too large for the screen
// starts at the screen's top left corner.
TEST(PlaceOnScreen, AWindowOnNoScreenMovesOntoTheNearestAndOthersStay) {
    // The second screen ends at x = 1920 + 1280 = 3200 and at y = 1024, which is 56 pixels above
    // the bottom of the first, so the expected numbers tell which screen was chosen.
    const std::vector<QRect> two_screens = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    struct Case {
        const char* name;
        QRect window;
        QRect placed;
    };
    const Case cases[] = {
        {"on the first screen", {100, 100, 544, 336}, {100, 100, 544, 336}},
        {"half off the edge", {1700, -100, 544, 336}, {1700, -100, 544, 336}},
        {"on the second screen", {2000, 500, 544, 336}, {2000, 500, 544, 336}},
        {"far right and above", {99999, -99999, 544, 336}, {3200 - 544, 0, 544, 336}},
        {"left of everything", {-5000, 500, 544, 336}, {0, 500, 544, 336}},
        {"below the second screen", {2500, 3000, 544, 336}, {2500, 1024 - 336, 544, 336}},
        {"larger than the screen", {-9000, -9000, 4000, 3000}, {0, 0, 4000, 3000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlaceOnScreen(c.window, two_screens), c.placed);
    }
    EXPECT_EQ(PlaceOnScreen(QRect(99999, 5, 10, 10), {}), QRect(99999, 5, 10, 10)) << "no screen to move to";
}

// The size is limited to the rectangle around both screens, 3200 by 1080, not to a single screen,
// and the position then comes out as with PlaceOnScreen. At the far corner the second screen is
// nearest; 3200 is wider than its 1280, so the window starts at its left edge, 1920. A negative
// width or height becomes 0 and leaves the position as it was.
TEST(PlaceSavedWindow, ASizeBeyondTheScreensIsCutToTheAreaTheySpan) {
    const std::vector<QRect> two_screens = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        const char* name;
        // The numbers are passed singly because a QRect stores its right edge as left + width - 1:
        // building one from kMax and kMax would overflow before the function could limit them.
        int left, top, width, height;
        std::vector<QRect> screens;
        QRect placed;
    };
    // Without screens there is no area to cut to, yet the numbers are still limited to 2^29 either
    // way. Left plus width is then at most 2^30, which an int can hold.
    const Case cases[] = {
        {"across both screens", 100, 100, 3000, 900, two_screens, {100, 100, 3000, 900}},
        {"larger than both", 0, 0, kMax, kMax, two_screens, {0, 0, 3200, 1080}},
        {"at the far corner", kMax, kMax, kMax, kMax, two_screens, {1920, 0, 3200, 1080}},
        {"from the far corner", kMin, kMin, kMax, kMax, two_screens, {0, 0, 3200, 1080}},
        {"no size", 100, 100, kMin, -1, two_screens, {100, 100, 0, 0}},
        {"no screens", kMax, kMin, kMax, kMax, {}, {1 << 29, -(1 << 29), 1 << 29, 1 << 29}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlaceSavedWindow(c.left, c.top, c.width, c.height, c.screens), c.placed);
    }
}

// FitFrameOnScreen is stricter than PlaceOnScreen: a frame partly off its screen is moved, and one
// larger than the screen is shrunk to it. The screen is chosen by overlapping area. The frame at
// (1800, 900) covers 120 x 180 pixels of the first screen and 424 x 124 of the second, so it goes
// to the second, at left 1920 and top 1024 - 336 = 688. A frame that overlaps no screen goes to
// the nearest.
TEST(FitFrameOnScreen, TheWholeFrameLiesOnTheScreenItOverlapsMost) {
    // The first screen's usable area leaves out a panel of 40 pixels at its top.
    const std::vector<QRect> two_screens = {QRect(0, 40, 1920, 1040), QRect(1920, 0, 1280, 1024)};
    struct Case {
        const char* name;
        QRect frame;
        QRect fitted;
    };
    const Case cases[] = {
        {"inside", {100, 100, 544, 336}, {100, 100, 544, 336}},
        {"title bar above the top", {-200, -100, 544, 336}, {0, 40, 544, 336}},
        {"under the panel", {300, 20, 544, 336}, {300, 40, 544, 336}},
        {"mostly on the second screen", {1800, 900, 544, 336}, {1920, 900 - 212, 544, 336}},
        {"off every screen", {99999, -99999, 544, 336}, {3200 - 544, 0, 544, 336}},
        {"larger than its screen", {-50, -50, 4000, 3000}, {0, 40, 1920, 1040}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FitFrameOnScreen(c.frame, two_screens), c.fitted);
    }
    EXPECT_EQ(FitFrameOnScreen(QRect(-5, -5, 10, 10), {}), QRect(-5, -5, 10, 10)) << "no screen to move to";
}

// What the window does at start besides the settings and the catalogue.
class WindowStart : public test::MainWindowTest {};

TEST_F(WindowStart, TheSearchBoxFiltersTheCurrentGroupAsOneTypesAndEscRestoresIt) {
    // The number in each entry is the index of its group. "Dump" also starts with a "d" but
    // belongs to group 1, so its absence from the results below shows that the search stays within
    // the open tab.
    WriteCatalogue({QStringLiteral("Games"), QStringLiteral("Tools")},
                   {test::Entry(QStringLiteral("Keen"), 0, ProgramFile("KEEN.EXE")),
                    test::Entry(QStringLiteral("Doom"), 0, ProgramFile("DOOM.EXE")),
                    test::Entry(QStringLiteral("Duke"), 0, ProgramFile("DUKE.EXE")),
                    test::Entry(QStringLiteral("Dump"), 1, ProgramFile("DUMP.EXE"))});
    OpenWindow();
    auto* search = window->findChild<QLineEdit*>(QStringLiteral("edSearch"));
    ASSERT_NE(search, nullptr);
    QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(search->hasFocus()) << "Ctrl+F reaches the search box";
    QTest::keyClicks(search, QStringLiteral("d"));
    EXPECT_EQ(Captions(), QStringList({"Doom", "Duke"})) << "only the current group";
    QTest::keyClicks(search, QStringLiteral("UK"));
    EXPECT_EQ(Captions(), QStringList({"Duke"})) << "without regard to case";
    // Each view style has to show the filtered rows, so the row count is read from the model of
    // whichever view is current after the switch.
    for (const char* view : {"actLargeIcons", "actSmallIcons", "actList", "actDetails"}) {
        Action(view)->trigger();
        EXPECT_EQ(qobject_cast<QAbstractItemView*>(List()->CurrentView())->model()->rowCount(), 1) << view;
    }
    // The text "dUK" is still in the box and does not match "Dump", so the second tab lists
    // nothing. Had the tab change dropped the search, "Dump" would appear.
    Tabs()->setCurrentIndex(1);
    EXPECT_EQ(Captions(), QStringList()) << "the search goes with the tabs";
    Tabs()->setCurrentIndex(0);

    search->setFocus();
    // Esc empties the box and brings back the whole group, sorted by name and not in the
    // catalogue's order of Keen, Doom, Duke.
    QTest::keyClick(search, Qt::Key_Escape);
    EXPECT_EQ(search->text(), QString());
    EXPECT_EQ(Captions(), QStringList({"Doom", "Duke", "Keen"}));

    window->findChild<QLineEdit*>(QStringLiteral("edSearch"))->setText(QStringLiteral("lost"));
    // The caption has no "lost" in it; the match comes from the last field, "Lost in space". The
    // entry is added while the search is active, so it has to pass the filter to be listed.
    AddEntry({QStringLiteral("Quake"),
              QStringLiteral("Games"),
              ProgramFile("QUAKE.EXE"),
              {},
              {},
              {},
              QStringLiteral("Lost in space")});
    EXPECT_EQ(Captions(), QStringList({"Quake"})) << "an added entry is listed by the same rule";
}

struct FocusCase {
    const char* row;
    bool with_entries;
    const char* focused_at_start;  // object name
};

TEST_F(WindowStart, TheListHasTheKeysAtStartAndTabLeavesTheSearchBox) {
    // The empty case has to come first. Both rows run in one fixture, and the catalogue written
    // for the second would still be there for a row after it.
    const FocusCase cases[] = {
        {"a new user's empty catalogue", false, "pnNoEntries"},
        {"a catalogue with entries", true, "lvMainIcons"},
    };
    for (const FocusCase& c : cases) {
        SCOPED_TRACE(c.row);
        if (c.with_entries) {
            WriteCatalogue({QStringLiteral("Games")},
                           {test::Entry(QStringLiteral("Keen"), 0, ProgramFile("KEEN.EXE"))});
        }
        OpenWindow();
        // focusWidget() is null while no window of the application has the focus, so this is
        // asserted before the pointer is used.
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.focused_at_start));
        auto* search = window->findChild<QLineEdit*>(QStringLiteral("edSearch"));
        search->setFocus();
        ASSERT_TRUE(search->hasFocus());
        QTest::keyClick(search, Qt::Key_Tab);
        EXPECT_FALSE(search->hasFocus()) << "Tab goes on to the next control";
        CloseWindow();
    }
}

TEST_F(WindowStart, TheFirstEntryAddedMovesTheKeysFromThePanelToTheList) {
    OpenWindow();
    AddEntry({QStringLiteral("Keen"), QStringLiteral("Games"), ProgramFile("KEEN.EXE")});
    // The window's own focus, which the keys reach once the dialog has given the window back.
    ASSERT_NE(window->focusWidget(), nullptr);
    EXPECT_EQ(window->focusWidget(), List()->CurrentView());
    // Deleting a group asks for confirmation, and the answer is set beforehand. The only group
    // takes the only entry with it, so the catalogue is empty again and the focus has to go back
    // to the panel.
    messages.answer = MessageAnswer::Yes;
    Action("actDeleteGroup")->trigger();
    ASSERT_NE(window->focusWidget(), nullptr);
    EXPECT_EQ(window->focusWidget()->objectName(), QStringLiteral("pnNoEntries"));
}

struct MenuKeyCase {
    const char* row;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* dialog_caption;  // null: no dialog; the key edits the search text
    const char* search_text_after;
};

TEST_F(WindowStart, TheMenuShortcutsWinInTheSearchBoxAndEditingKeysStayThere) {
    WriteCatalogue({QStringLiteral("Games")}, {test::Entry(QStringLiteral("Keen"), 0, ProgramFile("KEEN.EXE"))});
    OpenWindow();
    // Ctrl+E needs a selected entry, because the edit command is disabled without one.
    SelectEntry(0);
    auto* search = window->findChild<QLineEdit*>(QStringLiteral("edSearch"));
    // The cursor stands between "k" and "e". Del removes the letter after it and leaves "k";
    // Ctrl+Backspace removes what lies before it and leaves "e". The two dialog rows must leave
    // "ke" as it was.
    const MenuKeyCase cases[] = {
        {"Ctrl+A adds an entry", Qt::Key_A, Qt::ControlModifier, "Add New Entry", "ke"},
        {"Ctrl+E edits the selected entry", Qt::Key_E, Qt::ControlModifier, "Edit Entry", "ke"},
        {"Del deletes a letter of the search", Qt::Key_Delete, Qt::NoModifier, nullptr, "k"},
        {"Ctrl+Backspace is the box's own", Qt::Key_Backspace, Qt::ControlModifier, nullptr, "e"},
    };
    for (const MenuKeyCase& c : cases) {
        SCOPED_TRACE(c.row);
        // A dialog of the row before has given the window back.
        QApplication::setActiveWindow(window.get());
        // A shortcut of the window fires only while the window is active, and activation can
        // arrive some time after it was requested, so the test waits for it before sending the
        // key.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        search->setText(QStringLiteral("ke"));
        search->setFocus();
        search->setCursorPosition(1);
        ASSERT_EQ(Captions(), QStringList({"Keen"}));
        SelectEntry(0);
        QString shown_caption;
        // The answerer must exist before the key is sent: a modal dialog runs its own event loop,
        // and keyClick would not return until something closed it. Rejecting the dialog leaves the
        // catalogue as it was for the next row.
        test::ModalAnswerer<TfmAddEditEntry> answerer([&](TfmAddEditEntry& dialog) {
            shown_caption = dialog.windowTitle();
            dialog.reject();
        });
        QTest::keyClick(search, c.key, c.modifiers);
        if (c.dialog_caption == nullptr) {
            EXPECT_FALSE(answerer.Answered());
        } else {
            // The caption stays empty if no dialog opens, so this also fails when the shortcut did
            // nothing.
            EXPECT_EQ(shown_caption, QString::fromUtf8(c.dialog_caption));
        }
        EXPECT_EQ(search->text(), QString::fromUtf8(c.search_text_after));
    }
}

TEST_F(WindowStart, DOSBoxFoundByItselfIsToldInTheStatusBarNotInABox) {
    paths.ProgramFolders = {dosbox_folder};
    // The file needs the execute permission to count as the program found in that folder.
    QFile::setPermissions(dosbox_folder + QStringLiteral("/dosbox"), QFile::ReadOwner | QFile::ExeOwner);
    // The settings file exists but names no DOSBox folder, which leaves the search through
    // ProgramFolders to supply one.
    test::WriteFile(SettingsPath(), "[Preferences]\r\n");
    OpenWindow(false);
    EXPECT_EQ(messages.shown.size(), 0u);
    EXPECT_EQ(window->statusBar()->currentMessage(),
              QStringLiteral("DOSBox found in ") + dosbox_folder +
                  QStringLiteral(" (Edit > Settings... keeps it or sets another folder)"));
}

TEST_F(WindowStart, TheFrameWithItsTitleBarOpensWithinTheScreen) {
    const QRect screen_area(0, 0, 1280, 1024);
    struct Case {
        const char* name;
        const char* placement;
        // The last row leaves this at QSize's default of -1 by -1, which isValid() rejects. Its
        // window is cut to fit the screen, so no exact size is expected there.
        QSize size;  // the window's own, frame left out
    };
    const Case cases[] = {
        {"off every screen", "Left=99999\r\nTop=-99999\r\nWidth=600\r\nHeight=400\r\n", {600, 400}},
        {"title bar above the screen", "Left=-200\r\nTop=-100\r\nWidth=600\r\nHeight=400\r\n", {600, 400}},
        {"larger than the screen", "Left=10\r\nTop=10\r\nWidth=5000\r\nHeight=5000\r\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSettings(c.placement);
        OpenWindow(false);
        // The frame's margins are known only once the window is on the screen; read earlier,
        // frameGeometry() could leave out the title bar.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        EXPECT_TRUE(screen_area.contains(window->frameGeometry()))
            << window->frameGeometry().x() << "," << window->frameGeometry().y() << " "
            << window->frameGeometry().width() << "x" << window->frameGeometry().height();
        if (c.size.isValid()) {
            EXPECT_EQ(window->size(), c.size);
        }
        // Closing writes the window's placement to the settings, so the next row has to write its
        // own before it opens the window.
        CloseWindow();
    }
}

}  // namespace
}  // namespace lanvrick
