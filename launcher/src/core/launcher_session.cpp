// Finding, locking and loading the catalogue and the settings at start, saving them at the end.
#include "core/launcher_session.h"

#include <unistd.h>

#include "core/atomic_file.h"
#include "core/options_file.h"
#include "core/run_configuration.h"

#include "core/uCmnFunc.h"
#include "core/uResStrs.h"

namespace lanvrick {

LauncherSession::LauncherSession(const SystemPaths& paths, UserMessages& messages)
    : messages_(messages),
      catalogue_(paths, messages),
      settings_(paths, messages),
      config_home_known_(!paths.ConfigHome.isEmpty()) {}

bool LauncherSession::PerUserFolderKnown() {
    if (!config_home_known_) {
        ShowError(messages_, FormatResStr(ResStrs::NoHomeFolder, {static_cast<int>(getuid())}));
        messages_.EndProgram();
    }
    return config_home_known_;
}

bool LauncherSession::StartUp(int screen_width_px, int screen_height_px) {
    return Start(QSize(screen_width_px, screen_height_px));
}

bool LauncherSession::StartUpWithoutWindow() {
    return Start(std::nullopt);
}

bool LauncherSession::StartUpForListing() {
    if (!PerUserFolderKnown()) {
        return false;
    }
    const QString catalogue_path = catalogue_.LocateCatalogueFile();
    if (FileExists(catalogue_path) && !catalogue_.LoadCatalogueWithoutUpgrade(catalogue_path)) {
        messages_.EndProgram();
        return false;
    }
    return true;
}

bool LauncherSession::Start(std::optional<QSize> screen_size_px) {
    if (!PerUserFolderKnown()) {
        return false;
    }
    settings_.LocateProgramFolder();
    settings_.LocateSettingsFile();
    const QString catalogue_path = catalogue_.LocateCatalogueFile();
    // Only a window saves the catalogue, so only a window keeps another from it.
    if (screen_size_px && !LockCatalogue(catalogue_path)) {
        messages_.EndProgram();
        return false;
    }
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

bool LauncherSession::LockCatalogue(const QString& catalogue_path) {
    lock_ = std::make_unique<QLockFile>(catalogue_path + QStringLiteral(".lock"));
    // Held as long as the window is open: only the lock of a program that has ended is stale.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0)) {
        return true;
    }
    const bool held_elsewhere = lock_->error() == QLockFile::LockFailedError;
    lock_.reset();
    // A folder that takes no lock takes no save either, and that is told at the save.
    if (!held_elsewhere) {
        return true;
    }
    const MessageAnswer answer = messages_.ShowMessage(
        QString::fromUtf8(ResStrs::CaptionConfirmation), MessageIcon::Confirmation,
        FormatResStr(ResStrs::DatabaseOpenElsewhere, {catalogue_path}), MessageButtons::ReadOnlyQuit);
    read_only_ = answer == MessageAnswer::ReadOnly;
    return read_only_;
}

void LauncherSession::ShutDown() {
    if (catalogue_.CatalogueModified() && !read_only_) {
        // A session's changes lost without a word would be lost data.
        if (const std::optional<QString> error = catalogue_.SaveCatalogue(catalogue_.CatalogueFilePath())) {
            ShowError(messages_, FormatResStr(ResStrs::ErrorWritingDatabase, {*error}));
        }
    }
    settings_.SaveWindowSettings(window_);
}

}  // namespace lanvrick
