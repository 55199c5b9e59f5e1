// Old catalogue layouts converted in place, and the files the check refuses.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>

#include "core/app_catalogue.h"
#include "test_support.h"

namespace lanvrick {
namespace {

using test::ReadFile;
using test::RecordingMessages;
using test::TempFolder;
using test::WriteFile;

// Feeds whole catalogue files to CheckAndUpgradeCatalogue and looks at what comes back: the
// returned bool, the bytes then on disk and the messages shown. An old layout that converts is
// rewritten as Lanvrick-2 with one Information message, a version 2 file passes untouched and in
// silence, and a file refused for its content keeps its bytes and gives one Error message. The
// fixture is new for each test but not for each table row, so the tables that expect messages
// clear messages.shown before every call.
class CatalogueUpgrade : public ::testing::Test {
protected:
    // Writes `bytes` as the catalogue and runs the check on it.
    bool Check(const QByteArray& bytes) {
        WriteFile(path, bytes);
        return catalogue.CheckAndUpgradeCatalogue(path);
    }

    // Members are built in declaration order, and path and catalogue are initialised from this
    // folder, so it has to stay ahead of them. It is also destroyed after them.
    TempFolder folder;
    QString path = folder.File(QStringLiteral("apps.txt"));
    RecordingMessages messages;
    AppCatalogue catalogue{test::PathsInside(folder), messages};
};

TEST_F(CatalogueUpgrade, OldLayoutsAreConvertedInPlaceWithTheMissingFieldsEmpty) {
    struct Case {
        const char* name;
        QByteArray old_file;
        QByteArray converted;
        const char* message;
    };
    // An entry is five lines in version 0 (name, program, icon, description, group index), six in
    // version 1, which adds the parameters after the program, and seven in version 2, which adds
    // the user manual after the icon. So Edit gains two empty lines, one on each side of its icon,
    // and Doom gains one after d.ico. A negative group count counts as none and is written as 0.
    // Group indexes are copied as they stand: 7 survives in a file without groups.
    const Case cases[] = {
        {"version 0, groups A and B, one entry of group 1",
         "2\r\nA\r\nB\r\nEdit\r\nC:\\DOS\\EDIT.COM\r\nC:\\ICONS\\EDIT.ICO\r\nText editor\r\n1\r\n",
         "Lanvrick-2\r\n2\r\nA\r\nB\r\nEdit\r\nC:\\DOS\\EDIT.COM\r\n\r\nC:\\ICONS\\EDIT.ICO\r\n\r\nText "
         "editor\r\n1\r\n",
         "Database was successfully updated from the version 0 to 2."},
        {"version 1 gains empty user manual lines",
         "Lanvrick-1\r\n1\r\nGames\r\nDoom\r\nD:\\DOOM.EXE\r\n-warp 1\r\nd.ico\r\nShooter\r\n0\r\n"
         "Quib\r\nQ.EXE\r\n\r\n\r\nDesigner\r\n0\r\n",
         "Lanvrick-2\r\n1\r\nGames\r\nDoom\r\nD:\\DOOM.EXE\r\n-warp 1\r\nd.ico\r\n\r\nShooter\r\n0\r\n"
         "Quib\r\nQ.EXE\r\n\r\n\r\n\r\nDesigner\r\n0\r\n",
         "Database was successfully updated from the version 1 to 2."},
        {"version 1 with a negative group count reads the entries at once",
         "Lanvrick-1\r\n-3\r\nA\r\nB\r\nC\r\nD\r\nE\r\n7\r\n", "Lanvrick-2\r\n0\r\nA\r\nB\r\nC\r\nD\r\n\r\nE\r\n7\r\n",
         "Database was successfully updated from the version 1 to 2."},
        {"version 0 with a negative group count reads the entries at once", "-1\r\nA\r\nB\r\nC\r\nD\r\n5\r\n",
         "Lanvrick-2\r\n0\r\nA\r\nB\r\n\r\nC\r\n\r\nD\r\n5\r\n",
         "Database was successfully updated from the version 0 to 2."},
        {"version 0 with no entries and LF line ends", "1\nOnly\n", "Lanvrick-2\r\n1\r\nOnly\r\n",
         "Database was successfully updated from the version 0 to 2."},
        {"version 1 group index after blanks and line ends, rest of its line skipped",
         "Lanvrick-1\r\n  1 groups\r\nG\r\nN\r\nP\r\nA\r\nI\r\nD\r\n\r\n   0 trailing\r\n",
         "Lanvrick-2\r\n1\r\nG\r\nN\r\nP\r\nA\r\nI\r\n\r\nD\r\n0\r\n",
         "Database was successfully updated from the version 1 to 2."},
        {"an ANSI file stays ANSI", "1\r\nJeux \xE9t\xE9\r\nCaf\xE9\r\nC:\\CAFE.EXE\r\n\r\n\x80 5\r\n0\r\n",
         "Lanvrick-2\r\n1\r\nJeux \xE9t\xE9\r\nCaf\xE9\r\nC:\\CAFE.EXE\r\n\r\n\r\n\r\n\x80 5\r\n0\r\n",
         "Database was successfully updated from the version 0 to 2."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        EXPECT_TRUE(Check(c.old_file));
        EXPECT_EQ(ReadFile(path), c.converted);
        // Has to be an ASSERT, because the lines below index shown[0], which does not exist when
        // no message came.
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].Caption, QStringLiteral("Information"));
        EXPECT_EQ(messages.shown[0].Icon, MessageIcon::Information);
        EXPECT_EQ(messages.shown[0].Text, QString::fromUtf8(c.message));
        EXPECT_FALSE(catalogue.CatalogueModified());
        EXPECT_TRUE(catalogue.GroupNames().isEmpty()) << "the conversion is held apart from the catalogue";
    }
}

TEST_F(CatalogueUpgrade, AVersionTwoFileIsNeitherCheckedNorRewritten) {
    // The first file would fail at its group count if anything after the header were read, so a
    // true result shows that the version number alone ends the check.
    const QByteArray files[] = {
        "Lanvrick-2\r\nnot a number\r\n\xFF\xFE",
        "Lanvrick-002\r\n0\r\n",  // the version is a number, and 002 is 2
    };
    for (const QByteArray& file : files) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_TRUE(Check(file));
        EXPECT_EQ(ReadFile(path), file);
        // The list is never cleared in this loop, so a message from either file fails the test.
        EXPECT_TRUE(messages.shown.empty());
    }
}

TEST_F(CatalogueUpgrade, AnUnknownHeaderIsAnInvalidFormat) {
    // Without the prefix, the whole first line must be a number, which is why "2 groups" is
    // refused here while "  1 groups" passes as the second line of a version 1 file. An empty file
    // is also an invalid format and not a read error.
    const QByteArray cases[] = {
        "Lanvrick-3\r\n0\r\n", "Lanvrick-\r\n0\r\n", "Lanvrick-two\r\n0\r\n",  "Lanvrick-2x\r\n0\r\n",
        "lanvrick-2\r\n0\r\n",  // not the prefix, so a group count, and not a number
        "LANVRICK-2\r\n0\r\n", "Lanvrick\r\n0\r\n",  "2 groups\r\nA\r\nB\r\n", "",
    };
    for (const QByteArray& file : cases) {
        SCOPED_TRACE(file.toStdString());
        messages.shown.clear();
        EXPECT_FALSE(Check(file));
        EXPECT_EQ(ReadFile(path), file) << "a rejected file is left alone";
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].Caption, QStringLiteral("Error"));
        EXPECT_EQ(messages.shown[0].Icon, MessageIcon::Error);
        EXPECT_EQ(messages.shown[0].Text, QStringLiteral("Invalid file format of the database."));
    }
}

TEST_F(CatalogueUpgrade, AReadErrorInAnOldFileEndsTheProgramWithTheErrorsTextAndLine) {
    struct Case {
        QByteArray file;
        int line;
        const char* error;
    };
    const Case cases[] = {
        {"Lanvrick-1\r\nmany\r\n", 2, "Invalid numeric input"},
        {"Lanvrick-1\r\n0\r\nN\r\nP\r\nA\r\nI\r\nD\r\nfirst\r\n", 8, "Invalid numeric input"},
        {"1\r\nG\r\nN\r\nP\r\nI\r\nD\r\n", 7, "Invalid numeric input"},
        {"3\r\nA\r\nB\r\n", 4, "Read beyond end of file"},
        {"0\r\nN\r\nP\r\n", 4, "Read beyond end of file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        messages.shown.clear();
        EXPECT_FALSE(Check(c.file));
        EXPECT_EQ(ReadFile(path), c.file);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].Caption, QStringLiteral("Error"));
        EXPECT_EQ(messages.shown[0].Text, QStringLiteral("Error on reading the database: %1: line %2: %3")
                                              .arg(path)
                                              .arg(c.line)
                                              .arg(QString::fromUtf8(c.error)));
    }
}

TEST_F(CatalogueUpgrade, AFileThatCannotBeOpenedIsAReadError) {
    // A pipe would keep the program waiting for a writer before its window ever opens.
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.File(QStringLiteral("pipe.txt"))).constData(), 0600), 0);
    // Neither message carries a path or a line number, unlike the errors met while reading, since
    // no line was reached.
    const struct {
        const char* name;
        const char* error;
    } cases[] = {
        {"missing.txt", "No such file or directory"},
        {"pipe.txt", "Not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        // Called directly because Check writes and checks only `path`.
        EXPECT_FALSE(catalogue.CheckAndUpgradeCatalogue(folder.File(QString::fromUtf8(c.name))));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].Text,
                  QStringLiteral("Error on reading the database: ") + QString::fromUtf8(c.error));
    }
}

TEST_F(CatalogueUpgrade, AConversionThatCannotBeWrittenKeepsTheOldFile) {
    // A complete version 0 file with one group and one entry, so that reading succeeds and only
    // the writing is left to fail.
    const QByteArray old_file = "1\r\nA\r\nN\r\nP\r\nI\r\nD\r\n0\r\n";
    WriteFile(path, old_file);
    test::GiveToUnprivilegedUser(path);
    {
        // Both guards last until the end of this block and are undone in reverse order, before the
        // file is read back below. The file itself must be written before they begin.
        test::ReadOnlyFolder read_only(folder.Path());
        test::AsUnprivilegedUser unprivileged;
        EXPECT_FALSE(catalogue.CheckAndUpgradeCatalogue(path));
    }
    EXPECT_EQ(ReadFile(path), old_file);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].Caption, QStringLiteral("Error"));
    EXPECT_TRUE(messages.shown[0].Text.startsWith(QStringLiteral("Error on writing the updated database: ")));
    // The reason after the prefix comes from outside this test, so it only has to be there; its
    // wording is left open.
    EXPECT_GT(messages.shown[0].Text.size(), QStringLiteral("Error on writing the updated database: ").size());
}

}  // namespace
}  // namespace lanvrick
