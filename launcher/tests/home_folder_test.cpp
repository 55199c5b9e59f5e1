// Where the per-user files go when HOME is unset or empty, and the refusal when no home is known.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <functional>
#include <optional>

#include "core/launcher_session.h"
#include "core/system_paths.h"
#include "test_support.h"

namespace lanvrick {
namespace {

// Sets an environment variable (or removes it) for the life of the object.
class ScopedVariable {
public:
    // The old state is read in the initialiser list, before the body overwrites it. `had_` is
    // needed because qgetenv gives an empty array both for an unset variable and for one set to
    // nothing. An empty optional removes the variable, while an empty array sets it to nothing.
    ScopedVariable(const char* name, std::optional<QByteArray> value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        if (value) {
            qputenv(name_, *value);
        } else {
            qunsetenv(name_);
        }
    }
    ~ScopedVariable() {
        if (had_) {
            qputenv(name_, old_);
        } else {
            qunsetenv(name_);
        }
    }
    // A copy would put the old value back a second time, possibly over a later change.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    bool had_;
    QByteArray old_;
};

// The record belongs to the C library and may be overwritten by a later lookup, so the folder is
// copied out at once. A user without an entry gives an empty string.
QString HomeInUserDatabase() {
    const passwd* entry = getpwuid(getuid());
    return entry == nullptr ? QString() : QFile::decodeName(entry->pw_dir);
}

TEST(HomeFolder, WithoutHomeTheUserDatabaseNamesThePerUserFolder) {
    const QString database_home = HomeInUserDatabase();
    if (database_home.isEmpty()) {
        GTEST_SKIP() << "the user database has no home for this user";
    }
    struct Case {
        const char* row;
        std::optional<QByteArray> home;
        QString config_home;
    };
    const Case cases[] = {
        {"HOME unset", std::nullopt, database_home + QStringLiteral("/.config")},
        {"HOME empty", QByteArray(), database_home + QStringLiteral("/.config")},
        {"HOME set", QByteArray("/home/someone"), QStringLiteral("/home/someone/.config")},
    };
    // XDG_CONFIG_HOME would take the place of HOME's ".config", so it is removed to let HOME
    // decide.
    const ScopedVariable no_xdg("XDG_CONFIG_HOME", std::nullopt);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Lives for one row only, so the surrounding value of HOME is back before the next row
        // changes it.
        const ScopedVariable home("HOME", c.home);
        EXPECT_EQ(SystemPathsFromEnvironment().ConfigHome, c.config_home);
    }
}

// No home at all: every start refuses before it reads or makes anything, rather than put the
// per-user files under the root or the current folder.
TEST(HomeFolder, WithNoHomeKnownEveryStartRefusesWithAMessage) {
    test::TempFolder folder;
    SystemPaths paths = test::PathsInside(folder);
    // An empty ConfigHome is how the session learns that no home is known, so the real environment
    // need not be changed.
    paths.ConfigHome.clear();
    // A valid catalogue lies in the current folder, so the refusal cannot come from a missing one.
    test::WriteFile(paths.CurrentFolder + QStringLiteral("/apps.txt"), "Lanvrick-2\r\n0\r\n");
    const std::function<bool(LauncherSession&)> starts[] = {
        [](LauncherSession& s) { return s.StartUp(1280, 1024); },
        [](LauncherSession& s) { return s.StartUpWithoutWindow(); },
        [](LauncherSession& s) { return s.StartUpForListing(); },
    };
    // Each way of starting gets its own session and messages, so the counts below belong to one
    // start alone.
    for (const auto& start : starts) {
        test::RecordingMessages messages;
        LauncherSession session(paths, messages);
        EXPECT_FALSE(start(session));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].Caption, QStringLiteral("Error"));
        EXPECT_EQ(messages.shown[0].Text,
                  QStringLiteral("Cannot find your home folder: HOME is not set and the user database has none for "
                                 "user %1.\r\nSet HOME (or XDG_CONFIG_HOME) and start Lanvrick again.")
                      .arg(getuid()));
        EXPECT_EQ(messages.end_program_calls, 1);
    }
    EXPECT_EQ(QDir(paths.CurrentFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList({QStringLiteral("apps.txt")}))
        << "nothing made beside the catalogue";
}

}  // namespace
}  // namespace lanvrick
