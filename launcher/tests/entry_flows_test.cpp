// Adding, editing, replacing and deleting entries through the main window.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "main_window_fixture.h"
#include "modal_answerer.h"

namespace lanvrick {
namespace {

using test::EntryInput;
using test::MainWindowTest;

// Drives the launcher's main window as a user would: a test writes a catalogue, opens the window,
// fills the entry dialog or triggers actions, and compares the entries in memory with the tabs and
// captions on screen. The catalogue has to be written before OpenWindow, and the answer to a
// question set before the call that raises it, because the question is already settled when that
// call returns. What reaches the disk is read back after CloseWindow. The second fixture repeats
// edit, delete, run and manual on entries that share a name, where a lookup by caption could not
// tell them apart.
class EntryFlows : public MainWindowTest {};

// No catalogue is written first, so the window starts with neither entries nor groups. The panel
// text stands in for the tabs, and both group actions stay disabled until the first entry brings a
// group with it.
TEST_F(EntryFlows, ANewCatalogueShowsThePanelTextAndTheFirstEntryCreatesItsGroup) {
    OpenWindow();
    auto* panel = window->findChild<QLabel*>(QStringLiteral("pnNoEntries"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->text(), QStringLiteral("There are no entries to display"));
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(Tabs()->isVisible());
    EXPECT_FALSE(Action("actEditGroupName")->isEnabled());
    EXPECT_FALSE(Action("actDeleteGroup")->isEnabled());

    AddEntry({QStringLiteral("Digger"), QStringLiteral("Games"), ProgramFile(QStringLiteral("DIGGER.COM"))});
    EXPECT_TRUE(Tabs()->isVisible());
    EXPECT_EQ(TabTexts(), QStringList{QStringLiteral("Games")});
    EXPECT_EQ(Captions(), QStringList{QStringLiteral("Digger")});
    EXPECT_TRUE(Action("actEditGroupName")->isEnabled());
    EXPECT_TRUE(Action("actDeleteGroup")->isEnabled());

    CloseWindow();
    // The assertion stops the test here on an empty result, since the next line indexes element 0.
    ASSERT_EQ(SavedEntries().size(), 1u);
    EXPECT_EQ(SavedEntries()[0].Name, QStringLiteral("Digger"));
    EXPECT_EQ(SavedGroups(), QStringList{QStringLiteral("Games")});
}

// Tools has no entries but still gets a tab, so the unknown group Office lands at index 2. The
// current index stays 0, which is why the captions still show Digger until the test switches tabs.
TEST_F(EntryFlows, AddingUnderANewGroupAppendsATabAndKeepsTheCurrentOne) {
    WriteCatalogue({QStringLiteral("Games"), QStringLiteral("Tools")},
                   {test::Entry(QStringLiteral("Digger"), 0, ProgramFile(QStringLiteral("DIGGER.COM")))});
    OpenWindow();
    AddEntry({QStringLiteral("Editor"), QStringLiteral("Office"), ProgramFile(QStringLiteral("EDIT.COM"))});
    EXPECT_EQ(TabTexts(), (QStringList{QStringLiteral("Games"), QStringLiteral("Tools"), QStringLiteral("Office")}));
    EXPECT_EQ(Tabs()->currentIndex(), 0);
    EXPECT_EQ(Captions(), QStringList{QStringLiteral("Digger")});
    Tabs()->setCurrentIndex(2);
    EXPECT_EQ(Captions(), QStringList{QStringLiteral("Editor")});
}

// One way of replacing Beta, which starts in Games, the tab that stays current throughout.
struct ReplaceCase {
    const char* row;
    const char* group;  // of the replacing entry
    // Captions expected on the Games tab, not in the whole catalogue: Beta drops out of it when
    // its group changes.
    QStringList listed_after;
    // Position in the group list: Games is 0, Tools is 1, and a newly made Office is appended as
    // 2.
    int group_index_after;
};

// Replacing overwrites the entry in place instead of removing it and adding another at the end.
// Beta therefore stays at index 1 of three entries in each case, even when the tab no longer lists
// it.
TEST_F(EntryFlows, ReplacingWithYesKeepsThePositionAndLeavesTheListWhenTheGroupChanges) {
    const ReplaceCase cases[] = {
        {"same group", "Games", {QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")}, 0},
        {"another group", "Tools", {QStringLiteral("Alpha"), QStringLiteral("Gamma")}, 1},
        {"a new group", "Office", {QStringLiteral("Alpha"), QStringLiteral("Gamma")}, 2},
    };
    for (const ReplaceCase& c : cases) {
        SCOPED_TRACE(c.row);
        // Each case starts from a freshly written catalogue, so a replacement made in one round
        // cannot leak into the next. The window of the previous round is closed at the end of the
        // loop body, before this write.
        WriteCatalogue({QStringLiteral("Games"), QStringLiteral("Tools")},
                       {test::Entry(QStringLiteral("Alpha"), 0, ProgramFile(QStringLiteral("A.EXE"))),
                        test::Entry(QStringLiteral("Beta"), 0, ProgramFile(QStringLiteral("B.EXE"))),
                        test::Entry(QStringLiteral("Gamma"), 0, ProgramFile(QStringLiteral("C.EXE")))});
        messages.answer = MessageAnswer::Yes;
        OpenWindow();
        const QString new_path = ProgramFile(QStringLiteral("NEWBETA.EXE"));
        // The name matches an existing entry while the path is new, so the path shows whether the
        // stored entry was really overwritten.
        AddEntry({QStringLiteral("Beta"), QString::fromLatin1(c.group), new_path});
        ASSERT_EQ(MessagesSinceOpen(), 1u) << "the overwrite question";
        ASSERT_EQ(Entries().size(), 3u);
        EXPECT_EQ(Entries()[1].Name, QStringLiteral("Beta"));
        EXPECT_EQ(Entries()[1].PathToExecutable, new_path);
        EXPECT_EQ(Entries()[1].GroupIndex, c.group_index_after);
        EXPECT_EQ(Captions(), c.listed_after);
        // Rows count the items of the current tab and entry indexes count the whole catalogue, so
        // the two are translated here. The result is -1 when Beta has moved to another group. In
        // the first case a wrong -1 would not slip by, because the caption check above already
        // needs Beta in the list.
        const int row = Model().RowOfEntry(1);
        if (row != -1) {
            EXPECT_EQ(Model().Item(row).Columns[0], new_path);
        }
        CloseWindow();
    }
}

// No drops the input and closes the dialog. Cancel only withdraws from the overwrite, so the
// dialog stays open with the typed values intact. Neither may change the entries.
TEST_F(EntryFlows, NoToTheOverwriteQuestionStoresNothingAndCancelKeepsTheDialogOpen) {
    const std::vector<TAppEntry> entries = {
        test::Entry(QStringLiteral("Alpha"), 0, ProgramFile(QStringLiteral("A.EXE")))};
    WriteCatalogue({QStringLiteral("Games")}, entries);
    OpenWindow();
    // The input reuses a taken name but differs in group, path and parameters, so a partial store
    // would show up in one of the comparisons. This local also hides the fixture's own `input`,
    // which answers the rename prompt in a later test.
    const EntryInput input{QStringLiteral("Alpha"), QStringLiteral("Tools"), ProgramFile(QStringLiteral("B.EXE")),
                           QStringLiteral("/x")};

    messages.answer = MessageAnswer::No;
    // Starts as the opposite of the expected value, so the check fails if the callback is never
    // run. The flag for Cancel below starts as false for the same reason.
    bool open_after_no = true;
    // The callback sees the dialog after the question has been answered, which is what makes its
    // visibility meaningful.
    AddEntry(input, [&](TfmAddEditEntry& dialog) { open_after_no = dialog.isVisible(); });
    EXPECT_FALSE(open_after_no);
    EXPECT_EQ(Entries(), entries);
    EXPECT_EQ(TabTexts(), QStringList{QStringLiteral("Games")}) << "no group was made";

    messages.answer = MessageAnswer::Cancel;
    bool open_after_cancel = false;
    QString parameters_after_cancel;
    AddEntry(input, [&](TfmAddEditEntry& dialog) {
        open_after_cancel = dialog.isVisible();
        parameters_after_cancel = dialog.edParameters->text();
        // After Cancel the dialog is still open, so the callback itself has to dismiss it, and
        // does so without storing anything.
        dialog.btCancel->click();
    });
    EXPECT_TRUE(open_after_cancel);
    EXPECT_EQ(parameters_after_cancel, QStringLiteral("/x"));
    EXPECT_EQ(Entries(), entries);

    CloseWindow();
    EXPECT_EQ(SavedEntries(), entries) << "an unchanged catalogue";
}

// Beta keeps index 1 in the catalogue and only its group index goes from 0 to 1. The current tab
// does not follow it, so Beta leaves the list and the selection goes with it.
TEST_F(EntryFlows, EditingIntoAnotherGroupMovesTheEntryToItsNewTab) {
    WriteCatalogue({QStringLiteral("Games"), QStringLiteral("Tools")},
                   {test::Entry(QStringLiteral("Alpha"), 0, ProgramFile(QStringLiteral("A.EXE"))),
                    test::Entry(QStringLiteral("Beta"), 0, ProgramFile(QStringLiteral("B.EXE")))});
    OpenWindow();
    SelectCaption(QStringLiteral("Beta"));
    QString group_shown;
    // Here the callback runs before the dialog is accepted: what it sets is what gets stored.
    EditSelected([&](TfmAddEditEntry& dialog) {
        group_shown = dialog.cmbGroup->currentText();
        dialog.cmbGroup->setEditText(QStringLiteral("Tools"));
    });
    EXPECT_EQ(group_shown, QStringLiteral("Games"));
    EXPECT_EQ(MessagesSinceOpen(), 0u);
    EXPECT_EQ(Captions(), QStringList{QStringLiteral("Alpha")});
    EXPECT_EQ(Entries()[1].GroupIndex, 1);
    EXPECT_FALSE(Action("actEditEntry")->isEnabled()) << "nothing is selected any more";
    Tabs()->setCurrentIndex(1);
    EXPECT_EQ(Captions(), QStringList{QStringLiteral("Beta")});
}

// An entry being edited does not count as a duplicate of itself, so Beta is saved without a
// question. That exemption must end with the edit: an add that follows is compared with all names
// again.
TEST_F(EntryFlows, EditingKeepsItsNameWithoutAskingAndTheNextAddAsksAgain) {
    WriteCatalogue({QStringLiteral("Games")},
                   {test::Entry(QStringLiteral("Alpha"), 0, ProgramFile(QStringLiteral("A.EXE"))),
                    test::Entry(QStringLiteral("Beta"), 0, ProgramFile(QStringLiteral("B.EXE")))});
    OpenWindow();
    SelectCaption(QStringLiteral("Beta"));
    EditSelected([](TfmAddEditEntry& dialog) { dialog.edParameters->setText(QStringLiteral("-fast")); });
    EXPECT_EQ(MessagesSinceOpen(), 0u);
    EXPECT_EQ(Entries()[1].Parameters, QStringLiteral("-fast"));
    // Column 1 shows the parameters, as column 0 shows the path; the list has to be refreshed
    // along with the stored entry.
    EXPECT_EQ(Model().Item(Model().RowOfEntry(1)).Columns[1], QStringLiteral("-fast"));

    messages.answer = MessageAnswer::No;
    AddEntry({QStringLiteral("Alpha"), QStringLiteral("Games"), ProgramFile(QStringLiteral("A.EXE"))});
    // Nothing was asked during the edit, so this count of one belongs to the add alone.
    ASSERT_EQ(MessagesSinceOpen(), 1u);
    EXPECT_EQ(messages.shown.back().Text,
              QStringLiteral("Entry with the name 'Alpha' already exists. Do you want to overwrite it?"));
}

// Surrounding blanks are cut from name, group, path and parameters, while the description is kept
// exactly as typed. A name of three spaces becomes empty and is still accepted.
TEST_F(EntryFlows, ANameOfSpacesIsStoredEmptyAndPathsWithSurroundingBlanksPass) {
    OpenWindow();
    const QString path = ProgramFile(QStringLiteral("GAME.EXE"));
    // The path is padded with spaces and a tab around a program that exists. It has to be trimmed
    // before the file is looked for, or the missing-file warning would appear.
    AddEntry({QStringLiteral("   "), QStringLiteral(" Games "), QStringLiteral("  ") + path + QStringLiteral(" \t"),
              QStringLiteral(" -a "), QString(), QString(), QStringLiteral(" as typed ")});
    EXPECT_EQ(MessagesSinceOpen(), 0u) << "no missing-file warning";
    ASSERT_EQ(Entries().size(), 1u);
    EXPECT_EQ(Entries()[0].Name, QString());
    EXPECT_EQ(Entries()[0].PathToExecutable, path);
    EXPECT_EQ(Entries()[0].Parameters, QStringLiteral("-a"));
    EXPECT_EQ(Entries()[0].Description, QStringLiteral(" as typed "));
    EXPECT_EQ(TabTexts(), QStringList{QStringLiteral("Games")});
}

// Carriage returns and line feeds are removed, not turned into spaces: "Dig\r\nger" becomes
// "Digger" and "one\ntwo" becomes "onetwo". The rule covers the fields of the dialog and also the
// group name typed when renaming.
TEST_F(EntryFlows, LineBreaksNeverReachTheCatalogue) {
    OpenWindow();
    const QString path = ProgramFile(QStringLiteral("GAME.EXE"));
    // The values stand in the order name, group, program, parameters, icon, manual, description.
    // All but the program path carry a break.
    AddEntry({QStringLiteral("Dig\r\nger"), QStringLiteral("Ga\nmes"), path, QStringLiteral("-a\r-b"),
              QStringLiteral("ic\non.ico"), QStringLiteral("man\r\nual.txt"), QStringLiteral("one\ntwo")});
    ASSERT_EQ(Entries().size(), 1u);
    const TAppEntry& stored = Entries()[0];
    for (const QString& text : {stored.Name, stored.PathToExecutable, stored.Parameters, stored.PathToIcon,
                                stored.UserManual, stored.Description}) {
        EXPECT_FALSE(text.contains(u'\r') || text.contains(u'\n')) << text.toStdString();
    }
    EXPECT_EQ(stored.Name, QStringLiteral("Digger"));
    EXPECT_EQ(stored.Description, QStringLiteral("onetwo"));
    EXPECT_EQ(TabTexts(), QStringList{QStringLiteral("Games")});

    // The rename prompt takes its text from this answer, so it has to be set before the action is
    // triggered.
    input.answer = QStringLiteral("New\r\nName");
    Action("actEditGroupName")->trigger();
    EXPECT_EQ(TabTexts(), QStringList{QStringLiteral("NewName")});

    // A copy taken while the window is open, to compare with what is read back from the file after
    // it has closed.
    const std::vector<TAppEntry> held = Entries();
    CloseWindow();
    EXPECT_EQ(SavedEntries(), held) << "the file reads back as one entry";
    EXPECT_EQ(SavedGroups(), QStringList{QStringLiteral("NewName")});
}

// The same selection is used for both answers: after No the entry is still selected, so the second
// trigger needs no new pick. After Yes nothing is selected and the action turns itself off.
TEST_F(EntryFlows, DeletingAsksAndRemovesOnlyTheSelectedEntry) {
    const std::vector<TAppEntry> entries = {
        test::Entry(QStringLiteral("Alpha"), 0, ProgramFile(QStringLiteral("A.EXE"))),
        test::Entry(QStringLiteral("Beta"), 0, ProgramFile(QStringLiteral("B.EXE")))};
    WriteCatalogue({QStringLiteral("Games")}, entries);
    OpenWindow();
    SelectCaption(QStringLiteral("Alpha"));
    messages.answer = MessageAnswer::No;
    Action("actDeleteEntry")->trigger();
    ASSERT_EQ(MessagesSinceOpen(), 1u);
    EXPECT_EQ(messages.shown.back().Caption, QStringLiteral("Confirmation"));
    EXPECT_EQ(messages.shown.back().Buttons, MessageButtons::YesNo);
    EXPECT_EQ(messages.shown.back().Text,
              QStringLiteral("This operation cannot be undone. Are you sure you want to delete the currently "
                             "selected entry?"));
    EXPECT_EQ(Entries(), entries);

    messages.answer = MessageAnswer::Yes;
    Action("actDeleteEntry")->trigger();
    EXPECT_EQ(Entries(), std::vector<TAppEntry>{entries[1]});
    EXPECT_EQ(Captions(), QStringList{QStringLiteral("Beta")});
    EXPECT_FALSE(Action("actDeleteEntry")->isEnabled());
}

// Names may repeat, so every command works on the entry its item stands for, also after an
// entry before it has been deleted.
class SameNames : public MainWindowTest {
protected:
    // The two entries called Same sit at indexes 1 and 2 and differ only in program and manual.
    // Other comes before them at index 0, so deleting it shifts both down by one.
    void SetUp() override {
        first_manual = ProgramFile(QStringLiteral("FIRST.TXT"));
        second_manual = ProgramFile(QStringLiteral("SECOND.TXT"));
        TAppEntry first = test::Entry(QStringLiteral("Same"), 0, ProgramFile(QStringLiteral("FIRST.EXE")));
        first.UserManual = first_manual;
        TAppEntry second = test::Entry(QStringLiteral("Same"), 0, ProgramFile(QStringLiteral("SECOND.EXE")));
        second.UserManual = second_manual;
        WriteCatalogue(
            {QStringLiteral("Games")},
            {test::Entry(QStringLiteral("Other"), 0, ProgramFile(QStringLiteral("OTHER.EXE"))), first, second});
        OpenWindow();
    }
    // Selects the item that shows `file` as its path, as a person picks it.
    void SelectShowing(const QString& file) {
        // Looks in the path column because the caption is the same for both entries. The end of
        // the path is compared, as the list shows it with its folder.
        for (int row = 0; row < Model().rowCount(); ++row) {
            if (Model().Item(row).Columns[0].endsWith(file)) {
                List()->SelectRow(row);
                return;
            }
        }
        // This records a failure but does not end the test, so the steps after it run with
        // whatever was selected before.
        ADD_FAILURE() << file.toStdString() << " is not listed";
    }
    // The entry still in the catalogue whose program is `file`.
    int PositionOf(const QString& file) const {
        // Gives an index into the catalogue, not a row of the list, and -1 once no entry has that
        // program.
        for (std::size_t i = 0; i < Entries().size(); ++i) {
            if (Entries()[i].PathToExecutable.endsWith(file)) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    QString first_manual;
    QString second_manual;
};

TEST_F(SameNames, EditChangesTheSelectedEntryEvenAfterAnEarlierOneWasDeleted) {
    SelectShowing(QStringLiteral("OTHER.EXE"));
    messages.answer = MessageAnswer::Yes;
    Action("actDeleteEntry")->trigger();
    SelectShowing(QStringLiteral("SECOND.EXE"));
    QString name_shown;
    QString path_shown;
    EditSelected([&](TfmAddEditEntry& dialog) {
        name_shown = dialog.edName->text();
        path_shown = dialog.edPathToExecutable->text();
        dialog.edParameters->setText(QStringLiteral("edited"));
    });
    EXPECT_EQ(name_shown, QStringLiteral("Same"));
    EXPECT_TRUE(path_shown.endsWith(QStringLiteral("SECOND.EXE"))) << path_shown.toStdString();
    ASSERT_EQ(Entries().size(), 2u);
    EXPECT_EQ(Entries()[PositionOf(QStringLiteral("SECOND.EXE"))].Parameters, QStringLiteral("edited"));
    // The entry with the same name has to stay untouched.
    EXPECT_EQ(Entries()[PositionOf(QStringLiteral("FIRST.EXE"))].Parameters, QString());
}

// The later of the two is deleted first, because a deletion by name would take the earlier one and
// be noticed at once.
TEST_F(SameNames, DeleteRemovesTheSelectedEntry) {
    SelectShowing(QStringLiteral("SECOND.EXE"));
    messages.answer = MessageAnswer::Yes;
    Action("actDeleteEntry")->trigger();
    EXPECT_NE(PositionOf(QStringLiteral("FIRST.EXE")), -1);
    EXPECT_EQ(PositionOf(QStringLiteral("SECOND.EXE")), -1);
    SelectShowing(QStringLiteral("FIRST.EXE"));
    // The answer Yes set above is still in force for this second question.
    Action("actDeleteEntry")->trigger();
    EXPECT_EQ(PositionOf(QStringLiteral("FIRST.EXE")), -1);
    EXPECT_EQ(Captions(), QStringList{QStringLiteral("Other")});
}

TEST_F(SameNames, RunAndOpenManualUseTheSelectedEntry) {
    SelectShowing(QStringLiteral("SECOND.EXE"));
    Action("actRunApplication")->trigger();
    ASSERT_EQ(starter.started.size(), 1u);
    // The starter only shows that something was started, so the program is identified from the
    // configuration written for the run.
    const QByteArray configuration = test::ReadFile(paths.CurrentFolder + QStringLiteral("/dosbox.conf"));
    EXPECT_TRUE(configuration.contains("SECOND.EXE")) << configuration.toStdString();
    EXPECT_FALSE(configuration.contains("FIRST.EXE"));

    // Running leaves the selection alone, so the manual opened is that of the same entry.
    Action("actOpenManual")->trigger();
    EXPECT_EQ(documents.opened, QStringList{second_manual});
}

}  // namespace
}  // namespace lanvrick
