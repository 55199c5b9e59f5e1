// The DOSBox runner with faked processes: what it starts, writes and reports for each case.
#include "core/dosbox_runner.h"

#include <gtest/gtest.h>

#include <QDir>

#include "fake_services.h"
#include "test_support.h"

namespace lanvrick {
namespace {

using test::Exists;
using test::ReadFile;
using test::StartedProgram;
using test::WriteFile;

// Bare line feeds, a single display key and a line of its own under [autoexec]: enough to show the
// CR LF conversion, the keys that get added, the existing start-up line being kept, and the block
// landing behind it.
const QByteArray kDOSBoxConfig = "[sdl]\nfullscreen=false\n\n[autoexec]\n# own\n";

// A catalogue folder and a DOSBox folder inside one scratch folder, with the settings file naming
// the DOSBox folder; which of DOSBox's files exist is up to each test.
class Runner : public ::testing::Test {
protected:
    // Creates the folders and the program to run, but neither DOSBox's program nor its
    // dosbox.conf. The two bytes only make the program exist as a file; the screen size is what
    // ends up in fullresolution, here 1280x1024.
    void SetUp() override {
        QDir().mkpath(dosbox_folder);
        QDir().mkpath(program_folder);
        WriteFile(program, "MZ");
        screen.size = QSize(1280, 1024);
    }
    // Writes the settings and an empty catalogue, then has the launcher's objects find and load
    // them, so the files have to come first. A test may call it again to apply another setting.
    // `extra_settings` lands under [Preferences] and brings its own line end. The final check
    // fails if a message is still recorded, so a loop whose rounds show messages clears the list
    // first.
    void Start(const QByteArray& extra_settings = {}) {
        WriteFile(paths.CurrentFolder + QStringLiteral("/Lanvrick.ini"),
                  "[Preferences]\r\nDOSBoxFolder=" + dosbox_folder.toUtf8() + "\r\n" + extra_settings);
        WriteFile(paths.CurrentFolder + QStringLiteral("/apps.txt"), "Lanvrick-2\r\n0\r\n");
        settings.LocateProgramFolder();
        settings.LocateSettingsFile();
        catalogue.LocateCatalogueFile();
        settings.LoadLauncherSettings();
        ASSERT_TRUE(messages.shown.empty());
    }
    // Needs only to exist: the starter and the console are fakes, so this file is not executed.
    void GiveDOSBoxProgram() { WriteFile(dosbox_program, "#!/bin/false\n"); }
    void GiveDOSBoxConfig() { WriteFile(dosbox_folder + QStringLiteral("/dosbox.conf"), kDOSBoxConfig); }
    // Makes the fake query leave `output` in "stdout.txt".
    void AnswerQueryWith(const QByteArray& output) {
        // The lambda runs later, as part of the fake query, so it holds its own copy of the bytes.
        // The file name is joined straight onto `folder`, which works because the folder handed
        // over ends in a slash.
        console.effect = [output](const QString& folder) { WriteFile(folder + QStringLiteral("stdout.txt"), output); };
    }
    // Checks caption and icon of every recorded message as it collects the texts, so a warning
    // among them fails the test too.
    QStringList ShownErrors() const {
        QStringList texts;
        for (const test::RecordedMessage& message : messages.shown) {
            EXPECT_EQ(message.Caption, QStringLiteral("Error"));
            EXPECT_EQ(message.Icon, MessageIcon::Error);
            texts.append(message.Text);
        }
        return texts;
    }
    StartedProgram ExpectedRun(QStringList prefix = {}) const {
        return {dosbox_program, prefix + QStringList{"-conf", run_config}, catalogue_folder};
    }

    test::TempFolder folder;
    // Members are initialised from top to bottom; the paths build on ones above them, as the
    // runner at the end builds on the objects. Moving a line up past what it uses would read a
    // member not yet constructed.
    SystemPaths paths = test::PathsInside(folder);
    QString dosbox_folder = folder.File(QStringLiteral("dos box"));
    QString dosbox_program = dosbox_folder + QStringLiteral("/dosbox");
    // The slash at the end matters: the working folder is compared as text, and file names are
    // appended to it directly.
    QString catalogue_folder = paths.CurrentFolder + u'/';
    QString run_config = catalogue_folder + QStringLiteral("dosbox.conf");
    QString program_folder = folder.File(QStringLiteral("games/KEEN"));
    QString program = program_folder + QStringLiteral("/KEEN1.EXE");
    QByteArray mount_line = "mount C \"" + program_folder.toUtf8() + "\"\r\n";
    test::RecordingMessages messages;
    LauncherSettings settings{paths, messages};
    AppCatalogue catalogue{paths, messages};
    test::FakeStarter starter;
    test::FakeConsole console;
    test::FakeDocuments documents;
    test::FixedScreen screen;
    DOSBoxRunner runner{settings, catalogue, {starter, console, documents, screen}, messages};
};

const QString kMissingProgram = QStringLiteral(
    "Cannot find the DOSBox's main executable. Please set the folder path on the panel accessible through the "
    "toolbar menu \"Edit\" -- \"Settings\".");

TEST_F(Runner, AFolderWithBothFilesStartsDOSBoxOnACopyOfItsOwnConfigurationWithoutAQuery) {
    Start();
    GiveDOSBoxProgram();
    GiveDOSBoxConfig();
    // The blanks around the parameters are there to be trimmed: the command in the block reads
    // "KEEN1.EXE -nosound". The program goes by its bare name because its folder is mounted as C:.
    EXPECT_TRUE(runner.RunSelectedApplication(program, QStringLiteral(" -nosound ")));
    EXPECT_TRUE(console.runs.empty());
    EXPECT_EQ(starter.started, std::vector<StartedProgram>({ExpectedRun()}));
    const QByteArray written = ReadFile(run_config);
    EXPECT_TRUE(written.startsWith("[sdl]\r\nfullscreen=true\r\nfullresolution=1280x1024\r\noutput=overlay\r\n"))
        << written.toStdString();
    EXPECT_TRUE(written.contains("# own\r\n\r\n# Begin Lanvrick code\r\n" + mount_line +
                                 "C:\r\nKEEN1.EXE -nosound\r\nexit\r\n# End Lanvrick code\r\n"))
        << written.toStdString();
    EXPECT_EQ(ReadFile(dosbox_folder + QStringLiteral("/dosbox.conf")), kDOSBoxConfig);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Runner, TheRunParametersFollowHideConsole) {
    struct Case {
        const char* name;
        const char* setting;
        QStringList parameters;
    };
    const Case cases[] = {
        {"console shown", "HideConsole=0\r\n", {"-conf", run_config}},
        {"console hidden", "HideConsole=1\r\n", {"-noconsole", "-conf", run_config}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.setting);
        // Neither DOSBox's program nor its configuration exists here, so the parameters do not
        // depend on them.
        EXPECT_EQ(runner.RunParameters(), c.parameters);
    }
}

TEST_F(Runner, WithoutTheProgramTheConfigurationIsStillWrittenWhenDOSBoxsOwnIsThere) {
    // With a dosbox.conf on disk the copy is written even though the missing program then ends the
    // run; without one there is no program to ask for a configuration, and nothing gets written.
    for (const bool has_config : {true, false}) {
        SCOPED_TRACE(has_config ? "dosbox.conf there" : "no dosbox.conf");
        // Both rounds share one fixture, so files and messages of the first must go before the
        // second can prove anything.
        QFile::remove(run_config);
        QFile::remove(dosbox_folder + QStringLiteral("/dosbox.conf"));
        messages.shown.clear();
        Start();
        if (has_config) {
            GiveDOSBoxConfig();
        }
        EXPECT_FALSE(runner.RunSelectedApplication(program, QString()));
        EXPECT_EQ(ShownErrors(), QStringList({kMissingProgram}));
        EXPECT_EQ(Exists(run_config), has_config);
        EXPECT_TRUE(starter.started.empty());
        EXPECT_TRUE(console.runs.empty());
    }
}

TEST_F(Runner, WithoutItsOwnConfigurationDOSBoxIsAskedAndTheFileItNamesIsUsed) {
    Start("HideConsole=1\r\n");
    GiveDOSBoxProgram();
    const QString reported = folder.File(QStringLiteral("home/.dosbox/dosbox-0.74-3.conf"));
    QDir().mkpath(folder.File(QStringLiteral("home/.dosbox")));
    WriteFile(reported, kDOSBoxConfig);
    // Only the first line names the file; the second is there to show that the rest is ignored.
    AnswerQueryWith(reported.toUtf8() + "\nsecond line\n");
    EXPECT_TRUE(runner.RunSelectedApplication(program, QString()));
    // The console switch comes after -printconf here but before -conf in the run, and the
    // comparison is sensitive to that order.
    EXPECT_EQ(console.runs,
              std::vector<StartedProgram>({{dosbox_program, {"-printconf", "-noconsole"}, catalogue_folder}}));
    EXPECT_EQ(console.time_limits, std::vector<std::chrono::milliseconds>({std::chrono::seconds(10)}));
    EXPECT_EQ(starter.started, std::vector<StartedProgram>({ExpectedRun({"-noconsole"})}));
    EXPECT_TRUE(ReadFile(run_config).contains(mount_line));
    EXPECT_EQ(ReadFile(reported), kDOSBoxConfig);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Runner, EachFailureOfTheQueryIsToldAndNothingStarts) {
    struct Case {
        const char* name;
        ConsoleRunResult result;
        // No value means that no file is written, an empty array that an empty one is; both must
        // lead to the same message.
        std::optional<QByteArray> output;  // "stdout.txt", when the fake DOSBox writes one
        QString message;
    };
    const QString output_path = catalogue_folder + QStringLiteral("stdout.txt");
    // Error numbers appear in upper-case hexadecimal without padding, so 0x2A reads 2A and 0xD
    // reads D. The exit code is shown unsigned: 4294967295, all 32 bits set, must not become -1.
    // In the last row the file does exist, but the blank before its path is kept and makes it a
    // different name.
    const Case cases[] = {
        {"not started", ConsoleRunResult::Failed(0x2A, QStringLiteral("Exec format error")), std::nullopt,
         QStringLiteral("Cannot run DOSBox to get the configuration file path.\r\nError 2A: Exec format error")},
        {"no answer in time", ConsoleRunResult::Stopped(), std::nullopt,
         QStringLiteral("Cannot run DOSBox to get the configuration file path.\r\n"
                        "DOSBox did not answer within 10 s and was stopped.")},
        {"not started, the file named", ConsoleRunResult::Failed(0xD, QStringLiteral("Permission denied"), output_path),
         std::nullopt,
         QStringLiteral("Cannot run DOSBox to get the configuration file path.\r\nError D: Permission denied\r\n") +
             output_path},
        {"a non-zero exit code", ConsoleRunResult::Exited(4294967295u), QByteArray("/x.conf\n"),
         QStringLiteral("Error on getting the configuration file path: DOSBox returned a nonzero code 4294967295.")},
        {"no stdout.txt", ConsoleRunResult::Exited(0), std::nullopt,
         QStringLiteral("Cannot read the DOSBox's output at:\r\n") + output_path},
        {"an empty stdout.txt", ConsoleRunResult::Exited(0), QByteArray(),
         QStringLiteral("Cannot read the DOSBox's output at:\r\n") + output_path},
        {"a path that names no file", ConsoleRunResult::Exited(0), QByteArray("/nowhere/dosbox.conf\r\n"),
         QStringLiteral("Cannot find the DOSBox's configuration file. Try to use the Reset Options command in the "
                        "DOSBox's Start menu folder.")},
        {"the path is not trimmed", ConsoleRunResult::Exited(0),
         QByteArray(" ") + folder.Path().toUtf8() + "/real.conf\n",
         QStringLiteral("Cannot find the DOSBox's configuration file. Try to use the Reset Options command in the "
                        "DOSBox's Start menu folder.")},
    };
    WriteFile(folder.File(QStringLiteral("real.conf")), kDOSBoxConfig);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        // An output left by the row before would answer for this one, above all in the row that
        // expects no stdout.txt.
        QFile::remove(output_path);
        Start();
        GiveDOSBoxProgram();
        console.result = c.result;
        console.effect = nullptr;
        if (c.output) {
            AnswerQueryWith(*c.output);
        }
        EXPECT_FALSE(runner.RunSelectedApplication(program, QString()));
        EXPECT_EQ(ShownErrors(), QStringList({c.message}));
        EXPECT_TRUE(starter.started.empty());
        EXPECT_FALSE(Exists(run_config));
    }
}

TEST_F(Runner, ARefusedBlockStopsTheRunBeforeAnythingIsWritten) {
    Start();
    GiveDOSBoxProgram();
    GiveDOSBoxConfig();
    // A double quote in the folder's name would end the quoted path of the mount line too early.
    // DOSBox's program and configuration are both there, so the block is the sole reason to stop.
    const QString quoted_folder = folder.File(QStringLiteral("a\"b"));
    QDir().mkpath(quoted_folder);
    WriteFile(quoted_folder + QStringLiteral("/X.EXE"), "MZ");
    EXPECT_FALSE(runner.RunSelectedApplication(quoted_folder + QStringLiteral("/X.EXE"), QString()));
    ASSERT_EQ(ShownErrors().size(), 1);
    EXPECT_TRUE(ShownErrors()[0].startsWith(QStringLiteral("Cannot mount the application's folder in DOSBox")));
    EXPECT_FALSE(Exists(run_config));
    EXPECT_TRUE(starter.started.empty());
}

TEST_F(Runner, WhatNoDOSCommandLineHoldsIsRefusedBeforeDOSBoxIsAsked) {
    Start();
    GiveDOSBoxProgram();  // no configuration of its own: a run would ask DOSBox first
    struct Case {
        const char* row;
        const char* file_name;
        QString parameters;
        const char* message_start;
    };
    // The tail DOS keeps has 126 characters including the blank after the program's name, which
    // leaves 125 for the parameters; 126 is thus the shortest length that is refused.
    const Case cases[] = {
        {"a blank in the name", "MY PROG.COM", QString(),
         "Cannot start the application in DOSBox: DOS cannot take a blank in a program's name.\r\n"},
        {"parameters DOS would cut", "PROG.COM", QString(126, u'x'),
         "The parameters are too long for DOS: it keeps 126 characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        messages.shown.clear();
        const QString path = program_folder + u'/' + QString::fromUtf8(c.file_name);
        // Written so that the file is found and the name or the parameters decide.
        WriteFile(path, "MZ");
        EXPECT_FALSE(runner.RunSelectedApplication(path, c.parameters));
        ASSERT_EQ(ShownErrors().size(), 1);
        EXPECT_TRUE(ShownErrors()[0].startsWith(QString::fromUtf8(c.message_start))) << ShownErrors()[0].toStdString();
        EXPECT_TRUE(console.runs.empty()) << "DOSBox was asked for its configuration";
        EXPECT_FALSE(Exists(run_config));
        EXPECT_TRUE(starter.started.empty());
    }
}

TEST_F(Runner, ANameLongerThanDOSNamesRunsOnlyWhenTheWarningIsAnsweredSo) {
    Start();
    GiveDOSBoxProgram();
    GiveDOSBoxConfig();
    const QString long_name = program_folder + QStringLiteral("/longfilename.com");
    WriteFile(long_name, "MZ");
    // Cancel has to come first: nothing is deleted between the rounds, so a configuration or a
    // start from "run anyway" would still be there when the cancelled round checks for none.
    for (const MessageAnswer answer : {MessageAnswer::Cancel, MessageAnswer::RunAnyway}) {
        SCOPED_TRACE(answer == MessageAnswer::Cancel ? "cancel" : "run anyway");
        messages.shown.clear();
        messages.answer = answer;
        EXPECT_EQ(runner.RunSelectedApplication(long_name, QString()), answer == MessageAnswer::RunAnyway);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].Caption, QStringLiteral("Warning"));
        EXPECT_EQ(messages.shown[0].Icon, MessageIcon::Warning);
        EXPECT_EQ(messages.shown[0].Buttons, MessageButtons::RunAnywayCancel);
        EXPECT_EQ(messages.shown[0].Text,
                  QStringLiteral("The program's name is longer than DOS names (eight characters, a dot and three "
                                 "more): DOSBox cuts it short and does not find the program, though an emulator "
                                 "that knows long names may run it.\r\n") +
                      long_name);
        EXPECT_EQ(Exists(run_config), answer == MessageAnswer::RunAnyway);
        EXPECT_EQ(starter.started.size(), answer == MessageAnswer::RunAnyway ? 1u : 0u);
    }
    // Names DOS takes ask nothing.
    for (const char* name : {"KEEN1.EXE", "ABCDEFGH.COM", "A.B", "ABCDEFGH"}) {
        // The names go up to the limit, eight characters and three, and include one without an
        // extension.
        SCOPED_TRACE(name);
        messages.shown.clear();
        const QString path = program_folder + u'/' + QString::fromUtf8(name);
        WriteFile(path, "MZ");
        EXPECT_TRUE(runner.RunSelectedApplication(path, QString()));
        EXPECT_TRUE(messages.shown.empty());
    }
    // One rule broken at a time: nine characters before the dot, four after it, two dots, and
    // nothing before the dot.
    for (const char* name : {"ABCDEFGHI.COM", "A.COMX", "A.B.COM", ".COM"}) {
        SCOPED_TRACE(name);
        messages.shown.clear();
        // The first loop left the answer at "run anyway", which would let these runs succeed.
        messages.answer = MessageAnswer::Cancel;
        const QString path = program_folder + u'/' + QString::fromUtf8(name);
        WriteFile(path, "MZ");
        EXPECT_FALSE(runner.RunSelectedApplication(path, QString()));
        EXPECT_EQ(messages.shown.size(), 1u);
    }
}

TEST_F(Runner, AnUnreadableOwnConfigurationIsToldWithItsPathAndNothingStarts) {
    Start();
    GiveDOSBoxProgram();
    GiveDOSBoxConfig();
    const QString own_config = dosbox_folder + QStringLiteral("/dosbox.conf");
    QFile::setPermissions(own_config, QFileDevice::Permissions());
    {
        // Root may read a file whatever its permissions, so under root the refusal would not show.
        // The block ends the object's life before the checks.
        test::AsUnprivilegedUser unprivileged;
        EXPECT_FALSE(runner.RunSelectedApplication(program, QString()));
    }
    ASSERT_EQ(ShownErrors().size(), 1);
    EXPECT_TRUE(
        ShownErrors()[0].startsWith(QStringLiteral("Cannot open file \"") + own_config + QStringLiteral("\". ")))
        << ShownErrors()[0].toStdString();
    EXPECT_FALSE(Exists(run_config));
    EXPECT_TRUE(starter.started.empty());
}

TEST_F(Runner, RunDOSBoxStartsItInItsFolderWithTheConsolePrefixOnly) {
    struct Case {
        const char* name;
        const char* setting;
        QStringList parameters;
    };
    const Case cases[] = {
        {"console shown", "HideConsole=0\r\n", {}},
        {"console hidden", "HideConsole=1\r\n", {"-noconsole"}},
    };
    GiveDOSBoxProgram();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        starter.started.clear();
        Start(c.setting);
        EXPECT_TRUE(runner.RunDOSBoxPlain());
        // Unlike a run from the catalogue, this one works in DOSBox's own folder and passes no
        // -conf, so DOSBox picks its configuration itself and none is written.
        EXPECT_EQ(starter.started, std::vector<StartedProgram>({{dosbox_program, c.parameters, dosbox_folder + u'/'}}));
        EXPECT_FALSE(Exists(run_config));
    }
    QFile::remove(dosbox_program);
    starter.started.clear();
    EXPECT_FALSE(runner.RunDOSBoxPlain());
    EXPECT_EQ(ShownErrors(), QStringList({kMissingProgram}));
    EXPECT_TRUE(starter.started.empty());
}

TEST_F(Runner, AProgramThatIsNotThereIsRefusedBeforeAnythingIsWritten) {
    Start();
    GiveDOSBoxProgram();
    GiveDOSBoxConfig();
    // Four ways to be missing: no such file, no such folder, a bare name without a folder, and a
    // path that names a folder instead of a file.
    for (const QString& missing :
         {program_folder + QStringLiteral("/KEEN2.EXE"), folder.File(QStringLiteral("gone/KEEN1.EXE")),
          QStringLiteral("KEEN1.EXE"), program_folder}) {
        SCOPED_TRACE(missing.toStdString());
        messages.shown.clear();
        EXPECT_FALSE(runner.RunSelectedApplication(missing, QString()));
        EXPECT_EQ(ShownErrors(), QStringList({QStringLiteral("Cannot find the file:\r\n") + missing}));
        EXPECT_FALSE(Exists(run_config));
        EXPECT_TRUE(starter.started.empty());
    }
    // DOSBox finds names without regard to case, so such an entry keeps running.
    messages.shown.clear();
    // The file on disk is KEEN1.EXE. The single start counted below also confirms that the refused
    // paths started nothing.
    EXPECT_TRUE(runner.RunSelectedApplication(program_folder + QStringLiteral("/keen1.exe"), QString()));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(starter.started.size(), 1u);
}

TEST_F(Runner, AFailedStartIsNotToldButReported) {
    Start();
    GiveDOSBoxProgram();
    GiveDOSBoxConfig();
    // When the starter fails, the runner returns false but adds no message of its own.
    starter.succeeds = false;
    EXPECT_FALSE(runner.RunSelectedApplication(program, QString()));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Runner, TheManualOpensWhenItExistsAndTheHelpIsTheReadmeBesideTheProgram) {
    Start();
    const QString manual = folder.File(QStringLiteral("KEEN 100%.TXT"));
    WriteFile(manual, "read me");
    runner.OpenUserManual(manual);
    runner.OpenUserManual(manual + QStringLiteral(".gone"));
    EXPECT_EQ(ShownErrors(), QStringList({QStringLiteral("Cannot find the file:\r\n") + manual + ".gone"}));
    runner.OpenHelpContents();
    // The test writes no readme in either place, so the path beside the program is the one used
    // when none is found, and it is passed on without a message.
    EXPECT_EQ(documents.opened, QStringList({manual, folder.File(QStringLiteral("program/readme.txt"))}));
}

// Installed, the program lies in bin/ and its readme in share/lanvrick/; one beside the
// program, as in the build tree, comes first.
TEST_F(Runner, TheHelpIsTheInstalledReadmeWhenNoneLiesBesideTheProgram) {
    Start();
    const QString installed = folder.File(QStringLiteral("share/lanvrick/readme.txt"));
    QDir().mkpath(folder.File(QStringLiteral("share/lanvrick")));
    WriteFile(installed, "read me");
    // The readme is looked for at each call: the first finds only the installed one, and once one
    // lies beside the program the second call takes that.
    runner.OpenHelpContents();
    const QString beside = folder.File(QStringLiteral("program/readme.txt"));
    WriteFile(beside, "read me too");
    runner.OpenHelpContents();
    EXPECT_EQ(documents.opened, QStringList({installed, beside}));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Runner, AManualOrTheHelpTheDesktopDoesNotTakeIsToldWithTheReason) {
    Start();
    const QString manual = folder.File(QStringLiteral("KEEN.TXT"));
    WriteFile(manual, "read me");
    // The manual exists, so its message comes from the desktop's refusal. The help is told in the
    // same words, with the path beside the program.
    documents.succeeds = false;
    runner.OpenUserManual(manual);
    runner.OpenHelpContents();
    const QString reason = QStringLiteral("\r\nThe desktop has no program that opens files of this kind.");
    EXPECT_EQ(ShownErrors(), QStringList({QStringLiteral("Cannot open the file:\r\n") + manual + reason,
                                          QStringLiteral("Cannot open the file:\r\n") +
                                              folder.File(QStringLiteral("program/readme.txt")) + reason}));
}

}  // namespace
}  // namespace lanvrick
