// Closing the main window: a changed catalogue saved, and the questions when that cannot be.
#include <QCloseEvent>

#include "core/console_messages.h"
#include "core/uResStrs.h"
#include "gui/main_window_texts.h"
#include "gui/uMain.h"

namespace lanvrick {

// Decides whether the window may close, and gets unsaved catalogue changes written or knowingly
// dropped first. The modified flag drives it all: SaveCatalogueBeforeClosing loops until the flag
// is cleared or the user backs out, which keeps the window open. SaveWithoutAsking is the variant
// without questions, reporting a failure to a stream instead. A window that has not finished
// starting up closes without a save.
void TfmMain::closeEvent(QCloseEvent* event) {
    if (!started_up_ || SaveCatalogueBeforeClosing()) {
        event->accept();
    } else {
        event->ignore();
    }
}

QString TfmMain::AskWhereToSave(const QString& target) {
    const QString chosen =
        services_.Files.SaveFile(this, {QString::fromUtf8(MainStrs::SaveCatalogueAsCaption), target,
                                        QString::fromUtf8(MainStrs::CatalogueFilter), QStringLiteral("txt")});
    // Cancelled: the same save is tried again, and the question comes back if it fails.
    return chosen.isEmpty() ? target : chosen;
}

bool TfmMain::SaveCatalogueBeforeClosing() {
    if (session_.ReadOnly()) {
        return true;
    }
    AppCatalogue& catalogue = session_.Catalogue();
    QString target = catalogue.CatalogueFilePath();
    bool keep_mine = false;
    // Each pass makes one attempt to save, and every way out that lets the window close clears the
    // flag first.
    while (catalogue.CatalogueModified()) {
        // The question is asked only for the catalogue's own file. After Keep Mine, a failed save
        // followed by Retry goes straight to the next attempt, and another path chosen with Save
        // As skips the check.
        if (!keep_mine && target == catalogue.CatalogueFilePath() && catalogue.ChangedElsewhere()) {
            const MessageAnswer answer = services_.Messages.ShowMessage(
                QString::fromUtf8(ResStrs::CaptionConfirmation), MessageIcon::Confirmation,
                FormatResStr(ResStrs::DatabaseChangedElsewhere, {target}),
                MessageButtons::KeepMineTakeTheirsSaveAsCancel);
            if (answer == MessageAnswer::TakeTheirs) {
                // Nothing is written here, so the file keeps the other copy and the changes in
                // memory are dropped.
                catalogue.SetCatalogueModified(false);
                break;
            }
            if (answer == MessageAnswer::SaveAs) {
                target = AskWhereToSave(target);
                continue;
            }
            if (answer != MessageAnswer::KeepMine) {
                return false;
            }
            // The save keeps the other copy beside it.
            keep_mine = true;
        }
        const std::optional<QString> error = catalogue.SaveCatalogue(target);
        if (!error) {
            catalogue.SetCatalogueModified(false);
            break;
        }
        const MessageAnswer answer = services_.Messages.ShowMessage(
            QString::fromUtf8(ResStrs::CaptionError), MessageIcon::Error,
            FormatResStr(ResStrs::ErrorWritingDatabase, {*error}), MessageButtons::RetrySaveAsDiscard);
        if (answer == MessageAnswer::SaveAs) {
            target = AskWhereToSave(target);
        } else if (answer == MessageAnswer::Discard) {
            // Clearing the flag ends the loop, and the window closes without the changes.
            catalogue.SetCatalogueModified(false);
        } else if (answer != MessageAnswer::Retry) {
            return false;
        }
    }
    return true;
}

void TfmMain::SaveWithoutAsking(std::ostream& err) {
    AppCatalogue& catalogue = session_.Catalogue();
    if (!started_up_ || session_.ReadOnly() || !catalogue.CatalogueModified()) {
        return;
    }
    ConsoleMessages told(err);
    if (const std::optional<QString> error = catalogue.SaveCatalogue(catalogue.CatalogueFilePath(), told)) {
        ShowError(told, FormatResStr(ResStrs::ErrorWritingDatabase, {*error}));
    }
    // Cleared after a failed save too, so a later close finds nothing to save and asks no
    // question.
    catalogue.SetCatalogueModified(false);
}

}  // namespace lanvrick
