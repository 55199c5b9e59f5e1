// The session's start and end: where the catalogue is found, converted, refused, saved.
#include "core/launcher_session.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <functional>

#include "core/options_file.h"
#include "test_support.h"

namespace lanvrick {
namespace {

using test::Exists;
using test::ReadFile;
using test::WriteFile;

// These tests start and end launcher sessions on real files in a temporary folder and check what
// is loaded, shown and written. A test lays out the catalogue and settings files, calls one of the
// start methods, perhaps changes the catalogue, and calls ShutDown, which does the saving. The
// fixture offers one ready session; tests that need several starts build their own from the same
// paths and messages, and so share the list of shown messages. Files must be in place before the
// start, because that is when the session looks for them.
class Session : public ::testing::Test {
protected:
    // A settings file that names an existing DOSBox folder, so only the catalogue speaks.
    void WriteSettingsWithDOSBoxFolder() {
        WriteFile(settings_path, "[Preferences]\r\nDOSBoxFolder=" + folder.Path().toUtf8() + "\r\n");
    }
    QStringList ShownTexts() const { return messages.Texts(); }

    // The order of these members matters: each is built from those above it, and the session,
    // declared last, is destroyed first, while its folder and messages still exist.
    test::TempFolder folder;
    SystemPaths paths = test::PathsInside(folder);
    QString per_user_folder = paths.ConfigHome + QStringLiteral("/Quendar/Lanvrick/");
    QString catalogue_path = paths.CurrentFolder + QStringLiteral("/apps.txt");
    QString settings_path = paths.CurrentFolder + QStringLiteral("/Lanvrick.ini");
    test::RecordingMessages messages;
    LauncherSession session{paths, messages};
};

TEST_F(Session, WithNoCatalogueAnywhereTheFileIsWrittenOnlyAfterAChange) {
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed ? "changed" : "unchanged");
        // Removes what the round before left behind, so both rounds begin without a per-user
        // folder and StartUp has to make it.
        QDir(paths.ConfigHome).removeRecursively();
        messages.shown.clear();
        LauncherSession fresh{paths, messages};
        ASSERT_TRUE(fresh.StartUp(1920, 1080));
        EXPECT_TRUE(QDir(per_user_folder).exists());
        // The session already names the file it would save to, although that file does not exist
        // yet.
        EXPECT_EQ(fresh.Catalogue().CatalogueFilePath(), per_user_folder + QStringLiteral("apps.txt"));
        EXPECT_EQ(fresh.Catalogue().CatalogueFolder(), per_user_folder);
        EXPECT_TRUE(fresh.Catalogue().GroupNames().isEmpty());
        EXPECT_TRUE(fresh.Catalogue().Entries().empty());
        EXPECT_EQ(messages.shown.size(), 1u) << "only the DOSBox folder message";
        // The window is centred across the screen: (1920 - 544) / 2 = 688, with the default width
        // of 544.
        EXPECT_EQ(fresh.Window().Left, 688);
        if (changed) {
            fresh.Catalogue().AddGroup(QStringLiteral("Games"));
            // The flag is raised along with the group, as saving depends on the catalogue being
            // marked as changed.
            fresh.Catalogue().SetCatalogueModified(true);
        }
        fresh.ShutDown();
        EXPECT_EQ(Exists(per_user_folder + QStringLiteral("apps.txt")), changed);
        if (changed) {
            // The format line, the number of groups, then the groups; without entries nothing
            // follows. Lines end in CR LF.
            EXPECT_EQ(ReadFile(per_user_folder + QStringLiteral("apps.txt")),
                      QByteArray("Lanvrick-2\r\n1\r\nGames\r\n"));
        }
        EXPECT_TRUE(Exists(per_user_folder + QStringLiteral("Lanvrick.ini"))) << "the window keys are written at exit";
    }
}

TEST_F(Session, TheCatalogueInTheCurrentFolderWinsOverTheProgramFolderAndThePerUserFolder) {
    struct Case {
        const char* name;
        QString present;
    };
    const QString beside = folder.File(QStringLiteral("program/apps.txt"));
    const QString per_user = per_user_folder + QStringLiteral("apps.txt");
    QDir().mkpath(per_user_folder);
    WriteFile(per_user, "Lanvrick-2\r\n1\r\nper-user\r\n");
    WriteFile(beside, "Lanvrick-2\r\n1\r\nprogram\r\n");
    WriteFile(catalogue_path, "Lanvrick-2\r\n1\r\ncurrent\r\n");
    // Listed in the order of the search. Each round deletes the file that was found, so the next
    // round must fall through to the next place. The only group in each file carries the place's
    // name, which shows that the file was read and not just located.
    const Case cases[] = {{"current", catalogue_path}, {"program", beside}, {"per-user", per_user}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LauncherSession located{paths, messages};
        ASSERT_TRUE(located.StartUp(800, 600));
        EXPECT_EQ(located.Catalogue().CatalogueFilePath(), c.present);
        EXPECT_EQ(located.Catalogue().GroupNames(), QStringList({QString::fromUtf8(c.name)}));
        QFile::remove(c.present);
    }
}

TEST_F(Session, AVersionTwoCatalogueIsLoadedAndNotRewrittenAtStart) {
    WriteSettingsWithDOSBoxFolder();
    // An entry takes seven lines, the last being its group's index. The second entry has "bad"
    // there and is dropped on loading. The bare line feeds would become CR LF in a saved file, so
    // comparing the bytes reveals even a rewrite that changes no entry.
    const QByteArray catalogue = "Lanvrick-2\n1\nA\none\nP\n\n\n\n\n0\ntwo\nP\n\n\n\n\nbad\n";
    WriteFile(catalogue_path, catalogue);
    ASSERT_TRUE(session.StartUp(800, 600));
    EXPECT_EQ(ReadFile(catalogue_path), catalogue);
    EXPECT_EQ(session.Catalogue().Entries().size(), 1u);
    EXPECT_TRUE(messages.shown.empty());
    session.ShutDown();
    // Dropping the unreadable entry does not count as a change, so the entry's lines stay in the
    // file.
    EXPECT_EQ(ReadFile(catalogue_path), catalogue) << "nothing changed, nothing written";
}

TEST_F(Session, AnOldCatalogueIsConvertedThenLoadedWithoutCountingAsAChange) {
    WriteSettingsWithDOSBoxFolder();
    // An entry of version 1 has six lines. Version 2 puts one more between the fourth and the
    // fifth, which is why an empty field appears between "I" and "D" below.
    WriteFile(catalogue_path, "Lanvrick-1\r\n1\r\nA\r\nN\r\nP\r\n-p\r\nI\r\nD\r\n0\r\n");
    ASSERT_TRUE(session.StartUp(800, 600));
    EXPECT_EQ(ShownTexts(), QStringList({"Database was successfully updated from the version 1 to 2."}));
    EXPECT_EQ(session.Catalogue().Entries(), std::vector<TAppEntry>({{"N", "P", "-p", "I", "", "D", 0, {}}}));
    // The conversion has its own message and must not leave the catalogue looking edited by the
    // user.
    EXPECT_FALSE(session.Catalogue().CatalogueModified());
    EXPECT_EQ(session.Catalogue().GroupNames(), QStringList({"A"}));
}

TEST_F(Session, ARejectedCatalogueEndsTheProgramAfterTheNormalShutdown) {
    WriteSettingsWithDOSBoxFolder();
    WriteFile(catalogue_path, "Lanvrick-9\r\n0\r\n");
    // The test never calls ShutDown itself; the refused start has to do it, as the settings check
    // at the end shows.
    EXPECT_FALSE(session.StartUp(800, 600));
    EXPECT_EQ(ShownTexts(), QStringList({"Invalid file format of the database."}));
    EXPECT_EQ(messages.end_program_calls, 1);
    // A file of an unknown version is left byte for byte as it was.
    EXPECT_EQ(ReadFile(catalogue_path), QByteArray("Lanvrick-9\r\n0\r\n"));
    EXPECT_TRUE(ReadFile(settings_path).contains("Width=544\r\n")) << "the window keys are written on the way out";
}

TEST_F(Session, AFailingSaveAtExitKeepsTheOldFileAndTellsTheUser) {
    WriteSettingsWithDOSBoxFolder();
    // One group holding one entry, so that deleting the group would empty the file if the save
    // went through.
    const QByteArray old_file = "Lanvrick-2\r\n1\r\nOld\r\nentry\r\npath\r\n\r\n\r\n\r\n\r\n0\r\n";
    WriteFile(catalogue_path, old_file);
    // Folder permissions do not hold back root, so the save below runs as another user, who must
    // still be able to use this file.
    test::GiveToUnprivilegedUser(catalogue_path);
    ASSERT_TRUE(session.StartUp(800, 600));
    session.Catalogue().DeleteGroup(0);
    session.Catalogue().SetCatalogueModified(true);
    {
        // The folder is made read-only before the user is switched. At the end of the block the
        // two objects go in reverse order, so the switch is undone before the folder is restored.
        test::ReadOnlyFolder read_only(paths.CurrentFolder);
        test::AsUnprivilegedUser unprivileged;
        session.ShutDown();
    }
    // A save that fails must leave the old file whole, not cut short or half written.
    EXPECT_EQ(ReadFile(catalogue_path), old_file);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].Caption, QStringLiteral("Error"));
    EXPECT_EQ(messages.shown[0].Icon, MessageIcon::Error);
    const QString prefix = QStringLiteral("Error on writing the database: ");
    EXPECT_TRUE(messages.shown[0].Text.startsWith(prefix)) << messages.shown[0].Text.toStdString();
    // The prefix alone would also pass the check above, so the length proves that a reason was
    // added.
    EXPECT_GT(messages.shown[0].Text.size(), prefix.size()) << "the system's error text follows";
}

TEST_F(Session, TemporaryFilesOfEndedSavesAreRemovedAtStart) {
    WriteSettingsWithDOSBoxFolder();
    WriteFile(catalogue_path, "Lanvrick-2\r\n0\r\n");
    const QDateTime now = QDateTime::currentDateTime();
    // The name of a temporary file carries the number of the process that wrote it. This one
    // belongs to no running process, the next one to the test itself.
    const QByteArray dead = ".lanvrick-tmp-" + QByteArray::number(test::NumberOfNoProcess()) + '-';
    const QByteArray alive = ".lanvrick-tmp-" + QByteArray::number(QCoreApplication::applicationPid()) + '-';
    struct Case {
        QByteArray name;
        int age_seconds;  // against the catalogue's: positive is older
        bool removed;
    };
    // In the newer form the process number decides and age plays no part: files 60 seconds newer
    // than the catalogue are removed too if their process has ended. The ending must be exactly
    // six characters, so "a1B2c" with five is left alone, as is anything with more text after it
    // or with an unknown file name. The older form has a hexadecimal ending and no process number,
    // so there only age can tell.
    const Case cases[] = {
        {"apps.txt" + dead + "a1B2c3", -60, true},
        {"apps.options.txt" + dead + "ZZ99zz", 60, true},
        {"Lanvrick.ini" + dead + "000000", -60, true},
        {"dosbox.conf" + dead + "q1w2e3", 60, true},
        {"apps.txt" + alive + "a1B2c3", 60, false},
        {"apps.txt.lanvrick-tmp-1-a1B2c3", 60, false},  // the first process always runs
        {"apps.txt" + dead + "a1B2c", 60, false},
        {"apps.txt" + dead + "a1B2c3.keep", 60, false},
        {"other.txt" + dead + "a1B2c3", 60, false},
        // The form of earlier versions: only those older than their file.
        {"apps.txt.tmp1a2b3c4d", 60, true},
        {"Lanvrick.ini.tmp9f", 60, true},
        {"apps.txt.tmpffff", -60, false},
        {"apps.txt.tmpnothex", 60, false},
        {"other.txt.tmp1a2b", 60, false},
        {"apps.txt.tmp1a2b.keep", 60, false},
    };
    // Both files get the same time, the zero point for the ages in the table. ReadWrite opens them
    // without emptying them, and a file must be open for its time to be set.
    for (const QString& file : {catalogue_path, settings_path}) {
        QFile handle(file);
        ASSERT_TRUE(handle.open(QIODevice::ReadWrite));
        handle.setFileTime(now, QFileDevice::FileModificationTime);
    }
    for (const Case& c : cases) {
        const QString path = paths.CurrentFolder + u'/' + QString::fromLatin1(c.name);
        WriteFile(path, "half a save");
        QFile handle(path);
        ASSERT_TRUE(handle.open(QIODevice::ReadWrite));
        // The sign is turned round: an age of 60 puts the file a minute before the catalogue, and
        // -60 a minute after it.
        handle.setFileTime(now.addSecs(-c.age_seconds), QFileDevice::FileModificationTime);
    }
    ASSERT_TRUE(session.StartUp(800, 600));
    for (const Case& c : cases) {
        EXPECT_EQ(Exists(paths.CurrentFolder + u'/' + QString::fromLatin1(c.name)), !c.removed) << c.name.constData();
    }
}

TEST_F(Session, ATemporaryOfAnEndedFirstSaveIsRemovedThoughItsFileWasNeverWritten) {
    // No catalogue in the current folder: the per-user one is used.
    ASSERT_TRUE(QDir().mkpath(per_user_folder));
    // Its neighbour "apps.txt" does not exist, so the clean-up may not depend on finding the
    // finished file first.
    const QString leftover = per_user_folder + QStringLiteral("apps.txt.lanvrick-tmp-") +
                             QString::number(test::NumberOfNoProcess()) + QStringLiteral("-abcdef");
    WriteFile(leftover, "Lanvrick-2\r\n");
    ASSERT_TRUE(session.StartUp(800, 600));
    EXPECT_FALSE(Exists(leftover));
}

// The fixture's session stays open throughout and holds the lock, so each later window finds the
// catalogue in use.
TEST_F(Session, ASecondWindowOnTheCatalogueIsAskedAndReadOnlySavesNothing) {
    WriteSettingsWithDOSBoxFolder();
    const QByteArray catalogue = "Lanvrick-2\r\n1\r\nGames\r\n";
    WriteFile(catalogue_path, catalogue);
    ASSERT_TRUE(session.StartUp(800, 600));
    EXPECT_TRUE(Exists(catalogue_path + QStringLiteral(".lock")));
    EXPECT_TRUE(messages.shown.empty());

    struct Case {
        MessageAnswer answer;
        bool started;
    };
    // Quit comes first, so the read-only round also shows that a refused window left the first
    // one's lock in place.
    for (const Case c : {Case{MessageAnswer::Quit, false}, Case{MessageAnswer::ReadOnly, true}}) {
        SCOPED_TRACE(c.started ? "read-only" : "quit");
        messages.shown.clear();
        messages.end_program_calls = 0;
        messages.answer = c.answer;
        // Made anew in each round and gone at its end, so one round's read-only state cannot reach
        // the next.
        LauncherSession second{paths, messages};
        EXPECT_EQ(second.StartUp(800, 600), c.started);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].Buttons, MessageButtons::ReadOnlyQuit);
        EXPECT_EQ(messages.shown[0].Text,
                  QStringLiteral("The database %1 is already open in another Lanvrick window.\r\nOpen it read-only "
                                 "here (nothing changed in this window will be saved), or quit?")
                      .arg(catalogue_path));
        EXPECT_EQ(messages.end_program_calls, c.started ? 0 : 1);
        EXPECT_EQ(second.ReadOnly(), c.started);
        if (c.started) {
            EXPECT_EQ(second.Catalogue().GroupNames(), QStringList({"Games"}));
            // A real change, marked as one, so that only the read-only state can be what keeps
            // ShutDown from saving it.
            second.Catalogue().DeleteGroup(0);
            second.Catalogue().SetCatalogueModified(true);
            second.ShutDown();
        }
    }
    EXPECT_EQ(ReadFile(catalogue_path), catalogue);
    // Only the session that took the lock may remove it, both after a refused start and after a
    // read-only one.
    EXPECT_TRUE(Exists(catalogue_path + QStringLiteral(".lock"))) << "the second session left the first's lock";

    // The command line never saves the catalogue, so a window's lock does not hold it up.
    messages.shown.clear();
    // Starts while the lock is still held and must neither ask nor refuse.
    LauncherSession command_line{paths, messages};
    EXPECT_TRUE(command_line.StartUpWithoutWindow());
    EXPECT_TRUE(messages.shown.empty());
}

// A lock left by a crash must not shut the user out for good, so one whose process no longer runs
// is taken over without a question.
TEST_F(Session, TheLockGoesWithItsSessionAndOneLeftByAnEndedProgramIsTakenOver) {
    WriteSettingsWithDOSBoxFolder();
    WriteFile(catalogue_path, "Lanvrick-2\r\n0\r\n");
    const QString lock_path = catalogue_path + QStringLiteral(".lock");
    {
        LauncherSession first{paths, messages};
        ASSERT_TRUE(first.StartUp(800, 600));
        first.ShutDown();
    }
    // Checked after the block, when the first session has been both shut down and destroyed.
    EXPECT_FALSE(Exists(lock_path));
    // What a killed window leaves: its process number, program and machine.
    WriteFile(lock_path, QByteArray::number(test::NumberOfNoProcess()) + "\nlanvrick\n" +
                             QSysInfo::machineHostName().toUtf8() + "\n");
    ASSERT_TRUE(session.StartUp(800, 600));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(session.ReadOnly());
}

// The contents decide, not the time or the size of the file: a touched file is no change, but
// "Gamez" for "Games" is one although the length is the same. A removed file is no change either,
// as there is no other copy that a save could overwrite.
TEST_F(Session, TheCatalogueKnowsWhenItsFileWasChangedElsewhere) {
    WriteSettingsWithDOSBoxFolder();
    const QByteArray loaded = "Lanvrick-2\r\n1\r\nGames\r\n";
    struct Case {
        const char* row;
        std::function<void()> change;
        bool changed;
    };
    const auto set_time = [&](const QDateTime& time) {
        QFile file(catalogue_path);
        // A failed assertion leaves only this helper, not the whole test, and can be used here
        // because the lambda returns nothing.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.setFileTime(time, QFileDevice::FileModificationTime);
    };
    const QDateTime later = QDateTime::currentDateTime().addSecs(60);
    const Case cases[] = {
        {"left alone", [] {}, false},
        {"only touched", [&] { set_time(later); }, false},
        {"rewritten", [&] { WriteFile(catalogue_path, "Lanvrick-2\r\n1\r\nTools\r\n"); }, true},
        {"same size, other text", [&] { WriteFile(catalogue_path, "Lanvrick-2\r\n1\r\nGamez\r\n"); }, true},
        {"removed", [&] { QFile::remove(catalogue_path); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Puts the starting text back, since the rows before have altered the file.
        WriteFile(catalogue_path, loaded);
        // A new session for each row remembers the text as it was just loaded, before `change`
        // runs.
        LauncherSession fresh{paths, messages};
        ASSERT_TRUE(fresh.StartUp(800, 600));
        c.change();
        EXPECT_EQ(fresh.Catalogue().ChangedElsewhere(), c.changed);
    }
}

// The other side of the removed file above: a session that found no catalogue must notice when one
// appears, or its first save would overwrite it.
TEST_F(Session, ACatalogueMadeElsewhereWhereThereWasNoneIsAChange) {
    WriteSettingsWithDOSBoxFolder();
    ASSERT_TRUE(session.StartUp(800, 600));
    EXPECT_FALSE(session.Catalogue().ChangedElsewhere());
    // The path comes from the session, which has settled on the per-user folder and made it during
    // the start.
    WriteFile(session.Catalogue().CatalogueFilePath(), "Lanvrick-2\r\n0\r\n");
    EXPECT_TRUE(session.Catalogue().ChangedElsewhere());
}

TEST_F(Session, ASaveOverAFileChangedElsewhereKeepsTheOtherCopyAndItsOptions) {
    WriteSettingsWithDOSBoxFolder();
    WriteFile(catalogue_path, "Lanvrick-2\r\n1\r\nGames\r\n");
    ASSERT_TRUE(session.StartUp(800, 600));
    const QByteArray theirs = "Lanvrick-2\r\n1\r\nTools\r\nCalc\r\n/c.exe\r\n\r\n\r\n\r\n\r\n0\r\n";
    // The options file holds the checksum of the catalogue it goes with, so it has to be computed
    // from their text and not from the one loaded here.
    const QByteArray their_options =
        "Lanvrick-Options-1\r\n1\r\n" + CatalogueChecksum(theirs).toLatin1() + "\r\n[Entry 1]\r\nmemsize=8\r\n";
    // Written after the start, so the session still knows only the text with "Games".
    WriteFile(catalogue_path, theirs);
    WriteFile(OptionsFilePath(catalogue_path), their_options);
    // The first name for a kept copy is already taken, which forces the next one, ".other.2".
    WriteFile(catalogue_path + QStringLiteral(".other"), "an earlier copy");
    session.Catalogue().RenameGroup(0, QStringLiteral("Mine"));
    session.Catalogue().SetCatalogueModified(true);
    session.ShutDown();

    // This window's catalogue replaces theirs as a whole; nothing is merged, so their "Calc" entry
    // is found only in the kept copy.
    EXPECT_EQ(ReadFile(catalogue_path), "Lanvrick-2\r\n1\r\nMine\r\n");
    // Their options must not stay beside a catalogue they do not belong to, so the file goes once
    // its copy has been kept.
    EXPECT_FALSE(Exists(OptionsFilePath(catalogue_path))) << "no entry of mine has options";
    const QString other = catalogue_path + QStringLiteral(".other.2");
    // Each file looks for its own free name. No earlier copy of the options exists, so this one
    // needs no number although the catalogue's copy has one.
    const QString other_options = OptionsFilePath(catalogue_path) + QStringLiteral(".other");
    EXPECT_EQ(ReadFile(other), theirs);
    EXPECT_EQ(ReadFile(other_options), their_options);
    // An earlier copy is never overwritten by a later one.
    EXPECT_EQ(ReadFile(catalogue_path + QStringLiteral(".other")), "an earlier copy");
    EXPECT_EQ(ShownTexts(), QStringList({QStringLiteral("The database %1 was changed elsewhere after this window "
                                                        "loaded it. Before this window's catalogue was saved over "
                                                        "it, the other copy has been kept as:\r\n%2\r\n%3")
                                             .arg(catalogue_path, other, other_options)}));

    // Its own save is what it knows now: a second one keeps nothing more.
    messages.shown.clear();
    // Marked as changed again so that ShutDown really saves a second time. If the session still
    // compared with the text it loaded at the start, it would take its own first save for someone
    // else's.
    session.Catalogue().SetCatalogueModified(true);
    session.ShutDown();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(Exists(catalogue_path + QStringLiteral(".other.3")));
}

}  // namespace
}  // namespace lanvrick
