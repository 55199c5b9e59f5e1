// The profile file: reading keys, writing only what must change, untouched files byte for byte.
#include "core/profile_file.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace lanvrick {
namespace {

// Turns bytes into a ProfileFile and checks what ReadString finds, what WriteString changes and
// that ToBytes gives back the rest as it stood. The last test goes through LoadProfileFile
// instead, to tell a missing file from one that cannot be read. This sample is shared by the
// reading, writing and untouched tests, so a change to it shifts the expectations of all three.
// Its second "[preferences]" differs from the first only in case, and its "Late" key must stay out
// of reach.
const QByteArray kSample =
    "; written by hand\r\n"
    "[Preferences]\r\n"
    "Width = 640 \r\n"
    "Quoted=\"  spaced  \"\r\n"
    "Empty=\r\n"
    "#Hidden=1\r\n"
    "\r\n"
    "[Other]\r\n"
    "Width=1\r\n"
    "[preferences]\r\n"
    "Late=2\r\n";

TEST(ProfileFile, ReadsTheFirstKeyOfTheFirstSectionWithoutRegardToCase) {
    const ProfileFile profile = ProfileFile::FromBytes(kSample);
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    // "<default>" tells a missing key from one that is there but empty: "Empty" reads as "" and
    // "Missing" as the default. Blanks around a value are dropped, so "Width = 640 " gives "640",
    // while quotes keep the blanks inside them and are dropped themselves.
    const Case cases[] = {
        {"Preferences", "Width", "640"},
        {"PREFERENCES", "width", "640"},
        {"Preferences", "Quoted", "  spaced  "},
        {"Preferences", "Empty", ""},
        {"Preferences", "#Hidden", "<default>"},  // a comment is no key
        {"Preferences", "Hidden", "<default>"},
        {"Preferences", "Late", "<default>"},  // only the first section of a name counts
        {"Other", "Width", "1"},
        {"Missing", "Width", "<default>"},
        {"Preferences", "Missing", "<default>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.section << "/" << c.key);
        EXPECT_EQ(
            profile.ReadString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), QStringLiteral("<default>")),
            QString::fromUtf8(c.value));
    }
}

TEST(ProfileFile, AWriteChangesOnlyWhatItMust) {
    struct Case {
        const char* name;
        QByteArray before;
        const char* section;
        const char* key;
        const char* value;
        QByteArray after;
    };
    // Where `after` is made from kSample by one replacement, every other byte must stay the same.
    // "Width = 640 " becomes "Width =800": all up to the equals sign is kept and all after it
    // replaced, blanks included. "New" goes below "Empty=", the last setting, and so above the
    // comment "#Hidden=1". CR and LF each turn into one blank, which gives "one  two" its two.
    const Case cases[] = {
        {"replaces the value where the key stands, keeping its spelling", kSample, "preferences", "WIDTH", "800",
         QByteArray(kSample).replace("Width = 640 \r\n", "Width =800\r\n")},
        {"adds the key after the section's last setting", kSample, "Other", "Height", "2",
         QByteArray(kSample).replace("Width=1\r\n", "Width=1\r\nHeight=2\r\n")},
        {"adds the key before the blank line that ends a section", kSample, "Preferences", "New", "x",
         QByteArray(kSample).replace("Empty=\r\n", "Empty=\r\nNew=x\r\n")},
        {"adds the section at the end", kSample, "Added", "Key", "v", kSample + "[Added]\r\nKey=v\r\n"},
        {"new lines end like the file's lines", "[a]\nx=1\n\n[b]\n", "a", "y", "2", "[a]\nx=1\ny=2\n\n[b]\n"},
        {"a last line without a line end gets one", "[a]\nx=1", "a", "y", "2", "[a]\nx=1\ny=2\n"},
        {"a section without settings gets the key after its header", "[a]\r\n# note\r\n\r\n[b]\r\n", "a", "k", "v",
         "[a]\r\nk=v\r\n# note\r\n\r\n[b]\r\n"},
        {"an empty file starts with CR LF lines", "", "Preferences", "Left", "10", "[Preferences]\r\nLeft=10\r\n"},
        {"line breaks in a value become blanks", "[a]\r\n", "a", "k", "one\r\ntwo", "[a]\r\nk=one  two\r\n"},
        {"an ANSI file stays ANSI", "[a]\r\nname=Caf\xE9\r\n", "a", "k", "\xC3\xA9t\xC3\xA9",
         "[a]\r\nname=Caf\xE9\r\nk=\xE9t\xE9\r\n"},
        {"a byte order mark does not hide the first section", "\xEF\xBB\xBF[a]\nk=1\n", "A", "k", "2",
         "\xEF\xBB\xBF[a]\nk=2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileFile profile = ProfileFile::FromBytes(c.before);
        // The value is decoded from UTF-8 here, while `before` and `after` are raw bytes. In the
        // ANSI case "\xC3\xA9" is thus a single character, written to the file as "\xE9".
        profile.WriteString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), QString::fromUtf8(c.value));
        EXPECT_EQ(profile.ToBytes(), c.after);
    }
}

TEST(ProfileFile, AnUntouchedFileComesBackByteForByte) {
    // The last sample states its length, 9, because without it the QByteArray would end at the
    // null byte, after "nul".
    const QByteArray files[] = {
        kSample,
        "no line end",
        "mixed\r\nline\nends\r\n\r\n",
        "lone\rcarriage return\n",
        "\xEF\xBB\xBF[bom]\n",
        "ansi \x81\x8D\x8F\x90\x9D \xFF\x80\n",
        QByteArray("nul\0byte\n", 9),
    };
    for (const QByteArray& file : files) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_EQ(ProfileFile::FromBytes(file).ToBytes(), file);
    }
}

// A last line that ends in a lone CR and no line feed: the line end a write adds must not join
// that CR into a CR LF, which would make it read back as another section header.
TEST(ProfileFile, AWriteAfterALastLineEndingInALoneCarriageReturnReadsBack) {
    // The first line ends in LF, so LF is the line end a write adds. Put straight after "sdl\r" it
    // would make "\r\n".
    ProfileFile profile = ProfileFile::FromBytes(QByteArray("\n[ sdl\r"));
    profile.WriteString(QStringLiteral("SDL"), QStringLiteral("FullScreen"), QStringLiteral("true"));
    // Read from the bytes anew, since only parsing them shows where the lines now divide.
    const ProfileFile reread = ProfileFile::FromBytes(profile.ToBytes());
    EXPECT_EQ(reread.ReadString(QStringLiteral("sdl"), QStringLiteral("fullscreen"), QString()),
              QStringLiteral("true"));
    EXPECT_TRUE(profile.ToBytes().startsWith("\n[ sdl\r"));
}

TEST(ProfileFile, AFileThatExistsButCannotBeReadIsNotTakenAsEmpty) {
    test::TempFolder folder;
    const QString missing = folder.File(QStringLiteral("missing.ini"));
    // A missing file counts as success with an empty profile. Only a file that is there and cannot
    // be read is an error.
    const ProfileLoadResult absent = LoadProfileFile(missing);
    EXPECT_TRUE(absent.Ok);
    EXPECT_TRUE(absent.Profile.ToBytes().isEmpty());

    // A folder exists but cannot be read as a file, even by root, whom a file without read
    // permission would not stop.
    const QString folder_as_file = folder.Path();
    const ProfileLoadResult unreadable = LoadProfileFile(folder_as_file);
    EXPECT_FALSE(unreadable.Ok);
    EXPECT_FALSE(unreadable.Error.isEmpty());
}

}  // namespace
}  // namespace lanvrick
