// The settings file "Lanvrick.ini": the DOSBox options and the main window's placement and view.
#pragma once

#include <QString>

#include "core/system_paths.h"
#include "core/user_messages.h"

namespace lanvrick {

#ifdef _WIN32
inline constexpr char kDOSBoxProgramName[] = "dosbox.exe";
#else
inline constexpr char kDOSBoxProgramName[] = "dosbox";
#endif

// The DOSBox options that the Settings dialog edits, with their built-in values.
struct DOSBoxOptions {
    QString DOSBoxFolder;
    QString DriveLetter = QStringLiteral("C");
    bool FullScreen = true;
    bool KeepFullscreenAspect = true;
    bool HideConsole = false;
    bool AutoClose = true;
};

// The main window's placement and view as the settings file keeps them, with the design state.
struct WindowSettings {
    int Left = 0;
    int Top = 0;
    int Width = 544;
    int Height = 336;
    bool Maximized = false;
    int NameColumnWidth = 120;
    int PathColumnWidth = 200;
    int ParametersColumnWidth = 100;
    int UserManualColumnWidth = 200;
    int DescriptionColumnWidth = 250;
    int ViewIndex = 0;  // 0 large icons, 1 small icons, 2 list, 3 details; other values are kept
    bool ShowToolbar = true;
    bool ShowStatusBar = true;

    friend bool operator==(const WindowSettings&, const WindowSettings&) = default;
};

// The settings file "Lanvrick.ini" and the values it holds.
class LauncherSettings {
public:
    LauncherSettings(SystemPaths paths, UserMessages& messages);

    // The folder of the launcher's executable, without a trailing separator.
    QString LocateProgramFolder();
    // Finds "Lanvrick.ini" (current folder, beside the executable, per-user folder, which it
    // creates) and remembers it as the settings file.
    QString LocateSettingsFile();

    // The window keys; a window centred on the screen at its design size when the file says
    // nothing else.
    WindowSettings LoadWindowSettings(int screen_width_px, int screen_height_px) const;
    // The DOSBox options; tells the user when the DOSBox folder is not an existing folder. When
    // the file names no folder at all, the first of the program folders that holds DOSBox is
    // taken instead, without a message (the user is told only when there is none).
    void LoadLauncherSettings();
    // The DOSBox folder was found by that search rather than read from the file.
    bool DOSBoxFolderFound() const { return dosbox_folder_found_; }
    // Writes the dialog's values and takes them, whether or not the file could be written.
    void SaveLauncherSettings(const DOSBoxOptions& dialog_values);
    // Writes the window keys; errors are silent.
    void SaveWindowSettings(const WindowSettings& window) const;
    // Gives a read-only file its owner's write permission back, leaving every other bit.
    static void ClearReadOnly(const QString& path);

    const DOSBoxOptions& Options() const { return options_; }
    const QString& SettingsFilePath() const { return settings_file_path_; }
    const QString& ProgramFolder() const { return program_folder_; }

private:
    SystemPaths paths_;
    UserMessages& messages_;
    DOSBoxOptions options_;
    QString settings_file_path_;
    QString program_folder_;
    bool dosbox_folder_found_ = false;
};

}  // namespace lanvrick
