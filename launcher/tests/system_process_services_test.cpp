// The real console runner and config query: output, errors, signals and the time limit.
#include "core/system_process_services.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <cerrno>
#include <optional>

#include "core/dosbox_runner.h"
#include "fake_services.h"
#include "test_support.h"

namespace lanvrick {
namespace {

using test::ReadFile;

// Runs real processes through the console runner, the program starter and a complete configuration
// query. Small shell scripts play the programs, and their effects are read back from files in a
// temporary folder. Where the outcome comes with a delay, the tests poll against a deadline.
const QString kShell = QStringLiteral("/bin/sh");
// A generous ceiling for programs that end by themselves; the tests of the time limit pass 300 ms
// instead.
constexpr std::chrono::milliseconds kLimit{10000};

// True while process `pid` runs (a process that has ended but is not yet collected does not).
bool Running(const QByteArray& pid) {
    // The number comes from a file written by echo, so its line end is trimmed before it goes into
    // the path.
    QFile stat(QStringLiteral("/proc/") + QString::fromLatin1(pid.trimmed()) + QStringLiteral("/stat"));
    if (!stat.open(QIODevice::ReadOnly)) {
        // No stat file means that the process is gone and has been collected.
        return false;
    }
    const QByteArray line = stat.readAll();
    // The program name stands in parentheses and may itself hold blanks or ")", so the last one is
    // searched for. In "123 (sleep) S 1" it is at index 10 and the state letter two further on, at
    // 12. "Z" marks a process that has ended but not been collected.
    const qsizetype after_name = line.lastIndexOf(')');
    return after_name >= 0 && line.mid(after_name + 2, 1) != "Z";
}

TEST(ConsoleRunner, TheProgramRunsInTheFolderWithItsOutputInStdoutTxtAndGivesItsExitCode) {
    test::TempFolder folder;
    // Blanks, a percent sign and quotes in the folder name show that the path is not expanded or
    // split on the way.
    const QString work = folder.File(QStringLiteral("work 100% \"x\""));
    ASSERT_TRUE(QDir().mkpath(work));
    // Longer than the new output, so leftovers would remain at the end if the file were
    // overwritten without being emptied.
    test::WriteFile(work + QStringLiteral("/stdout.txt"), "an older, longer output that must go\n");
    SystemConsoleRunner runner;
    // After "-c" and the script, "sh" becomes $0 and the last two become "$@", printed as "a
    // b|$HOME|". The literal $HOME shows that no extra shell expands the arguments. With empty
    // input, read leaves the variable empty, which prints "[]".
    const ConsoleRunResult result = runner.Run(
        kShell,
        {QStringLiteral("-c"), QStringLiteral("pwd; printf '%s|' \"$@\"; read line; echo \"[$line]\"; exit 3"),
         QStringLiteral("sh"), QStringLiteral("a b"), QStringLiteral("$HOME")},
        work, kLimit);
    ASSERT_TRUE(result.Ran) << result.ErrorText.toStdString();
    EXPECT_EQ(result.ExitCode, 3u);
    EXPECT_EQ(ReadFile(work + QStringLiteral("/stdout.txt")), work.toUtf8() + "\na b|$HOME|[]\n")
        << "arguments reach the program untouched and its input is empty";
}

TEST(ConsoleRunner, AProgramThatCannotStartGivesTheSystemsErrorNumberAndText) {
    test::TempFolder folder;
    SystemConsoleRunner runner;
    struct Case {
        const char* name;
        QString program;
        QString work;
        std::uint32_t error_number;
        QString error_path;
        // Root is not held back by permission bits, so the row that relies on a read-only folder
        // has to run as another user.
        bool unprivileged = false;
    };
    const QString read_only = folder.File(QStringLiteral("read-only"));
    const Case cases[] = {
        {"no such program", folder.File(QStringLiteral("dosbox")), folder.Path(), ENOENT,
         folder.File(QStringLiteral("dosbox"))},
        {"not executable", folder.File(QStringLiteral("plain")), folder.Path(), EACCES,
         folder.File(QStringLiteral("plain"))},
        {"no such folder", kShell, folder.File(QStringLiteral("gone")), ENOENT,
         folder.File(QStringLiteral("gone/stdout.txt"))},
        {"stdout.txt cannot be written", kShell, read_only, EACCES, read_only + QStringLiteral("/stdout.txt"), true},
        // Opening a pipe for writing would wait for a reader, before the time limit counts.
        {"stdout.txt a pipe", kShell, folder.File(QStringLiteral("piped")), ENXIO,
         folder.File(QStringLiteral("piped/stdout.txt"))},
    };
    test::WriteFile(folder.File(QStringLiteral("plain")), "echo\n");
    QDir().mkpath(folder.File(QStringLiteral("piped")));
    // A named pipe without a reader. Opening it for writing without waiting fails with ENXIO,
    // whereas a plain open would block.
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.File(QStringLiteral("piped/stdout.txt"))).constData(), 0600), 0);
    QDir().mkpath(read_only);
    test::GiveToUnprivilegedUser(folder.Path());
    test::ReadOnlyFolder refusing(read_only);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled for the row that asks for it and destroyed at the end of each pass, so the other
        // rows keep the original user.
        std::optional<test::AsUnprivilegedUser> as_user;
        if (c.unprivileged) {
            as_user.emplace();
        }
        const ConsoleRunResult result =
            runner.Run(c.program, {QStringLiteral("-c"), QStringLiteral("exit 0")}, c.work, kLimit);
        EXPECT_FALSE(result.Ran);
        EXPECT_EQ(result.ErrorNumber, c.error_number);
        EXPECT_FALSE(result.ErrorText.isEmpty());
        EXPECT_EQ(result.ErrorPath, c.error_path);
    }
}

// The shell kills itself, as $$ is its own process number. The program did run, so Ran stays true
// and the signal shows in the exit code by the shell's convention: 128 + 9 = 137.
TEST(ConsoleRunner, AProgramEndedByASignalDoesNotCountAsSuccess) {
    test::TempFolder folder;
    SystemConsoleRunner runner;
    const ConsoleRunResult result =
        runner.Run(kShell, {QStringLiteral("-c"), QStringLiteral("kill -9 $$")}, folder.Path(), kLimit);
    ASSERT_TRUE(result.Ran);
    EXPECT_EQ(result.ExitCode, 128u + 9u);
}

TEST(ConsoleRunner, AProgramStillRunningAtTheTimeLimitIsEndedWithWhatItStarted) {
    test::TempFolder folder;
    SystemConsoleRunner runner;
    // The script starts a background sleep, notes its process number from $! and then waits, so
    // parent and child are both alive when the 300 ms run out. Ending the shell alone would leave
    // the sleep running.
    const ConsoleRunResult result =
        runner.Run(kShell, {QStringLiteral("-c"), QStringLiteral("sleep 30 & echo $! > child; echo started; wait")},
                   folder.Path(), std::chrono::milliseconds(300));
    EXPECT_FALSE(result.Ran);
    EXPECT_TRUE(result.TimedOut);
    EXPECT_EQ(ReadFile(folder.File(QStringLiteral("stdout.txt"))), "started\n");
    const QByteArray child = ReadFile(folder.File(QStringLiteral("child")));
    // The child may take a moment to disappear, hence the polling. Five seconds is well below the
    // 30 of the sleep, so its natural end cannot pass for a kill.
    const QDeadlineTimer deadline(5000);
    while (Running(child) && !deadline.hasExpired()) {
        QThread::msleep(20);
    }
    EXPECT_FALSE(Running(child)) << "the program's own child was left running";
}

// Goes through the real settings, runner and query, with a script in place of DOSBox that sleeps
// for 30 s. The 300 ms limit must reach the process and come back in the message as "0.3 s".
TEST(ConfigQuery, ADOSBoxThatHangsIsStoppedAtTheTimeLimitAndTold) {
    test::TempFolder folder;
    const SystemPaths paths = test::PathsInside(folder);
    const QString dosbox_folder = folder.File(QStringLiteral("dosbox"));
    QDir().mkpath(dosbox_folder);
    test::WriteFile(dosbox_folder + QStringLiteral("/dosbox"), "#!/bin/sh\nsleep 30\n");
    // A script needs the read permission besides the execute one, because its interpreter has to
    // open the file.
    QFile::setPermissions(dosbox_folder + QStringLiteral("/dosbox"), QFile::ReadOwner | QFile::ExeOwner);
    test::WriteFile(paths.CurrentFolder + QStringLiteral("/Lanvrick.ini"),
                    "[Preferences]\r\nDOSBoxFolder=" + dosbox_folder.toUtf8() + "\r\n");
    test::WriteFile(folder.File(QStringLiteral("KEEN.EXE")), "MZ");
    test::RecordingMessages messages;
    LauncherSettings settings(paths, messages);
    settings.LocateSettingsFile();
    settings.LoadLauncherSettings();
    AppCatalogue catalogue(paths, messages);
    catalogue.LocateCatalogueFile();
    SystemProgramStarter starter;
    SystemConsoleRunner console;
    test::FakeDocuments documents;
    test::FixedScreen screen;
    DOSBoxRunner runner(settings, catalogue, {starter, console, documents, screen}, messages,
                        std::chrono::milliseconds(300));
    // Starts right before the call, so the preparation does not count. Ten seconds lies between
    // the 0.3 s limit and the 30 s sleep, which tells a stopped script from one that was waited
    // for.
    const QDeadlineTimer patience(10000);
    EXPECT_FALSE(runner.RunSelectedApplication(folder.File(QStringLiteral("KEEN.EXE")), QString()));
    EXPECT_FALSE(patience.hasExpired()) << "the query waited for DOSBox after all";
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].Text, QStringLiteral("Cannot run DOSBox to get the configuration file path.\r\n"
                                                     "DOSBox did not answer within 0.3 s and was stopped."));
    EXPECT_FALSE(test::Exists(paths.CurrentFolder + QStringLiteral("/dosbox.conf")));
}

TEST(ProgramStarter, TheProgramRunsDetachedInTheGivenFolderWithoutTheLaunchersTerminal) {
    test::TempFolder folder;
    const QString marker = folder.File(QStringLiteral("started"));
    SystemProgramStarter starter;
    // $$ stays the outer shell's number inside $(...), so the links read are the program's own
    // streams and not the substitution's pipe. The pause lets the caller see that the marker is
    // not there yet. Writing to started.part and renaming it keeps the poll below from reading a
    // half-written file.
    const QString script = QStringLiteral(
        "i=$(readlink /proc/$$/fd/0); o=$(readlink /proc/$$/fd/1); e=$(readlink /proc/$$/fd/2); sleep 0.5; "
        "printf '%s\\n' \"$(pwd)\" \"$i\" \"$o\" \"$e\" > started.part; mv started.part started");
    ASSERT_TRUE(starter.StartDetached(kShell, {QStringLiteral("-c"), script}, folder.Path()));
    EXPECT_FALSE(test::Exists(marker)) << "the start returned before the program ended";
    const QDeadlineTimer deadline(10000);
    while (!test::Exists(marker) && !deadline.hasExpired()) {
        QThread::msleep(20);
    }
    ASSERT_TRUE(test::Exists(marker)) << "the program did not run within 10 s";
    // The relative file name and the printed directory both confirm the work folder; the three
    // /dev/null lines are input, output and error output.
    EXPECT_EQ(ReadFile(marker), folder.Path().toUtf8() + "\n/dev/null\n/dev/null\n/dev/null\n");
    EXPECT_FALSE(starter.StartDetached(folder.File(QStringLiteral("gone")), {}, folder.Path()));
}

}  // namespace
}  // namespace lanvrick
