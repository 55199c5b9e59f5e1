// The profile editor and the run configuration on the configuration file DOSBox itself wrote.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <algorithm>

#include "core/profile_file.h"
#include "core/run_configuration.h"
#include "test_support.h"

namespace lanvrick {
namespace {

// DOSBox's own configuration file, written by the installed DOSBox into a scratch home folder,
// so the profile editor is checked against a file nobody here wrote.
class DOSBoxConfig : public ::testing::Test {
protected:
    // GoogleTest builds a fresh fixture for each test, so DOSBox runs once a test and no edit
    // reaches the next one. A failed ASSERT here keeps the test body from running, so the bodies
    // can count on `path` and `original` being filled.
    void SetUp() override {
        const QString dosbox = QStandardPaths::findExecutable(QStringLiteral("dosbox"));
        ASSERT_FALSE(dosbox.isEmpty()) << "dosbox is not installed (Debian package dosbox; scripts/install-deps "
                                          "installs it): the profile editor cannot be checked against its file";
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // DOSBox picks the folder for its file from HOME; with the real one it would read or
        // create the configuration of whoever runs the tests. The check on `path` further down
        // catches a DOSBox that ignores this.
        environment.insert(QStringLiteral("HOME"), home.Path());
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(home.Path());
        process.start(dosbox, {QStringLiteral("-printconf")});
        ASSERT_TRUE(process.waitForFinished(30000)) << "dosbox -printconf did not finish";
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        // Empty parts are dropped because the output ends in a line feed: "/h/a.conf\n" would
        // split into the path and an empty string, and last() must give the path. Taking the last
        // line also passes over anything printed before it.
        const QStringList output =
            QString::fromLocal8Bit(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        ASSERT_FALSE(output.isEmpty()) << "dosbox -printconf printed no path";
        path = output.last().trimmed();
        ASSERT_TRUE(path.startsWith(home.Path()))
            << "the configuration went outside the scratch home: " << path.toStdString();
        original = test::ReadFile(path);
        ASSERT_TRUE(original.contains("[sdl]")) << "no [sdl] section in " << path.toStdString();
    }

    // The file's lines with their line ends, so a comparison sees every byte.
    static QList<QByteArray> Lines(const QByteArray& bytes) {
        // Cuts after each line feed and keeps it: "a\nb" gives "a\n" and "b", and empty input
        // gives an empty list. Joined again, the pieces are the input, so equal lists mean equal
        // bytes.
        QList<QByteArray> lines;
        qsizetype start = 0;
        while (start < bytes.size()) {
            const qsizetype feed = bytes.indexOf('\n', start);
            const qsizetype end = feed < 0 ? bytes.size() : feed + 1;
            lines.append(bytes.mid(start, end - start));
            start = end;
        }
        return lines;
    }

    test::TempFolder home;
    QString path;
    QByteArray original;
};

TEST_F(DOSBoxConfig, SettingFullscreenChangesExactlyOneLine) {
    ProfileFile profile = ProfileFile::FromBytes(original);
    // The file spells both names in lower case; the mixed case here shows that reading ignores
    // case.
    EXPECT_EQ(profile.ReadString(QStringLiteral("SDL"), QStringLiteral("FullScreen"), QString()),
              QStringLiteral("false"));
    profile.WriteString(QStringLiteral("sdl"), QStringLiteral("fullscreen"), QStringLiteral("true"));
    const QList<QByteArray> before = Lines(original);
    const QList<QByteArray> after = Lines(profile.ToBytes());
    // The loop indexes both lists with one counter, so a different length has to stop the test
    // first.
    ASSERT_EQ(after.size(), before.size());
    int changed = 0;
    for (qsizetype i = 0; i < before.size(); ++i) {
        if (before[i] != after[i]) {
            ++changed;
            EXPECT_EQ(before[i], QByteArray("fullscreen=false\n"));
            EXPECT_EQ(after[i], QByteArray("fullscreen=true\n"));
        }
    }
    EXPECT_EQ(changed, 1);
}

TEST_F(DOSBoxConfig, AddingAKeyAndASectionKeepsEveryOtherByte) {
    ProfileFile profile = ProfileFile::FromBytes(original);
    profile.WriteString(QStringLiteral("sdl"), QStringLiteral("lanvrickmark"), QStringLiteral("1"));
    profile.WriteString(QStringLiteral("lanvrick"), QStringLiteral("run"), QStringLiteral("2"));
    QList<QByteArray> after = Lines(profile.ToBytes());

    const QList<QByteArray> before = Lines(original);
    // A key new to an existing section goes directly behind that section's last setting, so the
    // test needs a known last line to find the place.
    const qsizetype last_sdl_setting = before.indexOf("usescancodes=true\n");
    ASSERT_GE(last_sdl_setting, 0) << "the [sdl] section of this DOSBox ends differently";
    // Three lines are expected on top: one key, one section header and its key. The bound keeps
    // the indexes below inside the list; the comparison of the whole lists is what rules out a
    // fourth.
    ASSERT_GE(after.size(), before.size() + 3);
    EXPECT_EQ(after[last_sdl_setting + 1], QByteArray("lanvrickmark=1\n"));
    EXPECT_EQ(after.mid(after.size() - 2), QList<QByteArray>({"[lanvrick]\n", "run=2\n"}));
    after.remove(after.size() - 2, 2);
    after.remove(last_sdl_setting + 1);
    EXPECT_EQ(after, before);

    // Parsing the written bytes again shows that the additions can be found as settings, not just
    // as text, and that a section nobody touched still reads the same.
    const ProfileFile reread = ProfileFile::FromBytes(profile.ToBytes());
    EXPECT_EQ(reread.ReadString(QStringLiteral("sdl"), QStringLiteral("lanvrickmark"), QString()), QStringLiteral("1"));
    EXPECT_EQ(reread.ReadString(QStringLiteral("LANVRICK"), QStringLiteral("Run"), QString()), QStringLiteral("2"));
    EXPECT_EQ(reread.ReadString(QStringLiteral("dosbox"), QStringLiteral("memsize"), QString()), QStringLiteral("16"));
}

TEST_F(DOSBoxConfig, TheRunConfigurationChangesOnlyTheDisplayKeysAndEndsWithTheBlock) {
    const QStringList block = {"",     "# Begin Lanvrick code", "mount C \"/dos\"", "C:", "A.EXE",
                               "exit", "# End Lanvrick code"};
    const QString target = home.File(QStringLiteral("dosbox.conf"));
    DOSBoxOptions options;
    options.FullScreen = true;
    options.KeepFullscreenAspect = true;
    ASSERT_EQ(WriteRunConfiguration(path, target, block, options, QSize(1920, 1080)), std::nullopt);

    QList<QByteArray> before = Lines(original);
    ASSERT_GE(before.size(), 200) << "a DOSBox configuration of some 250 lines was expected";
    const qsizetype autoexec = before.indexOf("[autoexec]\n");
    ASSERT_GE(autoexec, 0);
    // The block is appended to the end of the file, so its commands land in the start-up section
    // only if no other section follows [autoexec].
    ASSERT_TRUE(std::none_of(before.begin() + autoexec + 1, before.end(), [](const QByteArray& line) {
        return line.startsWith('[');
    })) << "this DOSBox does not end its file with [autoexec]";
    const QList<QByteArray> after = Lines(test::ReadFile(target));
    const std::pair<QByteArray, QByteArray> changes[] = {
        {"fullscreen=false", "fullscreen=true"},
        {"fullresolution=original", "fullresolution=1920x1080"},
        {"output=surface", "output=overlay"},
        {"aspect=false", "aspect=true"},
    };
    ASSERT_EQ(after.size(), before.size() + block.size());
    int changed = 0;
    for (qsizetype i = 0; i < before.size(); ++i) {
        // DOSBox writes bare line feeds and the run configuration has CR LF, so one byte comes off
        // the old line and two off the new one before the texts are compared.
        ASSERT_TRUE(after[i].endsWith("\r\n")) << "line " << i + 1;
        const QByteArray old_line = before[i].chopped(1);
        const QByteArray new_line = after[i].chopped(2);
        if (old_line == new_line) {
            continue;
        }
        ++changed;
        const auto change =
            std::find_if(std::begin(changes), std::end(changes), [&](const auto& c) { return c.first == old_line; });
        ASSERT_NE(change, std::end(changes)) << "line " << i + 1 << " changed: " << old_line.toStdString();
        EXPECT_EQ(new_line, change->second);
    }
    // The loop rejects a change that is not in the table but would pass over one that never
    // happened; the count catches that.
    EXPECT_EQ(changed, 4);
    for (qsizetype i = 0; i < block.size(); ++i) {
        EXPECT_EQ(after[before.size() + i], block[i].toUtf8() + "\r\n");
    }
}

}  // namespace
}  // namespace lanvrick

// QProcess wants an application object.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
