// What the main window does with the catalogue and settings at start and end, kept apart from it.
#pragma once

#include <QLockFile>
#include <QSize>
#include <memory>
#include <optional>

#include "core/app_catalogue.h"
#include "core/launcher_settings.h"
#include "core/system_paths.h"
#include "core/user_messages.h"

namespace lanvrick {

// What the main window does with the catalogue and the settings when it is created and when it
// is destroyed, kept apart from the window so that it runs without one.
class LauncherSession {
public:
    LauncherSession(const SystemPaths& paths, UserMessages& messages);

    // Locates the files, reads the settings, then checks, upgrades and loads the catalogue. When
    // the catalogue is rejected it runs the shutdown, ends the program and returns false; so do
    // all three starts, before anything is read, when there is no home folder for the per-user
    // files. The catalogue is locked for the session ("apps.txt.lock"); when another window
    // holds it, the user opens it read-only or quits (the program ends, nothing is written,
    // false).
    bool StartUp(int screen_width_px, int screen_height_px);
    // The same start for the command line, which has no window: the window keys are neither read
    // nor, when the catalogue is rejected, written.
    bool StartUpWithoutWindow();
    // Only what listing the catalogue needs: no settings are read, and an old catalogue is
    // converted in memory, not in its file.
    bool StartUpForListing();
    // Saves the catalogue when it was changed, telling the user when that fails, then the window
    // keys. Read-only, the catalogue is never saved.
    void ShutDown();
    // Opened read-only because another window has the catalogue: nothing of it is saved.
    bool ReadOnly() const { return read_only_; }

    AppCatalogue& Catalogue() { return catalogue_; }
    LauncherSettings& Settings() { return settings_; }
    WindowSettings& Window() { return window_; }

private:
    bool Start(std::optional<QSize> screen_size_px);
    // False, told and the program ended, when the per-user folder cannot be known.
    bool PerUserFolderKnown();
    // Takes the lock beside the catalogue, or asks what to do when another window has it; false
    // to quit.
    bool LockCatalogue(const QString& catalogue_path);

    UserMessages& messages_;
    AppCatalogue catalogue_;
    LauncherSettings settings_;
    WindowSettings window_;
    bool config_home_known_ = false;
    std::unique_ptr<QLockFile> lock_;
    bool read_only_ = false;
};

}  // namespace lanvrick
