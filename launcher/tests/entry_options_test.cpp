// The checks of an entry's DOSBox options, its extra mounts and their place in the run.
#include <gtest/gtest.h>

#include <QDir>

#include "core/entry_options.h"
#include "core/launch_block.h"
#include "core/run_configuration.h"
#include "test_support.h"

namespace lanvrick {
namespace {

using test::ReadFile;
using test::WriteFile;

// Tests the steps between an entry's DOSBox options and its run, without opening a window. Single
// values are checked first, each check giving back an error text or nothing. BuildLaunchBlock then
// turns the program and its mounts into lines for [autoexec], or into one error and no lines.
// MissingMountPath compares the mounts with the disk, and WriteRunConfiguration puts the block and
// the values into a copy of the source configuration.
TEST(EntryOptions, EachValueIsCheckedAndNothingButItsOwnWordsPasses) {
    struct Case {
        // The four checks share this signature, so one table can drive them all.
        std::optional<QString> (*check)(const QString&);
        const char* value;
        bool right;
    };
    // Empty passes for cycles, machine and memory size, where it means not set, but a mount must
    // have a drive. The limits are tried on both sides: 1000000 cycles pass and 1000001 do not, 63
    // passes as memory size and 64 does not, Y passes as a drive and Z does not. Words and letters
    // are case-sensitive. A value with a line break is refused because it could add lines of its
    // own to the configuration.
    const Case cases[] = {
        {CheckCycles, "", true},
        {CheckCycles, "auto", true},
        {CheckCycles, "max", true},
        {CheckCycles, "3000", true},
        {CheckCycles, "1000000", true},
        {CheckCycles, "0", false},
        {CheckCycles, "1000001", false},
        {CheckCycles, "-5", false},
        {CheckCycles, "+5", false},
        {CheckCycles, " 300", false},
        {CheckCycles, "MAX", false},
        {CheckCycles, "fixed 3000", false},
        {CheckCycles, "max\r\n[autoexec]", false},
        {CheckMachine, "", true},
        {CheckMachine, "svga_s3", true},
        {CheckMachine, "hercules", true},
        {CheckMachine, "VGA", false},
        {CheckMachine, "vgaonly\nx", false},
        {CheckMemorySize, "", true},
        {CheckMemorySize, "16", true},
        {CheckMemorySize, "63", true},
        {CheckMemorySize, "64", false},
        {CheckMemorySize, "0", false},
        {CheckMemorySize, "16MB", false},
        {CheckMountDrive, "D", true},
        {CheckMountDrive, "A", true},
        {CheckMountDrive, "Y", true},
        {CheckMountDrive, "Z", false},
        {CheckMountDrive, "d", false},
        {CheckMountDrive, "DE", false},
        {CheckMountDrive, "", false},
        {CheckMountDrive, "1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const std::optional<QString> error = c.check(QString::fromUtf8(c.value));
        // The error text is printed when a value expected to pass is refused.
        EXPECT_EQ(!error.has_value(), c.right) << error.value_or(QString()).toStdString();
    }
    EXPECT_EQ(
        CheckCycles(QStringLiteral("fast")),
        QStringLiteral("The cycles must be \"auto\", \"max\" or a whole number from 1 to 1000000, not \"fast\"."));
}

// Leaves cycles, machine and memory size empty, so that only the mounts can cause an error.
EntryDOSBoxOptions WithMounts(std::vector<ExtraMount> mounts) {
    EntryDOSBoxOptions options;
    options.Mounts = std::move(mounts);
    return options;
}

TEST(EntryOptions, TheExtraMountsComeAfterTheProgramsOwnWithTheirPathsQuoted) {
    DOSBoxOptions settings;
    settings.DriveLetter = QStringLiteral("C");
    const LaunchBlock block = BuildLaunchBlock(
        QStringLiteral("/dos/game/GAME.EXE"), QStringLiteral("-x"), settings,
        WithMounts({{"D", MountKind::Folder, "/home/u/100% data"}, {"E", MountKind::CdImage, "/home/u/cd one.iso"}}));
    ASSERT_EQ(block.Error, QString());
    // The program's folder is mounted first, then the extra mounts in their given order, and only
    // then comes the switch to C:. A percent sign is doubled, "100% data" becoming "100%% data",
    // because a batch line would otherwise read it as the start of a variable. A CD image takes
    // imgmount with -t iso instead of mount.
    EXPECT_EQ(block.Lines, QStringList({"", "# Begin Lanvrick code", "mount C \"/dos/game\"",
                                        "mount D \"/home/u/100%% data\"", "imgmount E \"/home/u/cd one.iso\" -t iso",
                                        "C:", "GAME.EXE -x", "exit", "# End Lanvrick code"}));
}

TEST(EntryOptions, AMountDOSBoxCannotTakeRefusesTheRunWithItsReason) {
    DOSBoxOptions settings;
    // The program itself takes D here, so the first case collides with it without needing a second
    // mount.
    settings.DriveLetter = QStringLiteral("D");
    // This path has 241 bytes. With the 9 bytes of `mount E "` before it and the closing quote
    // after it the line comes to 251, above the limit of 238.
    const QString long_folder = QStringLiteral("/") + QString(240, u'a');
    struct Case {
        const char* name;
        EntryDOSBoxOptions options;
        QString error;
    };
    EntryDOSBoxOptions bad_cycles;
    // Left unchecked, the text after the break would become a line of its own in the written file.
    bad_cycles.Cycles = QStringLiteral("max\r\nmount Q /");
    // A drive may be used once, whatever the kind of mount, so a folder and an image on E clash. A
    // double quote is refused since it would end the quoted path early and let the rest, here -t
    // floppy, be read as options. Path errors repeat the path on a line of its own.
    const Case cases[] = {
        {"the program's own drive", WithMounts({{"D", MountKind::Folder, "/data"}}),
         "The drive D: of an extra mount is already taken by the application's own drive or another mount."},
        {"a drive twice", WithMounts({{"E", MountKind::Folder, "/a"}, {"E", MountKind::CdImage, "/b.iso"}}),
         "The drive E: of an extra mount is already taken by the application's own drive or another mount."},
        {"DOSBox's own drive", WithMounts({{"Z", MountKind::Folder, "/a"}}),
         "The drive of an extra mount must be one letter from A to Y (Z is DOSBox's own), not \"Z\"."},
        {"a quote", WithMounts({{"E", MountKind::Folder, "/a\" -t floppy"}}),
         "Cannot mount drive E: in DOSBox: its path contains a double quote or a line break.\r\n/a\" -t floppy"},
        {"a line break", WithMounts({{"E", MountKind::CdImage, "/a\nmount F /"}}),
         "Cannot mount drive E: in DOSBox: its path contains a double quote or a line break.\r\n/a\nmount F /"},
        {"too long", WithMounts({{"E", MountKind::Folder, long_folder}}),
         "Cannot mount drive E: in DOSBox: its path is too long (the mount line may have at most 238 bytes).\r\n" +
             long_folder},
        {"a bad value", bad_cycles,
         "The cycles must be \"auto\", \"max\" or a whole number from 1 to 1000000, not \"max\r\nmount Q /\"."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LaunchBlock block = BuildLaunchBlock(QStringLiteral("/dos/A.EXE"), QString(), settings, c.options);
        // An error never comes with a partly built block.
        EXPECT_TRUE(block.Lines.isEmpty());
        EXPECT_EQ(block.Error, c.error);
    }
}

TEST(EntryOptions, AMissingFolderOrImageIsNamed) {
    test::TempFolder folder;
    WriteFile(folder.File(QStringLiteral("cd.iso")), "CD001");
    const QString iso = folder.File(QStringLiteral("cd.iso"));
    // The kind decides what must exist: a directory for Folder, a file for CdImage. The next two
    // checks swap them, so each path exists but is of the wrong sort and is reported as missing.
    EXPECT_EQ(MissingMountPath(WithMounts({{"D", MountKind::Folder, folder.Path()}, {"E", MountKind::CdImage, iso}})),
              std::nullopt);
    EXPECT_EQ(MissingMountPath(WithMounts({{"D", MountKind::Folder, iso}})),
              "The folder of drive D: doesn't exist:\r\n" + iso);
    EXPECT_EQ(MissingMountPath(WithMounts({{"E", MountKind::CdImage, folder.Path()}})),
              "The CD image of drive E: doesn't exist:\r\n" + folder.Path());
}

TEST(EntryOptions, TheRunConfigurationTakesTheEntrysValuesInTheirSections) {
    test::TempFolder folder;
    const QString source = folder.File(QStringLiteral("source.conf"));
    const QString target = folder.File(QStringLiteral("dosbox.conf"));
    // The source ends its lines with a bare line feed, while the expected file has a carriage
    // return and line feed throughout.
    WriteFile(source, "[dosbox]\nmachine=svga_s3\nmemsize=16\n\n[cpu]\ncore=auto\ncycles=auto\n\n[autoexec]\n");
    DOSBoxOptions settings;
    // With this off, the expected file has no [render] section.
    settings.KeepFullscreenAspect = false;
    EntryDOSBoxOptions options;
    options.Cycles = QStringLiteral("12000");
    options.Machine = QStringLiteral("ega");
    const QStringList block = {"", "# Begin Lanvrick code", "A.EXE", "# End Lanvrick code"};
    // No value returned means the file was written. Machine and cycles are replaced where they
    // stand and core=auto next to them is kept. The block goes into the existing [autoexec], and
    // [sdl], which the source lacks, is added at the end.
    ASSERT_EQ(WriteRunConfiguration(source, target, block, settings, std::nullopt, options), std::nullopt);
    // The memory size is not set, so the file's own value stays.
    EXPECT_EQ(ReadFile(target), QByteArray("[dosbox]\r\nmachine=ega\r\nmemsize=16\r\n\r\n[cpu]\r\ncore=auto\r\n"
                                           "cycles=12000\r\n\r\n[autoexec]\r\n\r\n# Begin Lanvrick code\r\nA.EXE\r\n"
                                           "# End Lanvrick code\r\n[sdl]\r\nfullscreen=true\r\n"));
    options.MemorySize = QStringLiteral("32");
    // Now the source has neither [cpu] nor [dosbox], so both sections have to be created to hold
    // the values. Cycles and machine are still set from the first round.
    WriteFile(source, "[autoexec]\n");
    ASSERT_EQ(WriteRunConfiguration(source, target, block, settings, std::nullopt, options), std::nullopt);
    const QByteArray written = ReadFile(target);
    for (const char* line : {"[cpu]\r\ncycles=12000\r\n", "[dosbox]\r\nmachine=ega\r\nmemsize=32\r\n"}) {
        EXPECT_TRUE(written.contains(line)) << line << " in\n" << written.toStdString();
    }
}

}  // namespace
}  // namespace lanvrick
