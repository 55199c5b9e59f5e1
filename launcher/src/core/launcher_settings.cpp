// The settings file read and written through its key tables; the search for DOSBox's folder.
#include "core/launcher_settings.h"

#include <QFileInfo>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "core/profile_file.h"
#include "core/settings_table.h"
#include "core/uCmnFunc.h"
#include "core/uResStrs.h"

namespace lanvrick {
namespace {

// Loads and saves one section of the settings file through tables that pair each key with a struct
// member, so that reading and writing share the same names. LocateSettingsFile has to run before a
// load or save, because these use the path it stores. The window values are returned to the
// caller, while the DOSBox options stay in the object, where loading also checks the drive and may
// search for the folder. Both saves first make the file writable, then reread it and set their own
// keys in what it holds at that moment.
const QString kSettingsFileName = QStringLiteral("Lanvrick.ini");
const QString kSection = QStringLiteral("Preferences");

// In the order the window keys are written.
constexpr SettingKey<WindowSettings> kWindowKeys[] = {
    {"Left", &WindowSettings::Left},
    {"Top", &WindowSettings::Top},
    {"Width", &WindowSettings::Width},
    {"Height", &WindowSettings::Height},
    {"Maximized", &WindowSettings::Maximized},
    {"00", &WindowSettings::NameColumnWidth},
    {"01", &WindowSettings::PathColumnWidth},
    {"02", &WindowSettings::ParametersColumnWidth},
    {"03", &WindowSettings::UserManualColumnWidth},
    {"04", &WindowSettings::DescriptionColumnWidth},
    {"IconsView", &WindowSettings::ViewIndex},
    {"ShowToolbar", &WindowSettings::ShowToolbar},
    {"ShowStatusBar", &WindowSettings::ShowStatusBar},
};

// Read ahead of the full table, because the centred position depends on the size. The names must
// stay equal to those of the same members in kWindowKeys.
constexpr SettingKey<WindowSettings> kWindowSizeKeys[] = {
    {"Width", &WindowSettings::Width},
    {"Height", &WindowSettings::Height},
};

constexpr SettingKey<DOSBoxOptions> kDOSBoxKeys[] = {
    {"DOSBoxFolder", &DOSBoxOptions::DOSBoxFolder}, {"DriveLetter", &DOSBoxOptions::DriveLetter},
    {"FullScreen", &DOSBoxOptions::FullScreen},     {"KeepFullscreenAspect", &DOSBoxOptions::KeepFullscreenAspect},
    {"HideConsole", &DOSBoxOptions::HideConsole},   {"AutoClose", &DOSBoxOptions::AutoClose},
};

// Half the room the window leaves on the screen, truncated toward zero.
int CentredEdge(int screen_px, int window_px) {
    // Subtracted in 64 bits because the window's size can come from the file, and a large negative
    // one would overflow an int; half the difference fits an int again. A screen of 1920 and a
    // window of 544 give 688, and a window wider than the screen gives a negative edge.
    return static_cast<int>((std::int64_t{screen_px} - window_px) / 2);
}

// Drive Z is DOSBox's own, so only A to Y can hold the application's folder.
bool IsMountableDrive(const QString& letter) {
    // The size is tested first, so an empty text is refused before its first character is read. A
    // lower-case letter is refused as well.
    return letter.size() == 1 && letter[0] >= u'A' && letter[0] <= u'Y';
}

// Reads the file as it is now, applies `write` and puts the result in place; nothing is written
// when the file exists but cannot be read, since the save would drop what it holds.
template <typename Write>
void UpdateSettingsFile(const QString& path, Write write) {
    ProfileLoadResult loaded = LoadProfileFile(path);
    if (!loaded.Ok) {
        return;
    }
    write(loaded.Profile);
    SaveProfileFile(path, loaded.Profile);
}

// The first folder that holds DOSBox's program as an executable file, or an empty text.
QString FindDOSBoxFolder(const QStringList& folders) {
    for (const QString& folder : folders) {
        const QFileInfo program(IncludeTrailingPathDelimiter(folder) + QString::fromUtf8(kDOSBoxProgramName));
        if (program.isFile() && program.isExecutable()) {
            // An absolute path, even when the folder in the list was a relative one.
            return program.absolutePath();
        }
    }
    return QString();
}

}  // namespace

LauncherSettings::LauncherSettings(SystemPaths paths, UserMessages& messages)
    : paths_(std::move(paths)), messages_(messages) {}

QString LauncherSettings::LocateProgramFolder() {
    program_folder_ = ExtractFileDir(paths_.ProgramFile);
    return program_folder_;
}

QString LauncherSettings::LocateSettingsFile() {
    settings_file_path_ =
        LocateLauncherFile(paths_, kSettingsFileName, ChangeFileExt(paths_.ProgramFile, QStringLiteral(".ini")));
    return settings_file_path_;
}

WindowSettings LauncherSettings::LoadWindowSettings(int screen_width_px, int screen_height_px) const {
    const ProfileFile profile = LoadProfileFile(settings_file_path_).Profile;
    WindowSettings window;
    // The order matters: the stored size replaces the design size, the edges are centred from that
    // size, and the full read then lets a stored Left or Top win. Centring after the full read
    // would overwrite the stored position.
    ReadSettings<WindowSettings>(profile, kSection, kWindowSizeKeys, window);
    window.Left = CentredEdge(screen_width_px, window.Width);
    window.Top = CentredEdge(screen_height_px, window.Height);
    ReadSettings<WindowSettings>(profile, kSection, kWindowKeys, window);
    return window;
}

void LauncherSettings::LoadLauncherSettings() {
    const ProfileFile profile = LoadProfileFile(settings_file_path_).Profile;
    ReadSettings<DOSBoxOptions>(profile, kSection, kDOSBoxKeys, options_);
    if (!IsMountableDrive(options_.DriveLetter)) {
        options_.DriveLetter = DOSBoxOptions().DriveLetter;
    }
    // Only an empty folder starts the search. A folder that the file names but that does not exist
    // is kept and reported below; a search without a result leaves the text empty, which fails the
    // same test.
    if (options_.DOSBoxFolder.isEmpty()) {
        options_.DOSBoxFolder = FindDOSBoxFolder(paths_.ProgramFolders);
        dosbox_folder_found_ = !options_.DOSBoxFolder.isEmpty();
    }
    if (!QFileInfo(options_.DOSBoxFolder).isDir()) {
        ShowInformation(messages_, QString::fromUtf8(ResStrs::DOSBoxFolderMissing));
    }
}

void LauncherSettings::SaveLauncherSettings(const DOSBoxOptions& dialog_values) {
    ClearReadOnly(settings_file_path_);
    UpdateSettingsFile(settings_file_path_, [&](ProfileFile& profile) {
        WriteSettings<DOSBoxOptions>(profile, kSection, kDOSBoxKeys, dialog_values);
    });
    options_ = dialog_values;
    // In memory an empty letter becomes the built-in one and a longer text keeps its first
    // character.
    options_.DriveLetter =
        dialog_values.DriveLetter.isEmpty() ? DOSBoxOptions().DriveLetter : dialog_values.DriveLetter.left(1);
}

void LauncherSettings::SaveWindowSettings(const WindowSettings& window) const {
    ClearReadOnly(settings_file_path_);
    UpdateSettingsFile(settings_file_path_, [&](ProfileFile& profile) {
        WriteSettings<WindowSettings>(profile, kSection, kWindowKeys, window);
    });
}

// Uses the overloads that take an error code, so a missing file or a refused change ends quietly
// and the caller goes on to its write. Only a regular file without its owner's write bit is
// touched: mode 0444 becomes 0644.
void LauncherSettings::ClearReadOnly(const QString& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path file = path.toStdString();
    const fs::file_status status = fs::status(file, error);
    if (error || !fs::is_regular_file(status) || (status.permissions() & fs::perms::owner_write) != fs::perms::none) {
        return;
    }
    // Without the "add" option the call would replace the whole mode and leave nothing but the
    // owner's write bit.
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add, error);
}

}  // namespace lanvrick
