// Loading and saving the catalogue: damage, encodings, permissions, links, pipes, protection.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

#include "core/app_catalogue.h"
#include "test_support.h"

namespace lanvrick {
namespace {

using test::ReadFile;
using test::WriteFile;

// SaveCatalogue returns an optional error text, so ASSERT_FALSE on it means that the save
// succeeded. The path is built from the folder, which must therefore be declared before it.
class CatalogueLoadSave : public ::testing::Test {
protected:
    test::TempFolder folder;
    QString path = folder.File(QStringLiteral("apps.txt"));
    test::RecordingMessages messages;
    AppCatalogue catalogue{test::PathsInside(folder), messages};
};

// A file is a header line, a group count, that many names and then seven lines for each entry, the
// group index last. What was read before the damage stays loaded, and the damage is recorded in
// Damage() without a message being shown.
TEST_F(CatalogueLoadSave, ADamagedFileLoadsUpToTheDamageWithoutAMessage) {
    struct Case {
        const char* name;
        QByteArray file;
        QStringList groups;
        QStringList entries;
        int damaged_line;  // 0: read to its end
        int first_line_not_loaded;
    };
    const QByteArray two_groups = "Lanvrick-2\r\n2\r\nA\r\nB\r\n";
    const QByteArray first = "one\r\nP\r\n\r\n\r\n\r\n\r\n0\r\n";
    const Case cases[] = {
        {"whole", two_groups + first + "two\r\nP\r\n\r\n\r\n\r\n\r\n1\r\n", {"A", "B"}, {"one", "two"}, 0, 0},
        {"group index not a number",
         two_groups + first + "two\r\nP\r\n\r\n\r\n\r\n\r\nB\r\nthree\r\n",
         {"A", "B"},
         {"one"},
         18,
         12},
        {"cut inside an entry", two_groups + first + "two\r\nP\r\n", {"A", "B"}, {"one"}, 14, 12},
        {"cut before a group index", two_groups + first + "two\r\nP\r\n\r\n\r\n\r\n\r\n", {"A", "B"}, {"one"}, 18, 12},
        {"cut inside the group names", "Lanvrick-2\r\n3\r\nA\r\nB\r\n", {"A", "B"}, {}, 5, 5},
        {"group count not a number", "Lanvrick-2\r\nA\r\nB\r\n" + first, {}, {}, 2, 2},
        {"group count beyond the file",
         "Lanvrick-2\r\n2000000000\r\nA\r\n" + first,
         {"A", "one", "P", "", "", "", "", "0"},
         {},
         11,
         11},
        {"empty lines after the last entry", two_groups + first + "\r\n\r\n", {"A", "B"}, {"one"}, 0, 0},
        {"LF line ends", "Lanvrick-2\n1\nA\none\nP\n\n\n\n\n0\n", {"A"}, {"one"}, 0, 0},
        {"no line end at the end", "Lanvrick-2\r\n1\r\nA\r\none\r\nP\r\n\r\n\r\n\r\n\r\n0", {"A"}, {"one"}, 0, 0},
        {"empty file", "", {}, {}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppCatalogue loaded{test::PathsInside(folder), messages};
        WriteFile(path, c.file);
        loaded.LoadCatalogue(path);
        EXPECT_EQ(loaded.GroupNames(), c.groups);
        QStringList names;
        for (const TAppEntry& entry : loaded.Entries()) {
            names.append(entry.Name);
        }
        EXPECT_EQ(names, c.entries);
        EXPECT_FALSE(loaded.CatalogueModified());
        // Lines count from 1, so 0 can stand for no damage in the table.
        EXPECT_EQ(loaded.Damage() ? loaded.Damage()->Line : 0, c.damaged_line);
        EXPECT_EQ(loaded.Damage() ? loaded.Damage()->FirstLineNotLoaded : 0, c.first_line_not_loaded)
            << "an entry read in part is dropped from its first line";
    }
    // A missing file gives an empty catalogue, also without a message.
    catalogue.LoadCatalogue(folder.File(QStringLiteral("missing.txt")));
    EXPECT_TRUE(catalogue.Entries().empty());
    EXPECT_TRUE(messages.shown.empty());
}

// The first save over a damaged file copies its old bytes to a ".damaged" name and tells the user
// once; later saves by the same catalogue make no further copy.
TEST_F(CatalogueLoadSave, ADamagedFileIsKeptBesideItBeforeTheFirstSaveOverIt) {
    const QByteArray group = "Lanvrick-2\r\n1\r\nA\r\n";
    const QByteArray intact = "one\r\nP\r\n\r\n\r\n\r\n\r\n0\r\n";
    const QByteArray after = "three\r\nP3\r\n\r\n\r\n\r\n\r\n0\r\n";
    // Three kinds of damage: a bad group index with a good entry behind it, an entry cut short,
    // and a group count that swallows all the entries. The text after the damage would be lost if
    // the save kept no copy.
    const QByteArray damaged_files[] = {
        group + intact + "two\r\nP2\r\n\r\n\r\n\r\n\r\nx\r\n" + after,
        group + intact + "two\r\nP2\r\n\r\n",
        "Lanvrick-2\r\n2000000000\r\nA\r\n" + intact + after,
    };
    for (const QByteArray& damaged : damaged_files) {
        SCOPED_TRACE(damaged.toStdString());
        // The folder is emptied for each row, so that the ".damaged" name is free again and the
        // copy gets no number.
        QDir(folder.Path()).removeRecursively();
        QDir().mkpath(folder.Path());
        WriteFile(path, damaged);
        messages.shown.clear();
        AppCatalogue loaded{test::PathsInside(folder), messages};
        loaded.LoadCatalogue(path);
        ASSERT_TRUE(loaded.Damage().has_value());
        loaded.AddEntry({QStringLiteral("new"), QStringLiteral("N"), {}, {}, {}, {}, 0, {}});
        ASSERT_FALSE(loaded.SaveCatalogue(path));

        const QString kept = path + QStringLiteral(".damaged");
        EXPECT_EQ(ReadFile(kept), damaged) << "every entry the load could not read is still there";
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].Caption, QStringLiteral("Information"));
        EXPECT_TRUE(messages.shown[0].Text.contains(path)) << messages.shown[0].Text.toStdString();
        EXPECT_TRUE(messages.shown[0].Text.contains(kept));
        // Loading with a second catalogue checks what is on disk, not what the first one holds in
        // memory.
        AppCatalogue saved{test::PathsInside(folder), messages};
        saved.LoadCatalogue(path);
        EXPECT_EQ(saved.Entries(), loaded.Entries()) << "the new catalogue holds what was read and the new entry";
        EXPECT_FALSE(saved.Damage().has_value());

        ASSERT_FALSE(loaded.SaveCatalogue(path));
        EXPECT_EQ(messages.shown.size(), 1u) << "kept once";
        EXPECT_FALSE(test::Exists(kept + QStringLiteral(".2")));
    }

    // A copy already there is not overwritten; nor is another file saved in place of the damaged one.
    WriteFile(path, damaged_files[0]);
    AppCatalogue again{test::PathsInside(folder), messages};
    again.LoadCatalogue(path);
    // Saving elsewhere leaves the damaged file untouched, so the damage stays on record and the
    // copy is still made by the next save to the original path. The ".damaged" name holds the
    // loop's last file, so this copy becomes ".damaged.2".
    ASSERT_FALSE(again.SaveCatalogue(folder.File(QStringLiteral("elsewhere.txt"))));
    EXPECT_TRUE(again.Damage().has_value());
    ASSERT_FALSE(again.SaveCatalogue(path));
    EXPECT_EQ(ReadFile(path + QStringLiteral(".damaged.2")), damaged_files[0]);
    EXPECT_EQ(ReadFile(path + QStringLiteral(".damaged")), damaged_files[2]);
}

// When the old contents cannot be kept, the save must give up before touching the catalogue, or
// the unread entries would be lost.
TEST_F(CatalogueLoadSave, AKeptCopyThatCannotBeWrittenStopsTheSave) {
    const QByteArray damaged = "Lanvrick-2\r\n1\r\nA\r\none\r\nP\r\n\r\n\r\n\r\n\r\nx\r\n";
    WriteFile(path, damaged);
    catalogue.LoadCatalogue(path);
    QDir().mkpath(path + QStringLiteral(".damaged"));    // a folder holds the name, and the numbered
    WriteFile(path + QStringLiteral(".damaged.2"), "");  // names are taken by files
    // The names without a number and with 2 are taken, so the copy must be created as
    // ".damaged.3", which a read-only folder refuses. Root is not bound by folder permissions,
    // hence the switch to an unprivileged user.
    test::ReadOnlyFolder read_only(folder.Path());
    test::AsUnprivilegedUser unprivileged;
    const std::optional<QString> error = catalogue.SaveCatalogue(path);
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->startsWith(path + QStringLiteral(".damaged.3: "))) << error->toStdString();
    EXPECT_EQ(ReadFile(path), damaged);
}

// A catalogue without groups or entries still gets its header and a count of 0. Null texts become
// empty lines, which keeps each entry at seven lines, and they compare equal to the empty texts
// read back.
TEST_F(CatalogueLoadSave, SaveWritesTheCurrentLayoutAndLoadReadsItBack) {
    ASSERT_FALSE(catalogue.SaveCatalogue(path));
    EXPECT_EQ(ReadFile(path), QByteArray("Lanvrick-2\r\n0\r\n"));

    catalogue.AddGroup(QStringLiteral("Spiele"));
    catalogue.AddGroup(QString());
    catalogue.AddEntry({QStringLiteral("Größe Ω"),
                        QStringLiteral("/dos/g.exe"),
                        QStringLiteral("-x 1"),
                        QStringLiteral("g.ico"),
                        QStringLiteral("g.txt"),
                        QStringLiteral("Beschreibung"),
                        1,
                        {}});
    catalogue.AddEntry({QStringLiteral("Leer"), QString(), QString(), QString(), QString(), QString(), -4, {}});
    ASSERT_FALSE(catalogue.SaveCatalogue(path));
    // The literal is split before "e" because a hex escape takes in every hex digit that follows,
    // and "\x9Fe" would be read as one number.
    EXPECT_EQ(ReadFile(path), QByteArray("Lanvrick-2\r\n2\r\nSpiele\r\n\r\n"
                                         "Gr\xC3\xB6\xC3\x9F"
                                         "e \xCE\xA9\r\n/dos/g.exe\r\n-x 1\r\ng.ico\r\ng.txt\r\nBeschreibung\r\n1\r\n"
                                         "Leer\r\n\r\n\r\n\r\n\r\n\r\n-4\r\n"))
        << "a new file is UTF-8; a group index outside the groups is kept";

    AppCatalogue loaded{test::PathsInside(folder), messages};
    loaded.LoadCatalogue(path);
    EXPECT_EQ(loaded.GroupNames(), catalogue.GroupNames());
    EXPECT_EQ(loaded.Entries(), catalogue.Entries());
}

// A file read as ANSI keeps its encoding and its exact bytes when saved, until a text comes in
// that the encoding cannot hold. The Cyrillic group name is such a text, and the file then changes
// to UTF-8.
TEST_F(CatalogueLoadSave, AnAnsiFileIsWrittenBackInAnsiUnlessItCannotHoldAText) {
    // A lone E9 byte followed by a plain letter or a line end is not valid UTF-8, so these bytes
    // cannot pass for it. Byte 80 is the euro sign in Windows-1252 but a control character in
    // Latin-1, so the description tells those two apart.
    const QByteArray ansi =
        "Lanvrick-2\r\n1\r\nJeux \xE9t\xE9\r\nCaf\xE9\r\nC:\\CAFE.EXE\r\n\r\n\r\n\r\n\x80 5\r\n0\r\n";
    WriteFile(path, ansi);
    catalogue.LoadCatalogue(path);
    EXPECT_EQ(catalogue.Entries().at(0).Description, QStringLiteral("€ 5"));
    ASSERT_FALSE(catalogue.SaveCatalogue(path));
    EXPECT_EQ(ReadFile(path), ansi);

    catalogue.RenameGroup(0, QStringLiteral("Игры"));
    ASSERT_FALSE(catalogue.SaveCatalogue(path));
    AppCatalogue loaded{test::PathsInside(folder), messages};
    loaded.LoadCatalogue(path);
    EXPECT_EQ(loaded.GroupNames(), QStringList({"Игры"}));
    EXPECT_EQ(loaded.Entries(), catalogue.Entries()) << "no character is lost on the way to UTF-8";
}

TEST_F(CatalogueLoadSave, ASaveKeepsTheFilesPermissions) {
    WriteFile(path, "Lanvrick-2\r\n0\r\n");
    // Mode 0640 differs from the 0644 a new file gets under the common umask of 022, so a
    // replacement with default permissions would show.
    const auto permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path, permissions));
    catalogue.AddGroup(QStringLiteral("A"));
    ASSERT_FALSE(catalogue.SaveCatalogue(path));
    // The User flags describe the user running the test rather than the stored mode, so they are
    // masked out.
    EXPECT_EQ(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), permissions);
    EXPECT_EQ(ReadFile(path), QByteArray("Lanvrick-2\r\n1\r\nA\r\n"));
}

TEST_F(CatalogueLoadSave, ASaveThroughALinkReplacesTheFileItPointsTo) {
    ASSERT_TRUE(QDir(folder.Path()).mkdir(QStringLiteral("kept")));
    const QString real = folder.File(QStringLiteral("kept/apps.txt"));
    WriteFile(real, "Lanvrick-2\r\n0\r\n");
    // The link's target is relative to the folder the link is in, while symLinkTarget gives the
    // absolute path.
    ASSERT_TRUE(QFile::link(QStringLiteral("kept/apps.txt"), path));
    catalogue.AddGroup(QStringLiteral("A"));
    ASSERT_FALSE(catalogue.SaveCatalogue(path));
    // A rename onto the link itself would leave a plain file at this path, with no target, and the
    // old contents in the real file.
    EXPECT_EQ(QFileInfo(path).symLinkTarget(), real);
    EXPECT_EQ(ReadFile(real), QByteArray("Lanvrick-2\r\n1\r\nA\r\n"));
}

// Opening a pipe for writing normally waits for a reader, and there is none here, so a save that
// opened it without checking its type would hang.
TEST_F(CatalogueLoadSave, APipeIsNotReplacedDirectlyOrThroughALink) {
    // For root the rename would as well put a plain file in place of /dev/null.
    const QString pipe = folder.File(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(pipe, path));
    catalogue.AddGroup(QStringLiteral("A"));
    for (const QString& target : {pipe, path}) {
        SCOPED_TRACE(target.toStdString());
        // The error names the path the caller gave, even when that is the link and not the pipe.
        EXPECT_EQ(catalogue.SaveCatalogue(target), target + QStringLiteral(": Not a regular file"));
        struct stat status {};
        ASSERT_EQ(::stat(QFile::encodeName(pipe).constData(), &status), 0);
        EXPECT_TRUE(S_ISFIFO(status.st_mode));
    }
    // The System filter is needed to list the pipe, and the link that leads to it, since neither
    // is a regular file.
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files | QDir::System), QStringList({"apps.txt", "pipe"}))
        << "no temporary file is left";
}

// Renaming a new file over an old one needs write permission on the folder, not on the file, so
// the save has to respect the file's own protection. When the tests run as root, the first pass
// checks this even for a user whom the mode does not stop.
TEST_F(CatalogueLoadSave, AWriteProtectedCatalogueIsReportedNotReplaced) {
    const QByteArray old_file = "Lanvrick-2\r\n1\r\nOld\r\n";
    for (const bool unprivileged : {false, true}) {
        SCOPED_TRACE(unprivileged ? "unprivileged" : "as the tests run");
        WriteFile(path, old_file);
        test::GiveToUnprivilegedUser(path);
        ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        catalogue.AddGroup(QStringLiteral("New"));
        std::optional<QString> error;
        {
            // The optional lets one block serve both passes: it stays empty in the first and
            // switches the user in the second. It ends with the block, before the checks.
            std::optional<test::AsUnprivilegedUser> as_user;
            if (unprivileged) {
                as_user.emplace();
            }
            error = catalogue.SaveCatalogue(path);
        }
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(*error, path + QStringLiteral(": Permission denied"));
        EXPECT_EQ(ReadFile(path), old_file);
        // In Qt's flags each hex digit is one class: owner, user, group, other. The mask 0x7077
        // leaves out the user digit, which depends on who runs the test.
        EXPECT_EQ(QFile::permissions(path) & 0x7077, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files), QStringList({"apps.txt"}));
        // Makes the file writable again, so that WriteFile can refill it in the next pass.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
}

// A read-only folder allows neither a new file beside the catalogue nor a rename onto it. The save
// must report that and not fall back to overwriting the old file; the wording of the error is left
// open.
TEST_F(CatalogueLoadSave, AFailingSaveKeepsTheOldFileByteForByte) {
    const QByteArray old_file = "Lanvrick-2\r\n1\r\nOld\r\n";
    WriteFile(path, old_file);
    test::GiveToUnprivilegedUser(path);  // writable itself: only a write in place could succeed
    catalogue.AddGroup(QStringLiteral("New"));
    std::optional<QString> error;
    {
        test::ReadOnlyFolder read_only(folder.Path());
        test::AsUnprivilegedUser unprivileged;
        error = catalogue.SaveCatalogue(path);
    }
    ASSERT_TRUE(error.has_value());
    EXPECT_FALSE(error->isEmpty());
    EXPECT_EQ(ReadFile(path), old_file);
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files), QStringList({"apps.txt"})) << "no temporary file is left";
}

// Here the write starts and then fails part way, unlike a save refused at the outset, so a
// half-written file must not take the old one's place.
TEST_F(CatalogueLoadSave, ASaveCutShortKeepsTheOldFileByteForByte) {
    const QByteArray old_file = "Lanvrick-2\r\n1\r\nOld\r\n";
    WriteFile(path, old_file);
    // Each name takes 46 or 47 bytes with its line end, so a hundred make about 4,700 bytes, well
    // past the limit of 1024.
    for (int i = 0; i < 100; ++i) {
        catalogue.AddGroup(QStringLiteral("A group name long enough to pass the limit %1").arg(i));
    }
    std::optional<QString> error;
    {
        test::FileSizeLimit limit(1024);
        error = catalogue.SaveCatalogue(path);
    }
    ASSERT_TRUE(error.has_value()) << "the save did not fail part way";
    EXPECT_EQ(ReadFile(path), old_file);
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files), QStringList({"apps.txt"})) << "no temporary file is left";
}

}  // namespace
}  // namespace lanvrick
