// An entry's DOSBox options from the dialog to the run configuration and across a restart.
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "core/uCmnFunc.h"
#include "main_window_fixture.h"
#include "modal_answerer.h"

namespace lanvrick {
namespace {

using test::MainWindowTest;

// Follows an entry's DOSBox options from the edit dialog into the catalogue and on to the
// dosbox.conf written for a run. SetUp stores two entries and opens the window; EnterOptions then
// fills in the options of one, while the other shows that nothing spills over. Edits go through
// the dialog and runs through the window's action, after which the tests look at the stored
// options, the recorded start, the written file or the message shown.
class EntryOptionsFlows : public MainWindowTest {
protected:
    // The folder is created on disk because a run is refused when the folder of a mount is
    // missing. Plain is entry 0 and Tuned is entry 1, the indexes the tests rely on.
    void SetUp() override {
        data_folder = root.File(QStringLiteral("data"));
        QDir().mkpath(data_folder);
        WriteCatalogue({QStringLiteral("Games")},
                       {test::Entry(QStringLiteral("Plain"), 0, ProgramFile(QStringLiteral("PLAIN.EXE"))),
                        test::Entry(QStringLiteral("Tuned"), 0, ProgramFile(QStringLiteral("TUNED.EXE")))});
        OpenWindow();
    }
    // Sets the options as a person does: checks the group, types and picks, adds a mount.
    void EnterOptions(TfmAddEditEntry& dialog) {
        EntryOptionsGroup& group = *dialog.gbDOSBoxOptions;
        // Checking the group comes first, since its fields must be visible before keys are sent to
        // them.
        group.setChecked(true);
        EXPECT_TRUE(group.cmbCycles->isVisible());
        QTest::keyClicks(group.cmbCycles, QStringLiteral("max"));
        group.cmbMachine->setCurrentText(QStringLiteral("vgaonly"));
        QTest::keyClicks(group.edMemorySize, QStringLiteral("16"));
        group.cmbMountDrive->setCurrentText(QStringLiteral("E"));
        QTest::keyClicks(group.edMountPath, data_folder);
        // Adding moves the typed drive and path into the list and empties the path field, ready
        // for another mount.
        group.btAddMount->click();
        EXPECT_EQ(group.lstMounts->count(), 1);
        EXPECT_EQ(group.edMountPath->text(), QString());
    }
    QByteArray RunConfiguration() const { return test::ReadFile(paths.CurrentFolder + QStringLiteral("/dosbox.conf")); }

    QString data_folder;
};

// The options are checked at each stop: in memory, in the run's file, after reopening the window,
// and back in the dialog.
TEST_F(EntryOptionsFlows, TheOptionsReachTheRunAndComeBackAfterARestart) {
    SelectCaption(QStringLiteral("Tuned"));
    EditSelected([&](TfmAddEditEntry& dialog) {
        EXPECT_FALSE(dialog.gbDOSBoxOptions->isChecked());
        EnterOptions(dialog);
    });
    const EntryDOSBoxOptions expected{"max", "vgaonly", "16", {{"E", MountKind::Folder, data_folder}}};
    EXPECT_EQ(Entries()[1].Options, expected);
    EXPECT_TRUE(Entries()[0].Options.IsEmpty());

    SelectCaption(QStringLiteral("Tuned"));
    Action("actRunApplication")->trigger();
    ASSERT_EQ(starter.started.size(), 1u);
    const QByteArray configuration = RunConfiguration();
    // The three fragments pin down the order within a section. The last one shows that the extra
    // mount stands before the switch to C:, so drive E is there when the program starts.
    for (const QByteArray& part :
         {QByteArray("[cpu]\r\ncycles=max\r\n"), QByteArray("[dosbox]\r\nmachine=vgaonly\r\nmemsize=16\r\n"),
          "mount E \"" + data_folder.toUtf8() + "\"\r\nC:\r\nTUNED.EXE\r\n"}) {
        EXPECT_TRUE(configuration.contains(part)) << part.toStdString() << " in\n" << configuration.toStdString();
    }

    // Only what was saved survives the reopening, so the same comparison now covers writing and
    // reading the catalogue.
    ReopenWindow();
    EXPECT_EQ(Entries()[1].Options, expected);
    SelectCaption(QStringLiteral("Tuned"));
    EditSelected([&](TfmAddEditEntry& dialog) {
        EntryOptionsGroup& group = *dialog.gbDOSBoxOptions;
        EXPECT_TRUE(group.isChecked());
        EXPECT_EQ(group.cmbCycles->currentText(), QStringLiteral("max"));
        EXPECT_EQ(group.cmbMachine->currentText(), QStringLiteral("vgaonly"));
        EXPECT_EQ(group.edMemorySize->text(), QStringLiteral("16"));
        ASSERT_EQ(group.lstMounts->count(), 1);
        // Unchecked, the entry runs with DOSBox's own settings again.
        group.setChecked(false);
    });
    // Unchecking the group discards the values and the mount together, even though the fields were
    // still filled in.
    EXPECT_TRUE(Entries()[1].Options.IsEmpty());
}

// Tuned gets its options first so that any of them leaking into the run of Plain would show.
TEST_F(EntryOptionsFlows, AnEntryWithoutOptionsRunsOnTheSameFileAsBefore) {
    SelectCaption(QStringLiteral("Tuned"));
    EditSelected([&](TfmAddEditEntry& dialog) { EnterOptions(dialog); });
    SelectCaption(QStringLiteral("Plain"));
    Action("actRunApplication")->trigger();
    ASSERT_EQ(starter.started.size(), 1u);
    const QString folder = ExtractFileDir(Entries()[0].PathToExecutable);
    // The whole file is compared byte for byte. Without options it has neither a [cpu] nor a
    // [dosbox] section and no mount other than the program's folder as C.
    EXPECT_EQ(RunConfiguration(), "[autoexec]\r\n\r\n# Begin Lanvrick code\r\nmount C \"" + folder.toUtf8() +
                                      "\"\r\nC:\r\nPLAIN.EXE\r\nexit\r\n# End Lanvrick code\r\n[sdl]\r\n"
                                      "fullscreen=true\r\nfullresolution=1280x1024\r\noutput=overlay\r\n[render]\r\n"
                                      "aspect=true\r\n");
}

TEST_F(EntryOptionsFlows, AMountWhoseFolderHasGoneRefusesTheRun) {
    SelectCaption(QStringLiteral("Tuned"));
    EditSelected([&](TfmAddEditEntry& dialog) { EnterOptions(dialog); });
    // The folder goes only after the dialog has accepted it, so it is the run that has to notice.
    QDir(data_folder).removeRecursively();
    // Counted just before the run, so that the one new message is known to come from it.
    const std::size_t before = messages.shown.size();
    SelectCaption(QStringLiteral("Tuned"));
    Action("actRunApplication")->trigger();
    EXPECT_TRUE(starter.started.empty());
    ASSERT_EQ(messages.shown.size(), before + 1);
    EXPECT_EQ(messages.shown.back().Text, "The folder of drive E: doesn't exist:\r\n" + data_folder);
}

}  // namespace
}  // namespace lanvrick
