// The run configuration: the block's place, line ends, display keys, missing sections.
#include "core/run_configuration.h"

#include <gtest/gtest.h>

#include "core/profile_file.h"
#include "fake_services.h"
#include "test_support.h"

namespace lanvrick {
namespace {

using test::ReadFile;
using test::WriteFile;

// Checks how a DOSBox configuration is turned into the one used for a run. The pure line functions
// are tested first on string lists, then WriteRunConfiguration on real files in a temporary
// folder. The list below is the launch block passed in by these tests. Its first entry is an empty
// line that belongs to the block, so expected results need no separate blank line above the begin
// marker.
const QStringList kBlock = {"",     "# Begin Lanvrick code", "mount C \"/dos\"", "C:", "A.EXE",
                            "exit", "# End Lanvrick code"};

// Each row gives the lines before and after placement. When another section follows, the block
// goes above the blank lines that precede its header; when [autoexec] is last, trailing blank
// lines stay above the block. In the first row "# run" is therefore followed by two empty lines,
// its own and the block's.
TEST(RunConfiguration, TheBlockGoesToTheEndOfTheAutoexecSection) {
    struct Case {
        const char* name;
        QStringList source;
        // A "#" alone stands for the block without its leading empty line.
        QStringList placed;  // "@" stands for the block
    };
    const Case cases[] = {
        {"[autoexec] last: at the very end",
         {"[sdl]", "fullscreen=false", "", "[autoexec]", "# run", ""},
         {"[sdl]", "fullscreen=false", "", "[autoexec]", "# run", "", "@"}},
        {"a section after it: above the blank line before it",
         {"[autoexec]", "mount d /cd", "", "[ipx]", "ipx=false"},
         {"[autoexec]", "mount d /cd", "@", "", "[ipx]", "ipx=false"}},
        {"a header with blanks around it is found",
         {"[dos]", "xms=true", "", "  [autoexec] \t", "echo", "", "[ipx]"},
         {"[dos]", "xms=true", "", "  [autoexec] \t", "echo", "@", "", "[ipx]"}},
        {"blank lines inside are not headers",
         {"[autoexec]", "a", "   ", "", "b", "", "[ipx]"},
         {"[autoexec]", "a", "   ", "", "b", "@", "", "[ipx]"}},
        {"an indented header after it still counts",
         {"[autoexec]", "a", "", "  [ipx]"},
         {"[autoexec]", "a", "@", "", "  [ipx]"}},
        {"a header right after the last line: the block stays inside",
         {"[autoexec]", "a", "[ipx]"},
         {"[autoexec]", "a", "@", "[ipx]"}},
        {"an empty section: the block stays inside", {"[autoexec]", "[ipx]"}, {"[autoexec]", "@", "[ipx]"}},
        {"a header in another case is not the section: one is added",
         {"[AUTOEXEC]", "a"},
         {"[AUTOEXEC]", "a", "", "[autoexec]", "#"}},
        {"no section at all: it is added",
         {"[sdl]", "fullscreen=false"},
         {"[sdl]", "fullscreen=false", "", "[autoexec]", "#"}},
        {"an old block is taken out first",
         {"[autoexec]", "a", "", "# Begin Lanvrick code", "old", "# End Lanvrick code"},
         {"[autoexec]", "a", "@"}},
        {"so is one above the next section",
         {"[autoexec]", "a", "", "# Begin Lanvrick code", "old", "# End Lanvrick code", "", "[ipx]"},
         {"[autoexec]", "a", "@", "", "[ipx]"}},
        {"a begin marker without an end stays",
         {"[autoexec]", "# Begin Lanvrick code", "mine"},
         {"[autoexec]", "# Begin Lanvrick code", "mine", "@"}},
    };
    // The old-block rows also show that the empty line above the old begin marker goes with it.
    // Otherwise "a" would be followed by two empty lines, and one more would gather with each run.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList expected;
        for (const QString& line : c.placed) {
            if (line == QStringLiteral("@")) {
                expected += kBlock;
            } else if (line == QStringLiteral("#")) {
                // In a newly added section the blank line stands above the "[autoexec]" header, so
                // the begin marker follows the header directly.
                expected += kBlock.mid(1);
            } else {
                expected.append(line);
            }
        }
        EXPECT_EQ(PlaceLaunchBlock(c.source, kBlock), expected);
    }
}

// "\r\n" has to count as one line end: "d\r\n\r\ne" holds one empty line between d and e, not
// three. A line end closes its line and opens no further one, so "a\n\n" gives two lines, and a
// null string gives none.
TEST(RunConfiguration, LinesEndWithCrLfLfOrCr) {
    EXPECT_EQ(SplitConfigurationLines(QStringLiteral("a\r\nb\nc\rd\r\n\r\ne")),
              QStringList({"a", "b", "c", "d", "", "e"}));
    EXPECT_EQ(SplitConfigurationLines(QStringLiteral("a\n\n")), QStringList({"a", ""}));
    EXPECT_TRUE(SplitConfigurationLines(QString()).isEmpty());
}

// Every test gets a fresh folder holding neither file, so a test writes the source itself before
// it expects success.
class RunConfigurationFile : public ::testing::Test {
protected:
    // Gives nullopt on success and otherwise the error text, which is why the tests compare the
    // result with nullopt.
    std::optional<QString> Write(const DOSBoxOptions& options, std::optional<QSize> screen) {
        return WriteRunConfiguration(source, target, kBlock, options, screen);
    }
    // Parses the written target anew on each call. The "(none)" fallback keeps a missing key apart
    // from one with an empty value.
    QString Value(const char* section, const char* key) const {
        return ProfileFile::FromBytes(ReadFile(target))
            .ReadString(QString::fromUtf8(section), QString::fromUtf8(key), QStringLiteral("(none)"));
    }

    // Has to be declared before the two paths, because members are initialised in declaration
    // order and both paths are built from it.
    test::TempFolder folder;
    QString source = folder.File(QStringLiteral("source.conf"));
    QString target = folder.File(QStringLiteral("dosbox.conf"));
    // Uses bare "\n" line ends on purpose, so that the "\r\n" in the target shows a conversion.
    QByteArray source_bytes =
        "[sdl]\nfullscreen=false\nfullresolution=original\noutput=surface\n\n[render]\naspect=false\n\n"
        "[autoexec]\n# Lines in this section will be run at startup.\n";
};

// Compares the whole file byte for byte, so an unexpected change to any other key, comment or
// blank line fails too. FullScreen keeps its default here, which turns "fullscreen=false" into
// "true".
TEST_F(RunConfigurationFile, WithoutKeepAspectOnlyFullscreenChangesEveryLineEndsWithCrLfAndTheSourceStays) {
    WriteFile(source, source_bytes);
    DOSBoxOptions options;
    options.KeepFullscreenAspect = false;
    ASSERT_EQ(Write(options, std::nullopt), std::nullopt);
    EXPECT_EQ(
        ReadFile(target),
        QByteArray("[sdl]\r\nfullscreen=true\r\nfullresolution=original\r\noutput=surface\r\n\r\n[render]\r\n"
                   "aspect=false\r\n\r\n[autoexec]\r\n# Lines in this section will be run at startup.\r\n\r\n"
                   "# Begin Lanvrick code\r\nmount C \"/dos\"\r\nC:\r\nA.EXE\r\nexit\r\n# End Lanvrick code\r\n"));
    EXPECT_EQ(ReadFile(source), source_bytes);
}

// With the aspect kept, the screen size becomes the resolution, as in 1920x1080, or "desktop" if
// no screen is known; output and aspect are replaced as well. With it off, those three keep the
// values from the source, even though a screen is given.
TEST_F(RunConfigurationFile, TheDisplayKeysFollowTheOptionsAndTheScreen) {
    WriteFile(source, source_bytes);
    struct Case {
        const char* name;
        bool full_screen;
        bool keep_aspect;
        std::optional<QSize> screen;
        const char* fullscreen;
        const char* fullresolution;
        const char* output;
        const char* aspect;
    };
    const Case cases[] = {
        {"aspect kept, a screen", true, true, QSize(1920, 1080), "true", "1920x1080", "overlay", "true"},
        {"aspect kept, no screen", false, true, std::nullopt, "false", "desktop", "overlay", "true"},
        {"aspect off: only fullscreen changes", false, false, QSize(1920, 1080), "false", "original", "surface",
         "false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DOSBoxOptions options;
        options.FullScreen = c.full_screen;
        options.KeepFullscreenAspect = c.keep_aspect;
        // The rows share one target file. Stopping at a failed write keeps the checks below from
        // reading what the previous row left there.
        ASSERT_EQ(Write(options, c.screen), std::nullopt);
        EXPECT_EQ(Value("sdl", "fullscreen"), QString::fromUtf8(c.fullscreen));
        EXPECT_EQ(Value("sdl", "fullresolution"), QString::fromUtf8(c.fullresolution));
        EXPECT_EQ(Value("sdl", "output"), QString::fromUtf8(c.output));
        EXPECT_EQ(Value("render", "aspect"), QString::fromUtf8(c.aspect));
    }
}

// The source has neither [sdl] nor [render]. If their keys were written without headers of their
// own, they would land inside [autoexec] and both lookups would give "(none)".
TEST_F(RunConfigurationFile, MissingSectionsAreAddedAfterTheBlockAsSectionsOfTheirOwn) {
    WriteFile(source, "[autoexec]\r\n");
    ASSERT_EQ(Write(DOSBoxOptions(), QSize(800, 600)), std::nullopt);
    EXPECT_EQ(Value("sdl", "fullresolution"), QStringLiteral("800x600"));
    EXPECT_EQ(Value("render", "aspect"), QStringLiteral("true"));
    const QByteArray written = ReadFile(target);
    EXPECT_TRUE(written.startsWith("[autoexec]\r\n\r\n# Begin Lanvrick code\r\n")) << written.toStdString();
    // A missing "[sdl]" gives index -1, which fails this comparison as well.
    EXPECT_LT(written.indexOf("# End Lanvrick code"), written.indexOf("[sdl]"));
}

// The second run reads the output of the first, so it must take out the old block together with
// its blank line before placing the new one. Comparing all bytes also catches blank lines that
// pile up or sections that are added twice.
TEST_F(RunConfigurationFile, ASourceThatIsAlsoTheTargetGetsOneBlockHoweverOftenItRuns) {
    WriteFile(target, source_bytes);
    ASSERT_EQ(WriteRunConfiguration(target, target, kBlock, DOSBoxOptions(), std::nullopt), std::nullopt);
    const QByteArray once = ReadFile(target);
    ASSERT_EQ(WriteRunConfiguration(target, target, kBlock, DOSBoxOptions(), std::nullopt), std::nullopt);
    EXPECT_EQ(ReadFile(target), once);
    EXPECT_EQ(once.count("# Begin Lanvrick code"), 1);
}

TEST_F(RunConfigurationFile, AnUnreadableSourceOrAnUnwritableTargetIsReportedAndChangesNothing) {
    const std::optional<QString> missing = Write(DOSBoxOptions(), std::nullopt);
    ASSERT_TRUE(missing.has_value());
    EXPECT_TRUE(missing->startsWith(QStringLiteral("Cannot open file \"") + source + QStringLiteral("\". ")))
        << missing->toStdString();
    EXPECT_FALSE(test::Exists(target));

    WriteFile(source, source_bytes);
    // The target belongs to the unprivileged user while its folder is made read-only, so the
    // refusal is tied to the folder and not to the file's owner.
    WriteFile(target, "old run\r\n");
    test::GiveToUnprivilegedUser(target);
    std::optional<QString> unwritable;
    {
        // The folder guard comes first, before the user is switched. Both end in reverse order at
        // the closing brace, ahead of the checks.
        test::ReadOnlyFolder read_only(folder.Path());
        test::AsUnprivilegedUser unprivileged;
        unwritable = Write(DOSBoxOptions(), std::nullopt);
    }
    ASSERT_TRUE(unwritable.has_value());
    // The closing quote is left out of the comparison, so the reported name may continue after the
    // target's path.
    EXPECT_TRUE(unwritable->startsWith(QStringLiteral("Cannot create file \"") + target)) << unwritable->toStdString();
    EXPECT_EQ(ReadFile(target), QByteArray("old run\r\n"));
}

TEST_F(RunConfigurationFile, AFullDiskLeavesTheLastRunsConfigurationWhole) {
    // The padding is a single comment line that makes the output far larger than the 1000 bytes
    // allowed below. The source is written before the limit applies, since it exceeds that size
    // itself.
    WriteFile(source, source_bytes + QByteArray(4000, '#') + "\n");
    WriteFile(target, "old run\r\n");
    std::optional<QString> error;
    {
        test::FileSizeLimit limit(1000);
        error = Write(DOSBoxOptions(), std::nullopt);
    }
    EXPECT_TRUE(error.has_value());
    // The old content must survive a write that fails midway, so the target may not be emptied
    // before the new text is complete.
    EXPECT_EQ(ReadFile(target), QByteArray("old run\r\n"));
}

}  // namespace
}  // namespace lanvrick
