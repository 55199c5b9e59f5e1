// The options file: options back on their entries, set aside when stale, hostile content.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <functional>
#include <memory>

#include "core/app_catalogue.h"
#include "core/options_file.h"
#include "core/uCmnFunc.h"
#include "test_support.h"

namespace lanvrick {
namespace {

using test::Exists;
using test::ReadFile;
using test::WriteFile;

// Saves a catalogue whose entries carry DOSBox options, loads it back from a temporary folder and
// compares entries, file bytes and messages. The fixture's catalogue is the writing side.
// Reloaded() is the reading side, a second AppCatalogue that shares only the files and the
// recorder of messages with the first. Because that recorder gathers what both sides show, a test
// with several rounds that expect messages must clear it in between. The hostile content test
// skips the files and hands text straight to ReadOptionsFile.
EntryDOSBoxOptions SomeOptions() {
    EntryDOSBoxOptions options;
    options.Cycles = QStringLiteral("max");
    options.Machine = QStringLiteral("vgaonly");
    options.MemorySize = QStringLiteral("32");
    options.Mounts = {{"D", MountKind::Folder, "/home/u/dos data"}, {"E", MountKind::CdImage, "/home/u/cd.iso"}};
    return options;
}

// Each test starts with three entries in memory and nothing saved, so a test must call
// SaveCatalogue before it reads either file or calls Reloaded().
class EntryOptionsFile : public ::testing::Test {
protected:
    EntryOptionsFile() {
        catalogue.AddGroup(QStringLiteral("Games"));
        // Two entries of one name: only their place tells them apart.
        for (const char* name : {"Keen", "Keen", "Doom"}) {
            TAppEntry entry;
            entry.Name = QString::fromUtf8(name);
            entry.PathToExecutable = QStringLiteral("/dos/A.EXE");
            catalogue.AddEntry(entry);
        }
    }
    // A catalogue loaded from the saved files as the window loads it.
    std::vector<TAppEntry> Reloaded() {
        // A fresh object knows nothing of what `catalogue` holds in memory, so whatever comes back
        // has passed through the files. LoadCatalogue must run first: AttachEntryOptions takes no
        // path and works on the entries just loaded.
        AppCatalogue loaded{test::PathsInside(folder), messages};
        loaded.LoadCatalogue(path);
        loaded.AttachEntryOptions();
        return loaded.Entries();
    }

    // Must stay the first member: the two paths and the catalogue are initialised from it, in the
    // order of declaration, and the catalogue is destroyed before it.
    test::TempFolder folder;
    QString path = folder.File(QStringLiteral("apps.txt"));
    // Never handed to the catalogue, which has to arrive at this name from apps.txt by itself.
    QString options_path = folder.File(QStringLiteral("apps.options.txt"));
    test::RecordingMessages messages;
    AppCatalogue catalogue{test::PathsInside(folder), messages};
};

TEST_F(EntryOptionsFile, OptionsComeBackToTheEntriesTheyWereSavedWith) {
    // Index 1 is the second "Keen", written as "[Entry 2]" because the file counts from 1.
    // Matching by name would give its options to the first "Keen" instead.
    TAppEntry second = catalogue.Entries()[1];
    second.Options = SomeOptions();
    catalogue.SetEntry(1, second);
    ASSERT_EQ(catalogue.SaveCatalogue(path), std::nullopt);

    const QByteArray catalogue_bytes = ReadFile(path);
    // The two lines after the header tie the file to its catalogue: the number of entries and a
    // checksum of the catalogue's bytes as they are on disk. Entries 1 and 3 have no options and
    // so get no section.
    EXPECT_EQ(ReadFile(options_path),
              "Lanvrick-Options-1\r\n3\r\n" + CatalogueChecksum(catalogue_bytes).toLatin1() +
                  "\r\n[Entry 2]\r\ncycles=max\r\nmachine=vgaonly\r\nmemsize=32\r\nmount=D /home/u/dos data\r\n"
                  "imgmount=E /home/u/cd.iso\r\n");
    const std::vector<TAppEntry> reloaded = Reloaded();
    EXPECT_EQ(reloaded, catalogue.Entries());
    // The namesake at index 0 stays without options, which shows that they went by place and not
    // by name.
    EXPECT_TRUE(reloaded[0].Options.IsEmpty());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(EntryOptionsFile, WithoutOptionsTheCatalogueIsWrittenAsBeforeAndNoOptionsFileIsLeft) {
    ASSERT_EQ(catalogue.SaveCatalogue(path), std::nullopt);
    const QByteArray without = ReadFile(path);
    EXPECT_FALSE(Exists(options_path));

    TAppEntry first = catalogue.Entries()[0];
    first.Options = SomeOptions();
    catalogue.SetEntry(0, first);
    ASSERT_EQ(catalogue.SaveCatalogue(path), std::nullopt);
    // Options leave no trace in the catalogue file: its bytes equal those of the save made before
    // there were any.
    EXPECT_EQ(ReadFile(path), without);
    EXPECT_TRUE(Exists(options_path));

    // The options taken away again: the file would no longer match, so it goes.
    first.Options = {};
    catalogue.SetEntry(0, first);
    ASSERT_EQ(catalogue.SaveCatalogue(path), std::nullopt);
    EXPECT_FALSE(Exists(options_path));
    EXPECT_TRUE(Reloaded()[0].Options.IsEmpty());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(EntryOptionsFile, OptionsThatNoLongerMatchTheCatalogueAreKeptAsideNotGivenToAnEntry) {
    TAppEntry first = catalogue.Entries()[0];
    first.Options = SomeOptions();
    catalogue.SetEntry(0, first);
    ASSERT_EQ(catalogue.SaveCatalogue(path), std::nullopt);
    const QByteArray options_bytes = ReadFile(options_path);
    const QByteArray saved = ReadFile(path);
    // Both "Keen" records read the same, so indexOf finds the first one, and cutting it leaves the
    // same bytes as cutting the second.
    const QByteArray line_of_second = "Keen\r\n/dos/A.EXE\r\n\r\n\r\n\r\n\r\n0\r\n";
    struct Case {
        const char* name;
        QByteArray catalogue;
        QByteArray options;
        const char* reason;
    };
    // "Doom" to "Dune" keeps both the size and the number of entries, so only the checksum can
    // tell the files apart.
    QByteArray edited = saved;
    edited.replace("Doom", "Dune");
    QByteArray one_less = saved;
    one_less.replace(one_less.indexOf(line_of_second), line_of_second.size(), "");
    QByteArray bad_value = options_bytes;
    bad_value.replace("cycles=max", "cycles=warp");
    const Case cases[] = {
        {"an entry renamed elsewhere", edited, options_bytes, "the database was changed elsewhere"},
        {"an entry deleted elsewhere", one_less, options_bytes, "the database was changed elsewhere"},
        {"a damaged catalogue", saved.left(saved.size() - 3), options_bytes, "the database was changed elsewhere"},
        {"a bad value", saved, bad_value,
         "line 5: The cycles must be \"auto\", \"max\" or a whole number from 1 to 1000000, not \"warp\"."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Texts() is compared as a whole list below, so a message left from the round before would
        // fail this one.
        messages.shown.clear();
        WriteFile(path, c.catalogue);
        WriteFile(options_path, c.options);
        // Asked for before Reloaded() moves the file there, since afterwards the name is taken.
        // Files kept in earlier rounds stay in the folder, so the name differs from round to
        // round.
        const QString kept = FreeNumberedName(options_path + QStringLiteral(".kept"));
        for (const TAppEntry& entry : Reloaded()) {
            EXPECT_TRUE(entry.Options.IsEmpty());
        }
        EXPECT_FALSE(Exists(options_path));
        // The file set aside holds the same bytes, even where one of its values was refused.
        EXPECT_EQ(ReadFile(kept), c.options);
        EXPECT_EQ(messages.Texts(),
                  QStringList({"The DOSBox options in " + options_path + " do not belong to the database " + path +
                               " as it is now (" + c.reason +
                               "), so they were not given to any entry.\r\nThey have been kept as:\r\n" + kept}));
    }
}

TEST_F(EntryOptionsFile, AFileWithoutOptionsFileLoadsAsBefore) {
    ASSERT_EQ(catalogue.SaveCatalogue(path), std::nullopt);
    EXPECT_EQ(Reloaded(), catalogue.Entries());
    EXPECT_TRUE(messages.shown.empty());
    // Loading must not create an options file or leave anything else beside the catalogue.
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files), QStringList({"apps.txt"}));
}

TEST_F(EntryOptionsFile, HostileContentIsRefusedWithoutAllocatingByItsNumbers) {
    // Any text will do, as ReadOptionsFile is given the checksum to expect and no catalogue is
    // involved.
    const QString checksum = QStringLiteral("c0ffee");
    struct Case {
        const char* name;
        QString text;
        // Counted from 1. It is 0 when the count or the checksum differs, where the file as a
        // whole does not belong to the catalogue.
        int line;
    };
    const QString header = QStringLiteral("Lanvrick-Options-1\r\n3\r\nc0ffee\r\n");
    const Case cases[] = {
        {"another header", "Lanvrick-2\r\n3\r\nc0ffee\r\n", 1},
        {"empty", "", 1},
        {"a huge count", "Lanvrick-Options-1\r\n2000000000\r\nc0ffee\r\n", 0},
        {"another checksum", "Lanvrick-Options-1\r\n3\r\nbeef\r\n", 0},
        {"an entry beyond the catalogue", header + "[Entry 2000000000]\r\ncycles=max\r\n", 4},
        {"entry zero", header + "[Entry 0]\r\n", 4},
        {"an entry twice", header + "[Entry 2]\r\n[Entry 2]\r\n", 5},
        {"out of order", header + "[Entry 3]\r\n[Entry 1]\r\n", 5},
        {"a value before an entry", header + "cycles=max\r\n", 4},
        {"an unknown key", header + "[Entry 1]\r\nautoexec=format c:\r\n", 5},
        {"a key twice", header + "[Entry 1]\r\ncycles=max\r\ncycles=auto\r\n", 6},
        {"an injected line", header + "[Entry 1]\r\nmachine=ega\r[autoexec]\r\n", 6},
        {"a mount without a path", header + "[Entry 1]\r\nmount=D\r\n", 5},
        {"a mount on Z", header + "[Entry 1]\r\nmount=Z /\r\n", 5},
        {"more mounts than drives", header + "[Entry 1]\r\n" + QStringLiteral("mount=D /\r\n").repeated(26), 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OptionsFileRead read = ReadOptionsFile(c.text, 3, checksum);
        EXPECT_TRUE(read.Records.empty());
        EXPECT_FALSE(read.Error.isEmpty());
        EXPECT_EQ(read.ErrorLine, c.line) << read.Error.toStdString();
    }
    // The counterpart that must pass, with a blank line and the highest entry number allowed.
    // Entry 3 in the file becomes index 2.
    const OptionsFileRead read = ReadOptionsFile(header + "\r\n[Entry 3]\r\nmemsize=8\r\n", 3, checksum);
    EXPECT_EQ(read.Error, QString());
    ASSERT_EQ(read.Records.size(), 1u);
    EXPECT_EQ(read.Records[0].EntryIndex, 2);
    EXPECT_EQ(read.Records[0].Options.MemorySize, QStringLiteral("8"));
}

TEST_F(EntryOptionsFile, OptionsThatCannotBeSetAsideAreNotReplacedBySave) {
    TAppEntry first = catalogue.Entries()[0];
    first.Options = SomeOptions();
    catalogue.SetEntry(0, first);
    ASSERT_EQ(catalogue.SaveCatalogue(path), std::nullopt);
    QByteArray foreign = ReadFile(options_path);
    // A count of 4 makes the file belong to some other catalogue while its options stay well
    // formed, so loading has to try to set it aside.
    foreign.replace("\r\n3\r\n", "\r\n4\r\n");
    WriteFile(options_path, foreign);
    {
        // Moving a file needs write permission on its folder, and root is not held back by
        // permission bits, hence the change of user as well. Both end with this block, before the
        // final check.
        test::ReadOnlyFolder read_only(folder.Path());
        test::AsUnprivilegedUser unprivileged;
        AppCatalogue loaded{test::PathsInside(folder), messages};
        loaded.LoadCatalogue(path);
        loaded.AttachEntryOptions();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(messages.shown[0].Text.contains(QStringLiteral("could not be kept aside")))
            << messages.shown[0].Text.toStdString();
        // The options file is still the only copy of those options, so a save must report an error
        // and not write over it.
        EXPECT_NE(loaded.SaveCatalogue(path), std::nullopt);
    }
    EXPECT_EQ(ReadFile(options_path), foreign);
}

TEST_F(EntryOptionsFile, WhenTheOptionsFileCannotBeWrittenNeitherFileChanges) {
    // Many long mounts make the options file far larger than the catalogue.
    EntryDOSBoxOptions large = SomeOptions();
    // A QByteArray leaves out the closing null that a loop over the bare literal would visit. The
    // 20 letters F to Y, with D and E from SomeOptions(), make 22 mounts, within the 25 the reader
    // accepts.
    for (const char drive : QByteArray("FGHIJKLMNOPQRSTUVWXY")) {
        large.Mounts.push_back({QString(QChar(drive)), MountKind::Folder, QString(200, u'd')});
    }
    TAppEntry first = catalogue.Entries()[0];
    first.Options = large;
    catalogue.SetEntry(0, first);
    ASSERT_EQ(catalogue.SaveCatalogue(path), std::nullopt);
    const QByteArray catalogue_before = ReadFile(path);
    const QByteArray options_before = ReadFile(options_path);
    // The disk full case depends on this: its limit must let the catalogue through and stop the
    // options file.
    ASSERT_LT(catalogue_before.size() * 2, options_before.size());

    struct Case {
        const char* obstacle;
        std::function<std::function<void()>()> set_up;  // returns what takes the obstacle away
        const char* reason;
    };
    const Case cases[] = {
        {"options file write-protected",
         [&] {
             QFile::setPermissions(options_path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
             return std::function<void()>(
                 [&] { QFile::setPermissions(options_path, QFile::ReadOwner | QFile::WriteOwner); });
         },
         "Permission denied"},
        {"disk full for the options file",
         [&] {
             // The limit has to outlive this lambda, until the obstacle is taken away. It is held
             // by a shared_ptr because std::function needs a callable that can be copied. The 64
             // bytes leave room for the "!" that each round adds to a name.
             auto limit = std::make_shared<test::FileSizeLimit>(static_cast<std::size_t>(catalogue_before.size()) + 64);
             return std::function<void()>([limit]() mutable { limit.reset(); });
         },
         "File too large"},
        {"a folder in the options file's place",
         [&] {
             EXPECT_TRUE(QFile::rename(options_path, options_path + QStringLiteral(".saved")));
             EXPECT_TRUE(QDir().mkdir(options_path));
             return std::function<void()>([&] {
                 // The folder has to go first, since the saved file takes back the same name.
                 QDir().rmdir(options_path);
                 QFile::rename(options_path + QStringLiteral(".saved"), options_path);
             });
         },
         "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.obstacle);
        // Gives each save a change to write, so an unchanged catalogue file means that the write
        // was held back. The name grows in memory from "Doom!" to "Doom!!!", while the files stay
        // as they were before the loop.
        TAppEntry renamed = catalogue.Entries()[2];
        renamed.Name += u'!';
        catalogue.SetEntry(2, renamed);
        const std::function<void()> take_away = c.set_up();
        const std::optional<QString> error = catalogue.SaveCatalogue(path);
        // Runs before any check, because the checks read and list the options file under its own
        // name.
        take_away();
        EXPECT_EQ(error, options_path + QStringLiteral(": ") + QString::fromUtf8(c.reason));
        EXPECT_EQ(ReadFile(path), catalogue_before);
        EXPECT_EQ(ReadFile(options_path), options_before);
        EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files), QStringList({"apps.options.txt", "apps.txt"}))
            << "no temporary is left";
        // Options are attached only when the checksum fits, so this shows that the old pair still
        // matches.
        EXPECT_EQ(Reloaded()[0].Options, large) << "the files still belong together";
    }
    // A failed save is reported through its return value alone, with no message box.
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace lanvrick
