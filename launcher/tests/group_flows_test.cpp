// Deleting, renaming and dragging group tabs through the main window.
#include <QComboBox>
#include <QTest>

#include "main_window_fixture.h"

namespace lanvrick {
namespace {

using test::MainWindowTest;

// These tests drive the group commands and the tab bar of a real main window and check the tabs,
// the listed entries and, after closing, the groups in the saved file. Each test writes a
// catalogue, opens the window, sets the answers the message and input fakes will give, and only
// then triggers an action, because the dialogs are answered from those presets. Tab drags are
// played as mouse events sent straight to the tab bar. Tests with several rows open and close a
// window per row, so every row starts from a freshly written catalogue.
class GroupFlows : public MainWindowTest {
protected:
    // Three groups of one entry each, named after their group.
    void OpenThreeGroups() {
        // The number in each entry is the index of its group in the list before it, so "in B" with
        // 1 belongs to "B".
        WriteCatalogue({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")},
                       {test::Entry(QStringLiteral("in A"), 0, ProgramFile(QStringLiteral("A.EXE"))),
                        test::Entry(QStringLiteral("in B"), 1, ProgramFile(QStringLiteral("B.EXE"))),
                        test::Entry(QStringLiteral("in C"), 2, ProgramFile(QStringLiteral("C.EXE")))});
        OpenWindow();
    }
    // In the tab bar's own coordinates, and valid only for the present order and size of the tabs.
    QPoint TabCentre(int tab) const { return Tabs()->tabRect(tab).center(); }
    // Presses on tab `from`, drags past the threshold and releases at `to_position`.
    void DragTab(int from, QPoint to_position) {
        const QPoint start = TabCentre(from);
        QTest::mousePress(Tabs(), Qt::LeftButton, Qt::NoModifier, start);
        // The first move goes one pixel beyond Qt's drag distance, since a shorter one still
        // counts as a click. The second then carries the tab to its target before the release.
        MoveWithButton(start + QPoint(QApplication::startDragDistance() + 1, 0));
        MoveWithButton(to_position);
        QTest::mouseRelease(Tabs(), Qt::LeftButton, Qt::NoModifier, to_position);
    }
    void MoveWithButton(QPoint position) {
        // A move event has no button that caused it, so the first button argument is NoButton,
        // while the second says that the left one is still held down. Without that, the tab bar
        // would see plain hovering and no drag.
        QMouseEvent move(QEvent::MouseMove, position, Tabs()->mapToGlobal(position), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        // sendEvent delivers at once, so the move has been handled when the next step of the drag
        // begins.
        QApplication::sendEvent(Tabs(), &move);
    }
};

struct DeleteGroupCase {
    const char* row;
    int deleted;
    QStringList tabs_after;
    int current_after;
    QStringList listed_after;
};

// The index stays where it was unless it falls off the end. Deleting 1 of A, B, C leaves 1, now C;
// deleting 2 leaves only 0 and 1, so B at 1 becomes current.
TEST_F(GroupFlows, DeletingATabSelectsTheNextOrTheNewLastTab) {
    const DeleteGroupCase cases[] = {
        {"the last tab", 2, {QStringLiteral("A"), QStringLiteral("B")}, 1, {QStringLiteral("in B")}},
        {"a middle tab", 1, {QStringLiteral("A"), QStringLiteral("C")}, 1, {QStringLiteral("in C")}},
        {"the first tab", 0, {QStringLiteral("B"), QStringLiteral("C")}, 0, {QStringLiteral("in B")}},
    };
    for (const DeleteGroupCase& c : cases) {
        SCOPED_TRACE(c.row);
        OpenThreeGroups();
        Tabs()->setCurrentIndex(c.deleted);
        messages.answer = MessageAnswer::Yes;
        Action("actDeleteGroup")->trigger();
        // Has to stop the test on failure, as back() on an empty list is undefined.
        ASSERT_EQ(MessagesSinceOpen(), 1u);
        EXPECT_EQ(messages.shown.back().Text,
                  QStringLiteral("This operation cannot be undone. Are you sure you want to delete the current group "
                                 "with all of its items?"));
        EXPECT_EQ(TabTexts(), c.tabs_after);
        EXPECT_EQ(Tabs()->currentIndex(), c.current_after);
        EXPECT_EQ(Captions(), c.listed_after);
        // Three entries less the one in the deleted group: a group takes its entries with it.
        EXPECT_EQ(Entries().size(), 2u);
        // The saved groups are compared only after closing, which also ends this row's window
        // before the next row writes its catalogue.
        CloseWindow();
        EXPECT_EQ(SavedGroups(), c.tabs_after);
    }
}

// With no group left the window swaps the tabs for the "pnNoEntries" panel, and the two commands
// that need a current group are disabled.
TEST_F(GroupFlows, DeletingTheOnlyTabHidesTheTabControl) {
    WriteCatalogue({QStringLiteral("A")},
                   {test::Entry(QStringLiteral("in A"), 0, ProgramFile(QStringLiteral("A.EXE")))});
    OpenWindow();
    messages.answer = MessageAnswer::Yes;
    Action("actDeleteGroup")->trigger();
    EXPECT_FALSE(Tabs()->isVisible());
    EXPECT_TRUE(window->findChild<QWidget*>(QStringLiteral("pnNoEntries"))->isVisible());
    EXPECT_FALSE(Action("actEditGroupName")->isEnabled());
    EXPECT_FALSE(Action("actDeleteGroup")->isEnabled());
    EXPECT_TRUE(Captions().isEmpty());
    EXPECT_TRUE(Entries().empty());
}

TEST_F(GroupFlows, AnEmptyGroupGoesWithoutAQuestionAndNoKeepsAFullOne) {
    WriteCatalogue({QStringLiteral("A"), QStringLiteral("Empty")},
                   {test::Entry(QStringLiteral("in A"), 0, ProgramFile(QStringLiteral("A.EXE")))});
    OpenWindow();
    // The answer stays No for the whole test. It keeps the full group here, and below it would
    // keep the empty one too if a question were asked.
    messages.answer = MessageAnswer::No;
    Action("actDeleteGroup")->trigger();
    EXPECT_EQ(MessagesSinceOpen(), 1u);
    EXPECT_EQ(TabTexts(), (QStringList{QStringLiteral("A"), QStringLiteral("Empty")}));

    Tabs()->setCurrentIndex(1);
    Action("actDeleteGroup")->trigger();
    // The count is still the one from the first deletion, so it proves that no second question
    // came.
    EXPECT_EQ(MessagesSinceOpen(), 1u) << "an empty group is deleted without asking";
    EXPECT_EQ(TabTexts(), QStringList{QStringLiteral("A")});
    EXPECT_EQ(Captions(), QStringList{QStringLiteral("in A")});
}

// The blanks around " Tools " must survive both on the tab and in the file, so the name may not be
// trimmed on its way.
TEST_F(GroupFlows, RenamingShowsTheCurrentNameAndTakesTheTextAsTyped) {
    OpenThreeGroups();
    Tabs()->setCurrentIndex(1);
    input.answer = QStringLiteral(" Tools ");
    Action("actEditGroupName")->trigger();
    ASSERT_EQ(input.asked.size(), 1u);
    EXPECT_EQ(input.asked[0].Caption, QStringLiteral("Edit Group Name"));
    EXPECT_EQ(input.asked[0].Prompt, QStringLiteral("Enter a new name:"));
    EXPECT_EQ(input.asked[0].Text, QStringLiteral("B"));
    EXPECT_EQ(TabTexts(), (QStringList{QStringLiteral("A"), QStringLiteral(" Tools "), QStringLiteral("C")}));

    // A cancelled dialog still hands back a text here, which shows that the confirmation decides
    // and not the text.
    input.confirms = false;
    input.answer = QStringLiteral("ignored");
    Action("actEditGroupName")->trigger();
    EXPECT_EQ(Tabs()->tabText(1), QStringLiteral(" Tools "));
    CloseWindow();
    EXPECT_EQ(SavedGroups(), (QStringList{QStringLiteral("A"), QStringLiteral(" Tools "), QStringLiteral("C")}));
}

// Qt reads a single & in a tab's text as a shortcut mark, so the tab doubles it: "R&D" is shown
// through "R&&D". The doubling must stay on the tab; the rename prompt, the group box of the entry
// dialog and the saved file all use the plain name.
TEST_F(GroupFlows, AnAmpersandInAGroupNameIsShownAsItIs) {
    WriteCatalogue({QStringLiteral("Games & Fun")}, {});
    OpenWindow();
    EXPECT_EQ(TabTexts(), QStringList({"Games && Fun"})) << "a single & would mark a shortcut and vanish";
    input.answer = QStringLiteral("Tools & Toys");
    Action("actEditGroupName")->trigger();
    ASSERT_EQ(input.asked.size(), 1u);
    EXPECT_EQ(input.asked[0].Text, QStringLiteral("Games & Fun")) << "the name, not the tab's text";
    EXPECT_EQ(TabTexts(), QStringList({"Tools && Toys"}));
    // Naming a group that does not exist yet creates it, so the new tab has to go through the same
    // doubling as a renamed one.
    AddEntry({QStringLiteral("Keen"), QStringLiteral("R&D"), ProgramFile(QStringLiteral("KEEN.EXE"))});
    EXPECT_EQ(TabTexts(), QStringList({"Tools && Toys", "R&&D"}));
    Tabs()->setCurrentIndex(1);
    SelectCaption(QStringLiteral("Keen"));
    EditSelected([](TfmAddEditEntry& dialog) { EXPECT_EQ(dialog.cmbGroup->currentText(), QStringLiteral("R&D")); });
    CloseWindow();
    EXPECT_EQ(SavedGroups(), QStringList({"Tools & Toys", "R&D"}));
}

// One drag of the first tab, "A", and what it should leave behind. `onto_tab` is -1 in the
// free-area row, where it is not read.
struct DropCase {
    const char* row;
    bool onto_free_area;
    int onto_tab;  // when not onto the free area
    QStringList tabs_after;
    int current_after;
};

// The dragged group is taken out and put in at the target's index, not swapped with it: A dropped
// on index 2 of A, B, C gives B, C, A. A swap would give C, B, A.
TEST_F(GroupFlows, DroppingATabOntoAnotherMovesItsGroupAndOtherDropsAreRefused) {
    const DropCase cases[] = {
        {"onto itself", false, 0, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, 0},
        {"onto the free area", true, -1, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, 0},
        {"onto the last tab", false, 2, {QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A")}, 2},
        {"onto the next tab", false, 1, {QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")}, 1},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.row);
        OpenThreeGroups();
        // A fixed width leaves room to the right of the three tabs; the assertion below checks
        // this, since otherwise the free-area drop would land outside the bar.
        window->resize(500, 300);
        const QRect last = Tabs()->tabRect(Tabs()->count() - 1);
        ASSERT_LT(last.right() + 20, Tabs()->width()) << "the bar has no free area";
        const QPoint target = c.onto_free_area ? QPoint(last.right() + 20, last.center().y()) : TabCentre(c.onto_tab);
        DragTab(0, target);
        EXPECT_EQ(TabTexts(), c.tabs_after);
        EXPECT_EQ(Tabs()->currentIndex(), c.current_after);
        EXPECT_EQ(Captions(), QStringList{QStringLiteral("in A")}) << "the list still shows the dragged group";
        // A refused drop must not mark the catalogue as changed. In these rows the order changed
        // exactly when "A" is no longer first.
        EXPECT_EQ(window->Catalogue().CatalogueModified(), c.tabs_after.first() != QStringLiteral("A"));
        CloseWindow();
        EXPECT_EQ(SavedGroups(), c.tabs_after);
    }
}

}  // namespace
}  // namespace lanvrick
