#include "core/launcher_session.h"

#include "core/atomic_file.h"
#include "core/options_file.h"
#include "core/run_configuration.h"

#include "core/uCmnFunc.h"
#include "core/uResStrs.h"

namespace lanvrick {

LauncherSession::LauncherSession(const SystemPaths& paths, UserMessages& messages)
    : messages_(messages), catalogue_(paths, messages), settings_(paths, messages) {}

bool LauncherSession::StartUp(int screen_width_px, int screen_height_px) {
    return Start(QSize(screen_width_px, screen_height_px));
}

bool LauncherSession::StartUpWithoutWindow() {
    return Start(std::nullopt);
}

bool LauncherSession::StartUpForListing() {
    const QString catalogue_path = catalogue_.LocateCatalogueFile();
    if (FileExists(catalogue_path) && !catalogue_.LoadCatalogueWithoutUpgrade(catalogue_path)) {
        messages_.EndProgram();
        return false;
    }
    return true;
}

bool LauncherSession::Start(std::optional<QSize> screen_size_px) {
    settings_.LocateProgramFolder();
    settings_.LocateSettingsFile();
    const QString catalogue_path = catalogue_.LocateCatalogueFile();
    if (screen_size_px) {
        window_ = settings_.LoadWindowSettings(screen_size_px->width(), screen_size_px->height());
    }
    settings_.LoadLauncherSettings();
    RemoveStaleTemporaries(settings_.SettingsFilePath());
    RemoveStaleTemporaries(catalogue_path);
    RemoveStaleTemporaries(OptionsFilePath(catalogue_path));
    RemoveStaleTemporaries(catalogue_.CatalogueFolder() + QString::fromUtf8(kDOSBoxConfigFileName));
    if (!FileExists(catalogue_path)) {
        return true;
    }
    if (!catalogue_.CheckAndUpgradeCatalogue(catalogue_path)) {
        if (screen_size_px) {
            ShutDown();
        }
        messages_.EndProgram();
        return false;
    }
    catalogue_.LoadCatalogue(catalogue_path);
    catalogue_.AttachEntryOptions();
    return true;
}

void LauncherSession::ShutDown() {
    if (catalogue_.CatalogueModified()) {
        // A session's changes lost without a word would be lost data.
        if (const std::optional<QString> error = catalogue_.SaveCatalogue(catalogue_.CatalogueFilePath())) {
            ShowError(messages_, FormatResStr(ResStrs::ErrorWritingDatabase, {*error}));
        }
    }
    settings_.SaveWindowSettings(window_);
}

}  // namespace lanvrick
