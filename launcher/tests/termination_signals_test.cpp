// The signals that end the program: noted by the handler, acted on from the event loop, and the
// real program's shutdown run on SIGTERM and SIGHUP.
#include "core/termination_signals.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <vector>

#include "test_support.h"

namespace lanvrick {
namespace {

TEST(TerminationSignals, ASignalIsActedOnFromTheEventLoopAndTheFormerHandlingComesBack) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction before {};
    ASSERT_EQ(::sigaction(SIGHUP, &ignore, &before), 0);
    std::vector<int> received;
    {
        const TerminationSignals signals_noted([&](int signal_number) { received.push_back(signal_number); });
        ASSERT_EQ(::raise(SIGHUP), 0);
        EXPECT_TRUE(received.empty()) << "acted on inside the handler";
        EXPECT_TRUE(QTest::qWaitFor([&] { return !received.empty(); }, 10000));
        EXPECT_EQ(received, std::vector<int>({SIGHUP}));
    }
    struct sigaction after {};
    ASSERT_EQ(::sigaction(SIGHUP, &before, &after), 0);
    EXPECT_EQ(after.sa_handler, SIG_IGN);
}

// The real program, its window on the offscreen platform, in a scratch folder.
class EndedBySignal : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        test::WriteFile(catalogue, "Lanvrick-2\r\n0\r\n");
        test::WriteFile(settings, "[Preferences]\r\nDOSBoxFolder=" + folder.Path().toUtf8() + "\r\n");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), folder.Path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.File(QStringLiteral(".config")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        lanvrick.setProcessEnvironment(environment);
        lanvrick.setWorkingDirectory(folder.Path());
    }
    void TearDown() override {
        if (lanvrick.state() != QProcess::NotRunning) {
            lanvrick.kill();
            lanvrick.waitForFinished(10000);
        }
    }

    test::TempFolder folder;
    QString catalogue = folder.File(QStringLiteral("apps.txt"));
    QString settings = folder.File(QStringLiteral("Lanvrick.ini"));
    QProcess lanvrick;
};

TEST_P(EndedBySignal, TheWindowRunsItsShutdownAndEndsWithTheSignalsCode) {
    const int signal_number = GetParam();
    lanvrick.start(QStringLiteral(LANVRICK_PROGRAM), {});
    ASSERT_TRUE(lanvrick.waitForStarted(30000));
    // The lock is taken while the window is made; a signal before the handler is in place is held
    // back until it is, so the wait needs no margin.
    const QString lock = catalogue + QStringLiteral(".lock");
    ASSERT_TRUE(QTest::qWaitFor([&] { return test::Exists(lock); }, 30000)) << "the window never started";
    ASSERT_EQ(::kill(static_cast<pid_t>(lanvrick.processId()), signal_number), 0);
    ASSERT_TRUE(lanvrick.waitForFinished(30000)) << "the program did not end within 30 s";
    EXPECT_EQ(lanvrick.exitStatus(), QProcess::NormalExit) << "ended by the signal itself";
    EXPECT_EQ(lanvrick.exitCode(), 128 + signal_number);
    EXPECT_TRUE(test::ReadFile(settings).contains("\r\nWidth=")) << "the window keys are written by the shutdown";
    EXPECT_FALSE(test::Exists(lock));
}

INSTANTIATE_TEST_SUITE_P(TermAndHup, EndedBySignal, ::testing::Values(SIGTERM, SIGHUP));

}  // namespace
}  // namespace lanvrick
