// The launcher's command line: --list and --run on real catalogues, damaged and old ones too.
#include "core/command_line.h"

#include <gtest/gtest.h>

#include <QDir>
#include <sstream>

#include "fake_services.h"
#include "test_support.h"

namespace lanvrick {
namespace {

using test::WriteFile;

// The command line on a scratch catalogue and settings file in the current folder.
class CommandLine : public ::testing::Test {
protected:
    // Besides running before every test, this is called again for each row of the error table, so
    // it must work on a folder that is already filled and put back whatever a row deleted or
    // overwrote. It does not reset the fakes.
    void SetUp() override {
        QDir().mkpath(dosbox_folder);
        // An empty file will do, as the start goes through the fake starter. It does have to
        // exist: without it, a run ends with "Cannot find the DOSBox's main executable."
        WriteFile(dosbox_folder + QStringLiteral("/dosbox"), "");
        WriteFile(dosbox_folder + QStringLiteral("/dosbox.conf"), "[autoexec]\n");
        WriteFile(settings_path, "[Preferences]\r\nDOSBoxFolder=" + dosbox_folder.toUtf8() + "\r\n");
        // Both programs must be on disk, because a run of an entry whose file is missing is
        // refused, as Lost shows.
        for (const QString& program : {keen, calc}) {
            // Cuts the path at its last slash to get the parent folder, so games/KEEN/KEEN1.EXE
            // gives games/KEEN.
            QDir().mkpath(program.left(program.lastIndexOf(u'/')));
            WriteFile(program, "MZ");
        }
        // Each entry is seven lines: name, program, parameters, icon, user manual, description,
        // group index. Two entries are there for their oddities: Lost has group index 7 although
        // there are only groups 0 and 1, and the second Keen repeats a name under another group
        // and path.
        WriteFile(catalogue_path,
                  "Lanvrick-2\r\n2\r\nGames\r\nTools\r\n"
                  "Keen\r\n" +
                      keen.toUtf8() +
                      "\r\n-nosound\r\n\r\n\r\n\r\n0\r\n"
                      "Calc\r\n" +
                      calc.toUtf8() +
                      "\r\n\r\n\r\n\r\n\r\n1\r\n"
                      "Lost\r\n/lost/LOST.COM\r\n\r\n\r\n\r\n\r\n7\r\n"
                      "Keen\r\n/other/KEEN.EXE\r\n\r\n\r\n\r\n\r\n1\r\n");
    }
    // Empties both streams first, so that out and err hold the text of the latest call alone. The
    // starter's list is not cleared and grows over several calls.
    ExitCode Run(QStringList arguments) {
        out.str({});
        err.str({});
        return RunCommandLine(arguments, paths, starter, console, documents, out, err);
    }

    // The members below are initialised from one another in this order: the folder, then the
    // paths, then the file names built on them. Moving one above its source would read an object
    // not yet built.
    test::TempFolder folder;
    SystemPaths paths = test::PathsInside(folder);
    QString dosbox_folder = folder.File(QStringLiteral("dosbox"));
    QString keen = folder.File(QStringLiteral("games/KEEN/KEEN1.EXE"));
    QString calc = folder.File(QStringLiteral("tools/CALC.EXE"));
    QString settings_path = paths.CurrentFolder + QStringLiteral("/Lanvrick.ini");
    QString catalogue_path = paths.CurrentFolder + QStringLiteral("/apps.txt");
    test::FakeStarter starter;
    test::FakeConsole console;
    test::FakeDocuments documents;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(CommandLine, ListPrintsGroupNameAndPathOfEveryEntryInCatalogueOrder) {
    EXPECT_EQ(Run({"--list"}), ExitCode::Done);
    // Lost prints an empty group field before its first tab, because index 7 names no group. The
    // tab stays, so every line keeps three fields.
    EXPECT_EQ(out.str(), "Games\tKeen\t" + keen.toStdString() +
                             "\n"
                             "Tools\tCalc\t" +
                             calc.toStdString() +
                             "\n"
                             "\tLost\t/lost/LOST.COM\n"
                             "Tools\tKeen\t/other/KEEN.EXE\n");
    EXPECT_EQ(err.str(), "");
    EXPECT_TRUE(starter.started.empty());
}

TEST_F(CommandLine, ListOnADamagedCatalogueShowsWhatItReadNamesTheLineAndFails) {
    const QByteArray damaged =
        "Lanvrick-2\r\n1\r\nGames\r\nKeen\r\n/k.exe\r\n\r\n\r\n\r\n\r\n0\r\n"
        "Calc\r\n/c.exe\r\n\r\n\r\n\r\n\r\nx\r\nDuke\r\n/d.exe\r\n\r\n\r\n\r\n\r\n0\r\n";
    WriteFile(catalogue_path, damaged);
    EXPECT_EQ(Run({"--list"}), ExitCode::Failed);
    EXPECT_EQ(out.str(), "Games\tKeen\t/k.exe\n");
    EXPECT_EQ(err.str(), "lanvrick: " + catalogue_path.toStdString() +
                             ": line 17: Invalid numeric input; nothing from line 11 on was read\n");
    EXPECT_EQ(test::ReadFile(catalogue_path), damaged);
}

TEST_F(CommandLine, ListOnADamagedOldCatalogueNamesTheLineAndFails) {
    struct Case {
        const char* name;
        QByteArray file;
        const char* where;
    };
    const Case cases[] = {
        {"version 1", "Lanvrick-1\r\n1\r\nGames\r\nKeen\r\n/k.exe\r\n-x\r\n\r\nDesc\r\nx\r\n",
         ": line 9: Invalid numeric input"},
        {"version 0", "1\r\nGames\r\nKeen\r\n/k.exe\r\n\r\nDesc\r\nx\r\n", ": line 7: Invalid numeric input"},
        {"version 0 cut short", "2\r\nGames\r\n", ": line 3: Read beyond end of file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(catalogue_path, c.file);
        EXPECT_EQ(Run({"--list"}), ExitCode::Failed);
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(err.str(), "Error: Error on reading the database: " + catalogue_path.toStdString() + c.where + '\n');
        EXPECT_EQ(test::ReadFile(catalogue_path), c.file);
    }
}

TEST_F(CommandLine, ListReadsAnOldCatalogueWithoutConvertingItAndNeedsNoDOSBox) {
    struct Case {
        const char* name;
        QByteArray file;
    };
    const Case cases[] = {
        {"version 1", "Lanvrick-1\r\n1\r\nGames\r\nKeen\r\n/k.exe\r\n-x\r\n\r\nDesc\r\n0\r\n"},
        {"version 0", "1\r\nGames\r\nKeen\r\n/k.exe\r\n\r\nDesc\r\n0\r\n"},
    };
    // The settings file still names this folder, so the rows also show that --list does not
    // complain about a DOSBox folder that is gone.
    QDir(dosbox_folder).removeRecursively();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(catalogue_path, c.file);
        EXPECT_EQ(Run({"--list"}), ExitCode::Done);
        EXPECT_EQ(out.str(), "Games\tKeen\t/k.exe\n");
        EXPECT_EQ(err.str(), "") << "neither the upgrade nor the DOSBox folder is told";
        EXPECT_EQ(test::ReadFile(catalogue_path), c.file);
    }
}

TEST_F(CommandLine, RunStartsDOSBoxForTheFirstEntryOfThatName) {
    EXPECT_EQ(Run({"--run", "Keen"}), ExitCode::Done);
    ASSERT_EQ(starter.started.size(), 1u);
    EXPECT_EQ(starter.started[0].Program, dosbox_folder + QStringLiteral("/dosbox"));
    // This is the file written to the current folder for the run, not the dosbox.conf that SetUp
    // put beside the DOSBox program.
    const QByteArray written = test::ReadFile(paths.CurrentFolder + QStringLiteral("/dosbox.conf"));
    // The program's own folder becomes drive C and the program is started by its bare file name,
    // followed by its parameters. Seeing KEEN1.EXE here also proves that the first Keen was chosen
    // over /other/KEEN.EXE.
    EXPECT_TRUE(written.contains("mount C \"" + folder.File(QStringLiteral("games/KEEN")).toUtf8() +
                                 "\"\r\nC:\r\nKEEN1.EXE -nosound\r\n"))
        << written.toStdString();
    EXPECT_TRUE(written.contains("fullresolution=desktop\r\n")) << "the command line has no screen";
    EXPECT_EQ(err.str(), "");
}

TEST_F(CommandLine, RunWarnsOfANameLongerThanDOSNamesAndRunsButRefusesWhatDOSCannotTake) {
    struct Case {
        const char* row;
        const char* file_name;
        QByteArray parameters;
        ExitCode code;
        const char* message_start;
        bool names_the_file;
    };
    // The first name has 12 characters before the dot where DOS names have 8, which gives a
    // warning on standard error while the run still succeeds. The other two rows stop before
    // anything is started. In the last row the fault lies in the parameters and not in the name,
    // so its message must leave the program's path out.
    const Case cases[] = {
        {"longer than DOS names", "longfilename.com", "", ExitCode::Done, "Warning: The program's name is longer",
         true},
        {"a blank", "my prog.com", "", ExitCode::Failed,
         "Error: Cannot start the application in DOSBox: DOS cannot take a blank in a program's name.\n", true},
        {"parameters DOS would cut", "PROG.COM", QByteArray(126, 'x'), ExitCode::Failed,
         "Error: The parameters are too long for DOS: it keeps 126 characters", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        starter.started.clear();
        const QString program = folder.File(QStringLiteral("dos/") + QString::fromUtf8(c.file_name));
        QDir().mkpath(folder.File(QStringLiteral("dos")));
        WriteFile(program, "MZ");
        WriteFile(catalogue_path, "Lanvrick-2\r\n1\r\nGames\r\nOdd\r\n" + program.toUtf8() + "\r\n" + c.parameters +
                                      "\r\n\r\n\r\n\r\n0\r\n");
        EXPECT_EQ(Run({"--run", "Odd"}), c.code);
        EXPECT_EQ(starter.started.size(), c.code == ExitCode::Done ? 1u : 0u);
        // rfind with position 0 can match only at the very start, so this is a test for a prefix.
        EXPECT_EQ(err.str().rfind(c.message_start, 0), 0u) << err.str();
        // Compares two truth values, so a path that appears where it should not fails the row just
        // as a missing one does.
        EXPECT_EQ(err.str().find(program.toStdString()) != std::string::npos, c.names_the_file) << err.str();
    }
}

TEST_F(CommandLine, WhatCannotBeDoneIsSaidOnStandardErrorWithAFailureCode) {
    struct Case {
        const char* name;
        QStringList arguments;
        std::function<void()> arrange;
        ExitCode code;
        const char* error_start;
    };
    // Two kinds of prefix are expected: "lanvrick: " for what the command line says itself, and
    // the caption, such as "Error: " or "Information: ", for messages that would be boxes in the
    // window. The first row asks for "keen" while the entry is "Keen", so names are matched with
    // regard to case. Arguments that make no sense give Usage; requests that are understood but
    // cannot be met give Failed.
    const Case cases[] = {
        {"no such entry", {"--run", "keen"}, [] {}, ExitCode::Failed, "lanvrick: no entry named \"keen\" in "},
        {"no such program",
         {"--run", "Lost"},
         [] {},
         ExitCode::Failed,
         "Error: Cannot find the file:\n/lost/LOST.COM\n"},
        {"a message box",
         {"--run", "Calc"},
         [this] { QFile::remove(dosbox_folder + QStringLiteral("/dosbox")); },
         ExitCode::Failed,
         "Error: Cannot find the DOSBox's main executable."},
        {"DOSBox does not start",
         {"--run", "Calc"},
         [this] { starter.succeeds = false; },
         ExitCode::Failed,
         "lanvrick: DOSBox could not be started from "},
        {"a rejected catalogue",
         {"--list"},
         [this] { WriteFile(catalogue_path, "Lanvrick-9\r\n"); },
         ExitCode::Failed,
         "Error: Invalid file format of the database.\n"},
        {"no DOSBox folder",
         {"--run", "Calc"},
         [this] { QDir(dosbox_folder).removeRecursively(); },
         ExitCode::Failed,
         "Information: The DOSBox folder has not been specified or doesn't exist."},
        {"nothing asked", {}, [] {}, ExitCode::Usage, "lanvrick: "},
        {"an unknown option", {"--start", "Keen"}, [] {}, ExitCode::Usage, "lanvrick: cannot understand: --start Keen"},
        {"run without a name", {"--run"}, [] {}, ExitCode::Usage, "lanvrick: cannot understand: --run"},
        {"two names",
         {"--run", "Keen", "Calc"},
         [] {},
         ExitCode::Usage,
         "lanvrick: cannot understand: --run Keen Calc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores the files before arrange damages them for this row. The order matters, since
        // SetUp would otherwise undo the damage. The starter is reset by hand because SetUp leaves
        // it alone.
        SetUp();
        starter.succeeds = true;
        starter.started.clear();
        c.arrange();
        EXPECT_EQ(Run(c.arguments), c.code);
        EXPECT_EQ(err.str().rfind(c.error_start, 0), 0u) << err.str();
        if (c.code != ExitCode::Done) {
            EXPECT_EQ(out.str(), "");
        }
    }
}

TEST_F(CommandLine, MessageTextsKeepTheirLinesOnTheTerminal) {
    // With no configuration file beside DOSBox, its path has to be asked from DOSBox itself, which
    // goes through the console fake prepared below.
    QFile::remove(dosbox_folder + QStringLiteral("/dosbox.conf"));
    console.result = ConsoleRunResult::Failed(13, QStringLiteral("Permission denied"));
    EXPECT_EQ(Run({"--run", "Calc"}), ExitCode::Failed);
    // The code 13 is shown in hexadecimal, hence "Error D". The message's own line break is CR LF,
    // and the terminal gets a plain LF.
    EXPECT_EQ(err.str(), "Error: Cannot run DOSBox to get the configuration file path.\nError D: Permission denied\n");
}

TEST_F(CommandLine, ARejectedCatalogueLeavesTheSettingsFileAsItWas) {
    WriteFile(catalogue_path, "Lanvrick-9\r\n");
    // Compared as raw bytes, so even a rewrite with the same values but other line ends or key
    // order would fail.
    const QByteArray settings = test::ReadFile(settings_path);
    EXPECT_EQ(Run({"--run", "Keen"}), ExitCode::Failed);
    EXPECT_EQ(test::ReadFile(settings_path), settings) << "no window, so no window keys";
}

TEST_F(CommandLine, HelpDocumentsEveryCommand) {
    EXPECT_EQ(Run({"--help"}), ExitCode::Done);
    for (const char* part : {"--list", "--run NAME", "--help", "--version", "apps.txt", "Lanvrick.ini",
                             "Quendar/Lanvrick", "DOSBoxFolder", "PATH"}) {
        EXPECT_NE(out.str().find(part), std::string::npos) << part;
    }
}

TEST_F(CommandLine, VersionIsTheProjectsAndTakesNothingMore) {
    EXPECT_EQ(Run({"--version"}), ExitCode::Done);
    // The version macro has to expand to a string literal, as it is joined to its neighbours at
    // compile time.
    EXPECT_EQ(out.str(), "lanvrick " LANVRICK_VERSION "\n");
    out.str({});
    EXPECT_EQ(Run({"--version", "--list"}), ExitCode::Usage);
    EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace lanvrick
