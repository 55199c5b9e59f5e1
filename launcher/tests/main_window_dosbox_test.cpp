// From the window to a DOS program: Enter on an entry runs it in the real DOSBox.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTest>

#include "core/system_process_services.h"
#include "dos_test_program.h"
#include "fake_services.h"
#include "gui/desktop_screen_info.h"
#include "gui/uMain.h"
#include "main_window_fixture.h"
#include "test_support.h"

namespace lanvrick {
namespace {

// The whole way from the window to a DOS program: the real DOSBox (with SDL's dummy drivers) in a
// scratch home, started by the real process services when Enter is pressed on the entry.
class RealDOSBoxFromTheWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QFile::exists(QStringLiteral("/usr/bin/dosbox")))
            << "dosbox is not installed at /usr/bin/dosbox (Debian package dosbox; scripts/install-deps installs it)";
        const QString home = root.File(QStringLiteral("home"));
        for (const QString& folder : {home, program_folder}) {
            ASSERT_TRUE(QDir().mkpath(folder)) << folder.toStdString();
        }
        // DOSBox keeps its own configuration under the home folder, which must not be the user's.
        saved_home = qgetenv("HOME");
        // This variable takes precedence over the .config folder under HOME, so redirecting HOME
        // alone might not be enough.
        saved_config_home = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", home.toUtf8());
        qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toUtf8());
        test::WriteFile(program_folder + QStringLiteral("/PROG.COM"), test::DOSProgram());
    }
    // The environment is shared by the whole test process, so a changed value would reach the
    // tests that run later.
    void TearDown() override {
        qputenv("HOME", saved_home);
        qputenv("XDG_CONFIG_HOME", saved_config_home);
    }

    test::TempFolder root;
    SystemPaths paths = test::PathsInside(root);
    // The blank in the name makes the test cover paths that need quoting on their way to DOSBox.
    QString program_folder = root.File(QStringLiteral("dos apps"));
    QByteArray saved_home;
    QByteArray saved_config_home;
};

TEST_F(RealDOSBoxFromTheWindow, EnterOnTheSelectedEntryRunsItsProgram) {
    test::WriteFile(
        paths.CurrentFolder + QStringLiteral("/apps.txt"),
        "Lanvrick-2\r\n1\r\nTests\r\nWriter\r\n" + program_folder.toUtf8() + "/PROG.COM\r\n\r\n\r\n\r\n\r\n0\r\n");
    // The folder is the one SetUp checked for the program, so the run does not depend on a search.
    test::WriteFile(paths.CurrentFolder + QStringLiteral("/Lanvrick.ini"),
                    "[Preferences]\r\nDOSBoxFolder=/usr/bin\r\n");
    test::RecordingMessages messages;
    // The services are declared before the window and are therefore destroyed after it.
    SystemProgramStarter starter;
    SystemConsoleRunner console;
    test::FakeDocuments documents;
    test::FakeFileDialogs files;
    test::FakeFolderBrowser folders;
    test::FakeInputBox input;
    const DesktopScreenInfo screen;
    TfmMain window(paths, {messages, starter, console, documents, files, folders, input, screen});
    window.show();
    // The key press below is meant for an active window, so the test waits for activation first.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    auto* list = window.findChild<EntryListView*>(QStringLiteral("lvMain"));
    list->SelectRow(0);
    QTest::keyClick(list->CurrentView(), Qt::Key_Return);
    // A message means the launch went wrong. Reporting its text here puts the cause ahead of the
    // long wait.
    for (const test::RecordedMessage& message : messages.shown) {
        ADD_FAILURE() << "message: " << message.Text.toStdString();
    }

    const QString output = program_folder + QStringLiteral("/OUT.TXT");
    // The content is compared as well as the existence, since the file can appear before its text
    // is complete. Waiting this way also keeps the window's events running.
    const bool written = QTest::qWaitFor(
        [&] { return test::Exists(output) && test::ReadFile(output) == test::kDOSProgramOutput; }, 60000);
    EXPECT_TRUE(written) << "the DOS program wrote nothing within 60 s; the configuration was:\n"
                         << test::ReadFile(paths.CurrentFolder + QStringLiteral("/dosbox.conf")).toStdString();
    // DOSBox should end by itself after the program, and waiting for that keeps it from still
    // using the scratch folder when the folder is removed.
    EXPECT_TRUE(test::AwaitProcessesEnding(paths.CurrentFolder, 30000)) << "DOSBox did not close after the program";
}

}  // namespace
}  // namespace lanvrick
