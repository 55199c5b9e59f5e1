// `lanvrick --run` with the real DOSBox, on a program in a folder named with a space and a %.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include "core/dos_command_line.h"
#include "core/options_file.h"
#include "dos_test_program.h"
#include "test_support.h"

namespace lanvrick {
namespace {

using test::DOSProgram;
using test::ReadFile;
using test::WriteFile;

// `lanvrick --run` with the real DOSBox in a scratch home, on a catalogue whose program lies in a
// folder with a space and a percent sign in its name.
class RealRun : public ::testing::Test {
protected:
    // The order matters: the folders must exist before files go into them, and the environment
    // must be complete before the query, which writes the user's configuration into the scratch
    // home. Asking here means that file exists before lanvrick runs, so a test can compare its
    // bytes before and after.
    void SetUp() override {
        dosbox = QStringLiteral("/usr/bin/dosbox");
        ASSERT_TRUE(QFile::exists(dosbox)) << "dosbox is not installed at /usr/bin/dosbox (Debian package dosbox; "
                                              "scripts/install-deps installs it): the runner cannot be checked";
        for (const QString& path : {home, catalogue_folder, program_folder}) {
            ASSERT_TRUE(QDir().mkpath(path)) << path.toStdString();
        }
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        // SDL's dummy drivers let DOSBox run without a display or a sound device.
        environment.insert(QStringLiteral("SDL_VIDEODRIVER"), QStringLiteral("dummy"));
        environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
        WriteFile(program_folder + QStringLiteral("/PROG.COM"), DOSProgram());
        WriteCatalogueFor(QStringLiteral("PROG.COM"), QByteArray());
        user_config = QueryUserConfiguration();
    }

    // Runs `dosbox -printconf` as the runner's query would, which makes the user's configuration.
    QString QueryUserConfiguration() {
        // EXPECT is used because a failing ASSERT returns without a value and so needs a void
        // function. The whole output, trimmed, is taken as the path.
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(dosbox, {QStringLiteral("-printconf")});
        EXPECT_TRUE(process.waitForFinished(30000)) << "dosbox -printconf did not end within 30 s";
        const QString path = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
        EXPECT_TRUE(path.startsWith(home)) << path.toStdString();
        return path;
    }

    // The catalogue's one entry "Writer": `file_name` in the program folder with `parameters`.
    void WriteCatalogueFor(const QString& file_name, const QByteArray& parameters) {
        // Replaces the whole file, so a later call drops the entry SetUp wrote. Empty parameters
        // still leave their line, which keeps the number of lines the same: path, parameters,
        // three empty lines, 0.
        WriteFile(catalogue_folder + QStringLiteral("/apps.txt"),
                  "Lanvrick-2\r\n1\r\nTests\r\nWriter\r\n" + program_folder.toUtf8() + '/' + file_name.toUtf8() +
                      "\r\n" + parameters + "\r\n\r\n\r\n\r\n0\r\n");
    }

    struct Finished {
        int ExitCode = -1;
        QString Errors;
    };

    Finished RunLanvrickFor(const QString& dosbox_folder) {
        // The launcher is started in the catalogue folder because the settings file and apps.txt
        // lie there; the tests look for the written configuration, the query's stdout.txt and
        // DOSBox's working folder there as well.
        WriteFile(catalogue_folder + QStringLiteral("/Lanvrick.ini"),
                  "[Preferences]\r\nDOSBoxFolder=" + dosbox_folder.toUtf8() + "\r\n");
        QProcess lanvrick;
        lanvrick.setProcessEnvironment(environment);
        lanvrick.setWorkingDirectory(catalogue_folder);
        lanvrick.start(QStringLiteral(LANVRICK_PROGRAM), {QStringLiteral("--run"), QStringLiteral("Writer")});
        EXPECT_TRUE(lanvrick.waitForFinished(60000)) << "lanvrick --run did not end within 60 s";
        return {lanvrick.exitCode(), QString::fromUtf8(lanvrick.readAllStandardError())};
    }

    void RunLanvrick(const QString& dosbox_folder) {
        const Finished finished = RunLanvrickFor(dosbox_folder);
        EXPECT_EQ(finished.ExitCode, 0) << finished.Errors.toStdString();
    }

    // DOSBox was started detached, so the test watches for the file its program writes.
    void ExpectTheProgramWrote(const QByteArray& expected) {
        const QString output = program_folder + QStringLiteral("/OUT.TXT");
        const QDeadlineTimer deadline(60000);
        // Existence alone is not enough: DOSProgram creates OUT.TXT with one DOS call and fills it
        // with the next, so a poll between the two can see an empty file. Looking every 50 ms, the
        // loop ends at the expected bytes or after 60 s, and the checks below tell a missing file
        // from a wrong one.
        while (!(test::Exists(output) && ReadFile(output) == expected) && !deadline.hasExpired()) {
            QThread::msleep(50);
        }
        ASSERT_TRUE(test::Exists(output)) << "the DOS program wrote nothing within 60 s; the configuration was:\n"
                                          << ReadFile(catalogue_folder + QStringLiteral("/dosbox.conf")).toStdString();
        EXPECT_EQ(ReadFile(output), expected);
        ExpectDOSBoxClosed();
    }
    void ExpectTheProgramRan() { ExpectTheProgramWrote(test::kDOSProgramOutput); }

    // With AutoClose DOSBox ends after the program. It is found by its working folder, the
    // catalogue's, and one still running after the wait is ended so that no test leaves it behind.
    void ExpectDOSBoxClosed() {
        EXPECT_TRUE(test::AwaitProcessesEnding(catalogue_folder, 30000))
            << "DOSBox did not close within 30 s after the program";
    }

    test::TempFolder root;
    // These paths are built from `root`, so it has to stay declared above them: members are
    // initialised in order of declaration.
    QString home = root.File(QStringLiteral("home"));
    QString catalogue_folder = root.File(QStringLiteral("catalogue"));
    QString program_folder = root.File(QStringLiteral("dos apps 100%"));
    QString dosbox;
    QString user_config;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
};

TEST_F(RealRun, ADOSBoxFolderWithItsOwnConfigurationRunsTheProgramAndKeepsThatFile) {
    const QString dosbox_folder = root.File(QStringLiteral("dosbox folder"));
    ASSERT_TRUE(QDir().mkpath(dosbox_folder));
    // The link makes this folder look like a DOSBox installation with the real program in it. With
    // a dosbox.conf beside it the launcher has no need to ask, which the missing stdout.txt shows
    // at the end.
    ASSERT_TRUE(QFile::link(dosbox, dosbox_folder + QStringLiteral("/dosbox")));
    const QByteArray own_config = ReadFile(user_config);
    ASSERT_FALSE(own_config.isEmpty());
    WriteFile(dosbox_folder + QStringLiteral("/dosbox.conf"), own_config);

    RunLanvrick(dosbox_folder);
    ExpectTheProgramRan();
    EXPECT_EQ(ReadFile(dosbox_folder + QStringLiteral("/dosbox.conf")), own_config);
    EXPECT_EQ(ReadFile(user_config), own_config);
    EXPECT_FALSE(test::Exists(catalogue_folder + QStringLiteral("/stdout.txt"))) << "no query was needed";
}

TEST_F(RealRun, ADOSBoxFolderWithoutAConfigurationIsAskedForItsOwn) {
    // The test is about a folder without a dosbox.conf; one in /usr/bin would be used directly and
    // the query would not happen.
    ASSERT_FALSE(test::Exists(QStringLiteral("/usr/bin/dosbox.conf"))) << "this machine's DOSBox folder has its own";
    const QByteArray user_config_bytes = ReadFile(user_config);

    RunLanvrick(QStringLiteral("/usr/bin"));
    ExpectTheProgramRan();
    // stdout.txt keeps what DOSBox printed when asked, so it must hold the same path that SetUp
    // got from its own query.
    EXPECT_EQ(ReadFile(catalogue_folder + QStringLiteral("/stdout.txt")).trimmed(), user_config.toUtf8());
    EXPECT_EQ(ReadFile(user_config), user_config_bytes);
}

TEST_F(RealRun, AnEntryWithAnExtraMountRunsOnThatDrive) {
    // The batch file makes the extra drive current, so the program writes its file there.
    const QString data_folder = root.File(QStringLiteral("data 100%"));
    ASSERT_TRUE(QDir().mkpath(data_folder));
    WriteFile(program_folder + QStringLiteral("/RUN.BAT"), "@echo off\r\nE:\r\nC:\\PROG.COM\r\nexit\r\n");
    const QByteArray catalogue =
        "Lanvrick-2\r\n1\r\nTests\r\nWriter\r\n" + program_folder.toUtf8() + "/RUN.BAT\r\n\r\n\r\n\r\n\r\n0\r\n";
    WriteFile(catalogue_folder + QStringLiteral("/apps.txt"), catalogue);
    // The options file carries a checksum of the catalogue, computed over the very bytes written
    // to apps.txt; that is why they are held in a variable. The mount line names a folder with a
    // blank and a percent sign, unquoted.
    WriteFile(catalogue_folder + QStringLiteral("/apps.options.txt"),
              "Lanvrick-Options-1\r\n1\r\n" + CatalogueChecksum(catalogue).toLatin1() +
                  "\r\n[Entry 1]\r\nmemsize=8\r\nmount=E " + data_folder.toUtf8() + "\r\n");

    RunLanvrick(QStringLiteral("/usr/bin"));
    const QString output = data_folder + QStringLiteral("/OUT.TXT");
    const QDeadlineTimer deadline(60000);
    // ExpectTheProgramWrote watches the program folder, so the wait is repeated here for the data
    // folder.
    while (!(test::Exists(output) && ReadFile(output) == test::kDOSProgramOutput) && !deadline.hasExpired()) {
        QThread::msleep(50);
    }
    const QByteArray configuration = ReadFile(catalogue_folder + QStringLiteral("/dosbox.conf"));
    EXPECT_EQ(ReadFile(output), test::kDOSProgramOutput) << "the configuration was:\n" << configuration.toStdString();
    EXPECT_FALSE(test::Exists(program_folder + QStringLiteral("/OUT.TXT")));
    EXPECT_TRUE(configuration.contains("memsize=8\r\n")) << configuration.toStdString();
    ExpectDOSBoxClosed();
}

TEST_F(RealRun, ABatchFileRunsAndWithAutoCloseDOSBoxEndsByItself) {
    // No "exit" of its own: only the start-up section's closes DOSBox, once the batch returns.
    WriteFile(program_folder + QStringLiteral("/HELLO.BAT"), "@echo off\r\nPROG.COM\r\n");
    WriteCatalogueFor(QStringLiteral("HELLO.BAT"), "abc");
    RunLanvrick(QStringLiteral("/usr/bin"));
    // This also waits for DOSBox to end, so the test fails if the "exit" line is not reached.
    ExpectTheProgramRan();
}

TEST_F(RealRun, AProgramWithABlankInItsNameIsRefusedAndDOSBoxNeverStarts) {
    // The file is really there, so the refusal comes from its name and not from a missing program.
    WriteFile(program_folder + QStringLiteral("/MY PROG.COM"), DOSProgram());
    WriteCatalogueFor(QStringLiteral("MY PROG.COM"), QByteArray());
    const Finished finished = RunLanvrickFor(QStringLiteral("/usr/bin"));
    EXPECT_EQ(finished.ExitCode, 1);
    // On standard error the lines end with a bare line feed, unlike the CR LF inside the runner's
    // message texts.
    EXPECT_EQ(finished.Errors, QStringLiteral("Error: Cannot start the application in DOSBox: DOS cannot take a "
                                              "blank in a program's name.\n") +
                                   program_folder + QStringLiteral("/MY PROG.COM\n"));
    EXPECT_FALSE(test::Exists(catalogue_folder + QStringLiteral("/dosbox.conf")));
    EXPECT_FALSE(test::Exists(catalogue_folder + QStringLiteral("/stdout.txt"))) << "DOSBox was not even asked";
    EXPECT_TRUE(test::ProcessesWorkingIn(catalogue_folder).isEmpty());
}

TEST_F(RealRun, TheLongestParametersDOSTakesArriveWhole) {
    // Blanks inside, and a different last character, so that a cut or a squeeze shows.
    QByteArray parameters;
    // Each digit is its own position modulo 10, and a blank follows wherever the position divides
    // by 7: "0 234567 901234 6...". A lost character therefore shifts all the digits behind it.
    // The last step may add two characters, so left() trims the text to 124 before the Z makes it
    // 125.
    while (parameters.size() < kMaxParametersChars - 1) {
        parameters += QByteArray::number(parameters.size() % 10) + (parameters.size() % 7 == 0 ? " " : "");
    }
    parameters = parameters.left(kMaxParametersChars - 1) + 'Z';
    ASSERT_EQ(parameters.size(), 125);
    WriteFile(program_folder + QStringLiteral("/TAIL.COM"), test::DOSCommandTailProgram());
    WriteCatalogueFor(QStringLiteral("TAIL.COM"), parameters);
    RunLanvrick(QStringLiteral("/usr/bin"));
    // DOS keeps the blank between name and parameters in the tail, so 1 + 125 = 126 characters
    // have to arrive.
    ExpectTheProgramWrote(' ' + parameters);
}

}  // namespace
}  // namespace lanvrick
