// The settings file: drive letters, booleans, DOSBox's folder, the window's placement.
#include "core/launcher_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "test_support.h"

namespace lanvrick {
namespace {

using test::ReadFile;
using test::WriteFile;

// A failed stat is recorded as a test failure and the function still returns 0, because info
// starts zeroed. The mask drops the file-type bits and keeps the permission, setuid, setgid and
// sticky bits, so a regular file can be compared with plain octal such as 0644.
mode_t ModeOf(const QString& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.toStdString().c_str(), &info), 0) << path.toStdString();
    return info.st_mode & 07777;
}

class Settings : public ::testing::Test {
protected:
    // Writes the settings file with `preferences` as its "Preferences" section and locates it.
    void WritePreferences(const QByteArray& preferences) {
        // Even with empty `preferences` this creates a file holding the section header, so a test
        // that needs no file at all must not call it.
        WriteFile(paths.CurrentFolder + QStringLiteral("/Lanvrick.ini"), "[Preferences]\r\n" + preferences);
        settings.LocateSettingsFile();
    }

    // The order of these members matters: they are initialised from top to bottom, paths is built
    // from folder, and settings is built from paths and messages.
    test::TempFolder folder;
    SystemPaths paths = test::PathsInside(folder);
    test::RecordingMessages messages;
    LauncherSettings settings{paths, messages};
};

TEST_F(Settings, OnlyASingleLetterFromAToYIsTakenAsTheDriveLetter) {
    struct Case {
        QByteArray line;
        const char* drive;
    };
    // Only the capitals A to Y pass. Z, an empty value, two letters, a digit and a missing key all
    // end as C, which is the default.
    const Case cases[] = {
        {"DriveLetter=D\r\n", "D"},  {"DriveLetter=A\r\n", "A"}, {"DriveLetter=Y\r\n", "Y"},
        {"DriveLetter=Z\r\n", "C"},  {"DriveLetter=c\r\n", "C"}, {"DriveLetter=\r\n", "C"},
        {"DriveLetter=CC\r\n", "C"}, {"DriveLetter=1\r\n", "C"}, {"", "C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        // A new object for each row starts from the defaults, so a letter accepted in one row
        // cannot pass for the result of the next.
        LauncherSettings loaded{paths, messages};
        // The file has to be written before `loaded` looks for it, since locating picks among the
        // files that exist at that moment.
        WritePreferences(c.line);
        loaded.LocateSettingsFile();
        loaded.LoadLauncherSettings();
        EXPECT_EQ(loaded.Options().DriveLetter, QString::fromUtf8(c.drive));
    }
}

TEST_F(Settings, BooleansAreIntegersAndAnythingElseGivesTheDefault) {
    WritePreferences(
        "FullScreen=0\r\nKeepFullscreenAspect=yes\r\nHideConsole=-2\r\nAutoClose=\r\nDOSBoxFolder= /opt/dosbox \r\n");
    settings.LoadLauncherSettings();
    EXPECT_FALSE(settings.Options().FullScreen);
    EXPECT_TRUE(settings.Options().KeepFullscreenAspect) << "not an integer: the default";
    EXPECT_TRUE(settings.Options().HideConsole) << "any integer but 0 is true";
    EXPECT_TRUE(settings.Options().AutoClose) << "empty: the default";
    // The blanks around the value are dropped on loading, whereas a save writes the folder exactly
    // as typed.
    EXPECT_EQ(settings.Options().DOSBoxFolder, QStringLiteral("/opt/dosbox"));
}

TEST_F(Settings, AMissingDOSBoxFolderIsReportedAtEveryStart) {
    struct Case {
        QByteArray preferences;
        bool reported;
    };
    // The first row names no folder, the second names one that does not exist, and the third names
    // an existing one, which is enough to keep the message away even though nothing was put there
    // to run.
    const Case cases[] = {
        {"", true},
        {"DOSBoxFolder=" + folder.File(QStringLiteral("nowhere")).toUtf8() + "\r\n", true},
        {"DOSBoxFolder=" + paths.CurrentFolder.toUtf8() + "\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preferences.toStdString());
        // All rows share one recorder, so it is emptied first and the count below covers this
        // row's load alone.
        messages.shown.clear();
        LauncherSettings loaded{paths, messages};
        WritePreferences(c.preferences);
        loaded.LocateSettingsFile();
        loaded.LoadLauncherSettings();
        // This has to be an ASSERT: with no message recorded, reading shown[0] below would go past
        // the end of an empty vector.
        ASSERT_EQ(messages.shown.size(), c.reported ? 1u : 0u);
        if (c.reported) {
            EXPECT_EQ(messages.shown[0].Caption, QStringLiteral("Information"));
            EXPECT_EQ(messages.shown[0].Text,
                      QStringLiteral("The DOSBox folder has not been specified or doesn't exist. Please set it on the "
                                     "panel accessible through the toolbar menu \"Edit\" -- \"Settings\"."));
        }
    }
}

TEST_F(Settings, WithNoFolderNamedDOSBoxIsLookedForInTheProgramFolders) {
    const QString without = folder.File(QStringLiteral("bin"));
    const QString not_executable = folder.File(QStringLiteral("share"));
    const QString games = folder.File(QStringLiteral("games"));
    for (const QString& made : {without, not_executable, games}) {
        QDir().mkpath(made);
    }
    WriteFile(not_executable + QStringLiteral("/dosbox"), "");
    WriteFile(games + QStringLiteral("/dosbox"), "#!/bin/sh\n");
    // Of the two files named dosbox, only the one in games is given the owner's execute bit. The
    // search has to tell them apart by that bit, because both have the right name.
    QFile::setPermissions(games + QStringLiteral("/dosbox"), QFile::ReadOwner | QFile::ExeOwner);
    struct Case {
        const char* name;
        QByteArray preferences;
        QStringList program_folders;
        QString folder;
        bool found;
        bool told;
    };
    // In the first row the search passes a missing folder, an empty one and one whose dosbox is
    // not executable, then takes games. In the last row the named folder exists, so it is kept and
    // games is not searched. DOSBoxFolderFound() is true only for a folder the search supplied, so
    // it is false there.
    const Case cases[] = {
        {"found",
         "",
         {folder.File(QStringLiteral("gone")), without, not_executable, games, without},
         games,
         true,
         false},
        {"none there", "", {without, not_executable}, QString(), false, true},
        {"a folder named, even a wrong one",
         "DOSBoxFolder=" + without.toUtf8() + "\r\n",
         {games},
         without,
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        // The row's program folders go into a copy, which leaves the fixture's own paths unchanged
        // for WritePreferences and the later rows.
        SystemPaths searched = paths;
        searched.ProgramFolders = c.program_folders;
        LauncherSettings loaded{searched, messages};
        WritePreferences(c.preferences);
        loaded.LocateSettingsFile();
        loaded.LoadLauncherSettings();
        EXPECT_EQ(loaded.Options().DOSBoxFolder, c.folder);
        EXPECT_EQ(loaded.DOSBoxFolderFound(), c.found);
        EXPECT_EQ(messages.shown.size(), c.told ? 1u : 0u);
    }
}

TEST_F(Settings, WithoutAFileTheWindowIsCentredAtItsDesignSize) {
    struct Case {
        int screen_width_px;
        int screen_height_px;
        QByteArray preferences;
        int left;
        int top;
    };
    // Without Left and Top the position is half of what the screen leaves over. At the design size
    // of 544 by 336 that is (1920 - 544) / 2 = 688 and (1080 - 336) / 2 = 372. A width of 545
    // leaves 1375, halved to 687. On the 500 by 300 screen, (500 - 545) / 2 gives -22. A stored
    // negative Left is kept as it is.
    const Case cases[] = {
        {1920, 1080, "", 688, 372},
        {1920, 1080, "Width=545\r\nHeight=337\r\n", 687, 371},
        {500, 300, "Width=545\r\n", -22, -18},  // truncated toward zero
        {1920, 1080, "Left=-5\r\nTop=7\r\n", -5, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preferences.toStdString());
        // The row without preferences must come first, while no settings file exists yet; after
        // any other row the file written there would be found instead.
        if (c.preferences.isEmpty()) {
            settings.LocateSettingsFile();
        } else {
            WritePreferences(c.preferences);
        }
        const WindowSettings window = settings.LoadWindowSettings(c.screen_width_px, c.screen_height_px);
        EXPECT_EQ(window.Left, c.left);
        EXPECT_EQ(window.Top, c.top);
    }
    // The file left by the last row holds only Left and Top, so the column widths and the toolbar
    // flag checked here are defaults.
    const WindowSettings design = settings.LoadWindowSettings(1920, 1080);
    EXPECT_EQ(design.NameColumnWidth, 120);
    EXPECT_EQ(design.DescriptionColumnWidth, 250);
    EXPECT_TRUE(design.ShowToolbar);
}

TEST_F(Settings, WindowKeysAreWrittenInOrderAndAnUnknownViewSurvives) {
    // 7 is no view the program knows, yet it has to come back from the load and go out again in
    // the save unchanged.
    WritePreferences("IconsView=7\r\nShowToolbar=0\r\n");
    WindowSettings window = settings.LoadWindowSettings(1024, 768);
    EXPECT_EQ(window.ViewIndex, 7);
    EXPECT_FALSE(window.ShowToolbar);
    window.Maximized = true;
    window.PathColumnWidth = 321;
    settings.SaveWindowSettings(window);
    // Keys already in the file keep their place and the missing ones are added after them in a
    // fixed order. Left and Top are the centred values, (1024 - 544) / 2 = 240 and (768 - 336) / 2
    // = 216, and the changed path column is key 01.
    EXPECT_EQ(ReadFile(settings.SettingsFilePath()),
              QByteArray("[Preferences]\r\nIconsView=7\r\nShowToolbar=0\r\nLeft=240\r\nTop=216\r\nWidth=544\r\n"
                         "Height=336\r\nMaximized=1\r\n00=120\r\n01=321\r\n02=100\r\n03=200\r\n04=250\r\n"
                         "ShowStatusBar=1\r\n"));
    EXPECT_EQ(settings.LoadWindowSettings(1024, 768), window);
}

TEST_F(Settings, TheDialogsValuesAreTakenEvenWhenTheyCannotBeWritten) {
    settings.LocateSettingsFile();
    // KeepFullscreenAspect and AutoClose are left at their defaults, which is why both appear as 1
    // in the file below.
    DOSBoxOptions dialog;
    dialog.DOSBoxFolder = QStringLiteral(" /typed/as is ");
    dialog.DriveLetter = QStringLiteral("DE");
    dialog.FullScreen = false;
    dialog.HideConsole = true;
    settings.SaveLauncherSettings(dialog);
    EXPECT_EQ(ReadFile(settings.SettingsFilePath()),
              QByteArray("[Preferences]\r\nDOSBoxFolder= /typed/as is \r\nDriveLetter=DE\r\nFullScreen=0\r\n"
                         "KeepFullscreenAspect=1\r\nHideConsole=1\r\nAutoClose=1\r\n"));
    // The file gets DE as typed, while the options in use keep just its first letter.
    EXPECT_EQ(settings.Options().DriveLetter, QStringLiteral("D"));

    dialog.DriveLetter = QStringLiteral("F");
    {
        // The folder is closed before privileges are dropped, and the guards are undone in reverse
        // order at the end of the block. Dropping them is needed because root may write into a
        // folder whatever its mode.
        test::ReadOnlyFolder read_only(QFileInfo(settings.SettingsFilePath()).absolutePath());
        test::AsUnprivilegedUser unprivileged;
        settings.SaveLauncherSettings(dialog);
    }
    EXPECT_EQ(settings.Options().DriveLetter, QStringLiteral("F"));
    EXPECT_TRUE(ReadFile(settings.SettingsFilePath()).contains("DriveLetter=DE\r\n"))
        << "the failed write left the file";
    EXPECT_TRUE(messages.shown.empty()) << "settings writes are silent";
}

TEST_F(Settings, AReadOnlySettingsFileLosesOnlyItsReadOnlyAttributeAtTheFirstSave) {
    struct Case {
        mode_t before;
        mode_t after;
    };
    // Only the owner's write bit is added: 0444 | 0200 = 0644 and 0440 | 0200 = 0640. Group and
    // others gain nothing, and a file its owner can already write keeps its mode.
    const Case cases[] = {{0444, 0644}, {0400, 0600}, {0440, 0640}, {0640, 0640}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::oct << c.before);
        WritePreferences("; kept\r\nWidth=600\r\n");
        const QString path = settings.SettingsFilePath();
        // The mode is set after the file is written, and the save then restores the owner's write
        // bit, so the next row can write the same file again.
        ASSERT_EQ(::chmod(path.toStdString().c_str(), c.before), 0);
        WindowSettings window = settings.LoadWindowSettings(800, 600);
        window.ViewIndex = 3;
        settings.SaveWindowSettings(window);
        EXPECT_EQ(ModeOf(path), c.after);
        const QByteArray saved = ReadFile(path);
        // The comment line and the existing key must stay at the top, with the new keys following
        // them.
        EXPECT_TRUE(saved.startsWith("[Preferences]\r\n; kept\r\nWidth=600\r\n")) << saved.toStdString();
        EXPECT_TRUE(saved.contains("IconsView=3\r\n"));
    }
    // Clearing the attribute of a file that is not there must do nothing, and above all must not
    // create it.
    LauncherSettings::ClearReadOnly(folder.File(QStringLiteral("missing.ini")));
    EXPECT_FALSE(test::Exists(folder.File(QStringLiteral("missing.ini"))));
}

TEST_F(Settings, TheCurrentFolderWinsOverTheProgramsFileWhichWinsOverThePerUserFolder) {
    struct Case {
        const char* name;
        bool in_current_folder;
        bool beside_program;
        bool per_user_file;
        QString expected;
    };
    const QString current = paths.CurrentFolder + QStringLiteral("/Lanvrick.ini");
    // This name is spelt with a small l, unlike the other two, and the two spellings are different
    // files where the file system is case-sensitive.
    const QString beside = folder.File(QStringLiteral("program/lanvrick.ini"));
    const QString per_user_folder = paths.ConfigHome + QStringLiteral("/Quendar/Lanvrick");
    const QString per_user = per_user_folder + QStringLiteral("/Lanvrick.ini");
    const Case cases[] = {
        {"all three", true, true, true, current},
        {"beside the program and per-user", false, true, true, beside},
        {"per-user only", false, false, true, per_user},
        {"none: the per-user folders are made, the file is not", false, false, false, per_user},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts with none of the three files. Removing the whole configuration folder
        // also makes the last row prove that locating creates the per-user folders.
        QFile::remove(current);
        QFile::remove(beside);
        QDir(paths.ConfigHome).removeRecursively();
        if (c.in_current_folder) {
            WriteFile(current, "");
        }
        if (c.beside_program) {
            WriteFile(beside, "");
        }
        if (c.per_user_file) {
            QDir().mkpath(per_user_folder);
            WriteFile(per_user, "");
        }
        LauncherSettings located{paths, messages};
        EXPECT_EQ(located.LocateSettingsFile(), c.expected);
        // Locating may create folders but not the file: the per-user file exists afterwards only
        // if the row wrote it.
        EXPECT_EQ(test::Exists(per_user), c.per_user_file);
        EXPECT_EQ(located.LocateProgramFolder(), folder.File(QStringLiteral("program")));
    }
    EXPECT_TRUE(QDir(per_user_folder).exists());
}

}  // namespace
}  // namespace lanvrick
