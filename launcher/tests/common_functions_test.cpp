// The text formatter, the path and number helpers, and the per-user folder's place.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/system_paths.h"
#include "core/uCmnFunc.h"
#include "core/uResStrs.h"
#include "test_support.h"

namespace lanvrick {
namespace {

// Runs tables of inputs and expected results through the message formatter, Trim, ChangeFileExt,
// ParseInt32 and the lookup of the per-user folder. The helper tests pass values in and compare
// what is returned, with a trace that names the failing row. The last test differs: it changes
// XDG_CONFIG_HOME for the whole process before each lookup, and so has to put the old state back
// at the end.
TEST(ResStrs, TheFormatterFillsDirectivesInOrderAndLeavesMismatchesVisible) {
    struct Case {
        const char* pattern;
        // An initializer_list only refers to its elements. Initialised as part of `cases`, they
        // live as long as that array and are still there when the loop passes them on.
        std::initializer_list<FormatArg> args;
        const char* text;
    };
    // The C++ type of an argument decides whether it fits: %d takes a signed number, %u and %x an
    // unsigned one. So 0xC1 as uint32_t prints as C1, while -1 leaves %u and %x standing. A
    // directive with no argument left also stays, as in "7 and %d".
    const Case cases[] = {
        {ResStrs::DatabaseUpdated, {0, 2}, "Database was successfully updated from the version 0 to 2."},
        {ResStrs::ErrorWritingDatabase, {QStringLiteral("Disk full")}, "Error on writing the database: Disk full"},
        {"100%% of %s", {QStringLiteral("%d")}, "100% of %d"},  // an argument is not read as a pattern
        {"%d and %d", {7}, "7 and %d"},
        {"%d", {QStringLiteral("text")}, "%d"},
        {"%x %", {}, "%x %"},
        {ResStrs::CannotRunDOSBoxForConfigPath,
         {std::uint32_t{0xC1}, QStringLiteral("Bad exe")},
         "Cannot run DOSBox to get the configuration file path.\r\nError C1: Bad exe"},
        {ResStrs::DOSBoxConfigPathExitCode,
         {std::uint32_t{4294967295u}},
         "Error on getting the configuration file path: DOSBox returned a nonzero code 4294967295."},
        {"%u %x", {-1, -1}, "%u %x"},  // a signed number is not taken for an unsigned one
        {"%d", {std::uint32_t{1}}, "%d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(FormatResStr(c.pattern, c.args), QString::fromUtf8(c.text));
    }
}

TEST(CommonFunctions, TrimRemovesBlanksAndControlCharactersAtBothEndsOnly) {
    struct Case {
        QString text;
        const char* trimmed;
    };
    // QString::trimmed() could not replace Trim here: it keeps \x01 and \x1f and removes the
    // no-break space.
    const Case cases[] = {
        {QStringLiteral(" \t/nosound\r\n"), "/nosound"},
        {QStringLiteral("a  b"), "a  b"},
        {QStringLiteral(" \x01\x1f"), ""},
        {QStringLiteral("\u00A0x\u00A0"), "\u00A0x\u00A0"},  // a no-break space is a character like any other
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trimmed);
        EXPECT_EQ(Trim(c.text), QString::fromUtf8(c.trimmed));
    }
}

TEST(CommonFunctions, ChangeFileExtReplacesOrAppendsTheExtensionOfTheFileName) {
    struct Case {
        const char* path;
        const char* changed;
    };
    // Only a dot in the last path component counts, so the one in v1.9 is ignored, and a dot that
    // begins the name, as in .lanvrick, starts no extension. Of several dots the last one wins:
    // a.b.c becomes a.b.ini.
    const Case cases[] = {
        {"/usr/bin/lanvrick", "/usr/bin/lanvrick.ini"},
        {"/opt/lanvrick.bin", "/opt/lanvrick.ini"},
        {"/opt/v1.9/lanvrick", "/opt/v1.9/lanvrick.ini"},
        {"/home/u/.lanvrick", "/home/u/.lanvrick.ini"},
        {"a.b.c", "a.b.ini"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ChangeFileExt(QString::fromUtf8(c.path), QStringLiteral(".ini")), QString::fromUtf8(c.changed));
    }
}

TEST(CommonFunctions, ParseInt32TakesOnlyAWholeDecimalNumberThatFits) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    // The optional keeps a parsed 0 apart from a failure. The limits are tried on both sides, and
    // the 20-digit number would overflow 64 bits too.
    const Case cases[] = {
        {"0", 0},
        {"-3", -3},
        {"+12", 12},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {" 1", std::nullopt},
        {"1x", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseInt32(QString::fromUtf8(c.text)), c.value);
    }
}

// The one place that reads the process environment; everything else takes SystemPaths.
TEST(SystemPaths, ThePerUserFolderFollowsXdgConfigHomeOrFallsBackToDotConfig) {
    const QByteArray saved_xdg = qgetenv("XDG_CONFIG_HOME");
    // Asked separately because qgetenv returns an empty array both for an unset variable and for
    // one set to nothing, and the two are restored differently.
    const bool had_xdg = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    struct Case {
        const char* xdg;  // nullptr: unset
        QString config_home;
    };
    const QString fallback = qEnvironmentVariable("HOME") + QStringLiteral("/.config");
    const Case cases[] = {
        {"/tmp/xdg-here", QStringLiteral("/tmp/xdg-here")},
        {"", fallback},
        {"relative/path", fallback},
        {nullptr, fallback},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        if (c.xdg) {
            qputenv("XDG_CONFIG_HOME", c.xdg);
        } else {
            qunsetenv("XDG_CONFIG_HOME");
        }
        const SystemPaths paths = SystemPathsFromEnvironment();
        // EXPECT rather than ASSERT matters here: an ASSERT would leave the test at once and skip
        // the restoring below.
        EXPECT_EQ(paths.ConfigHome, c.config_home);
        EXPECT_EQ(PerUserFolder(paths), c.config_home + QStringLiteral("/Quendar/Lanvrick/"));
        // Holds only while the test program itself is called lanvrick_core_tests.
        EXPECT_TRUE(paths.ProgramFile.endsWith(QStringLiteral("/lanvrick_core_tests")));
    }
    if (had_xdg) {
        qputenv("XDG_CONFIG_HOME", saved_xdg);
    } else {
        qunsetenv("XDG_CONFIG_HOME");
    }
}

}  // namespace
}  // namespace lanvrick
