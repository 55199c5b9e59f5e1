// The real program started without a display: the window says so in one line and ends with 1,
// and the command-line commands need none.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

#include "test_support.h"

namespace lanvrick {
namespace {

// Runs the built program as a child process, once for each row, and compares its exit code and
// what it writes. The child gets an environment built from nothing, a home folder of its own and a
// working folder with a small database, so the desktop and settings of whoever runs the tests play
// no part. All rows share these folders and run one after another.
struct ProgramCase {
    const char* row;
    QStringList arguments;
    const char* display;  // null: no DISPLAY at all
    int exit_code;
    const char* standard_output_start;
    const char* standard_error;
};

TEST(ProgramWithoutDisplay, TheWindowSaysSoInOneLineAndTheCommandsNeedNone) {
    test::TempFolder folder;
    const QString home = folder.File(QStringLiteral("home"));
    const QString current = folder.File(QStringLiteral("current"));
    QDir().mkpath(home);
    QDir().mkpath(current);
    // One group "Games" with one entry "Keen". The "--list" row expects just this entry, and the
    // "--run" row asks for a name that is not in it.
    test::WriteFile(current + QStringLiteral("/apps.txt"),
                    "Lanvrick-2\r\n1\r\nGames\r\nKeen\r\n/dos/KEEN.EXE\r\n\r\n\r\n\r\n\r\n0\r\n");
    const ProgramCase cases[] = {
        {"the window",
         {},
         nullptr,
         1,
         "",
         "lanvrick: no display: DISPLAY is not set (the commands of lanvrick --help need none)\n"},
        {"the window on a display nobody serves",
         {},
         ":65001",
         1,
         "",
         "lanvrick: no display: cannot connect to display \":65001\" (the commands of lanvrick --help need none)\n"},
        {"--help", {QStringLiteral("--help")}, nullptr, 0, "Usage: lanvrick --list\n", ""},
        {"--list", {QStringLiteral("--list")}, nullptr, 0, "Games\tKeen\t/dos/KEEN.EXE\n", ""},
        {"--run",
         {QStringLiteral("--run"), QStringLiteral("Quake")},
         nullptr,
         1,
         "",
         "lanvrick: no entry named \"Quake\" in "},
    };
    for (const ProgramCase& c : cases) {
        SCOPED_TRACE(c.row);
        // Nothing of the test's own environment: no platform chosen for Qt, no display.
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
        environment.insert(QStringLiteral("HOME"), home);
        // An absent DISPLAY and one that leads nowhere are different cases with different
        // messages, so null must not become an empty variable.
        if (c.display != nullptr) {
            environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(c.display));
        }
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(current);
        program.start(QStringLiteral(LANVRICK_PROGRAM), c.arguments);
        ASSERT_TRUE(program.waitForStarted());
        // Ends the child's standard input, so that a read from it would meet the end and not wait.
        program.closeWriteChannel();
        // A window that opened after all would wait for ever.
        if (!program.waitForFinished(60000)) {
            program.kill();
            // Collects the killed child before `program` is destroyed. FAIL then leaves the test,
            // so the remaining rows do not run.
            program.waitForFinished();
            FAIL() << "the program did not end";
        }
        // The exit code means something only if the child ended by itself and did not crash.
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), c.exit_code);
        const QString expected_start = QString::fromUtf8(c.standard_output_start);
        // Only as many characters as the row gives are compared, so "--help" can go on after its
        // first line, and an empty start matches any output.
        EXPECT_EQ(QString::fromUtf8(program.readAllStandardOutput()).left(expected_start.size()), expected_start);
        const QString standard_error = QString::fromUtf8(program.readAllStandardError());
        // The "--run" message goes on after "in ", so only its beginning is compared. The other
        // rows must match to the last character.
        if (c.exit_code == 0 || c.arguments.isEmpty()) {
            EXPECT_EQ(standard_error, QString::fromUtf8(c.standard_error)) << "exactly this line";
        } else {
            EXPECT_TRUE(standard_error.startsWith(QString::fromUtf8(c.standard_error))) << standard_error.toStdString();
        }
    }
}

}  // namespace
}  // namespace lanvrick
