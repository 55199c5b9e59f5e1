#include <QCloseEvent>

#include "core/uResStrs.h"
#include "gui/main_window_texts.h"
#include "gui/uMain.h"

namespace lanvrick {

void TfmMain::closeEvent(QCloseEvent* event) {
    if (!started_up_ || SaveCatalogueBeforeClosing()) {
        event->accept();
    } else {
        event->ignore();
    }
}

bool TfmMain::SaveCatalogueBeforeClosing() {
    if (session_.ReadOnly()) {
        return true;
    }
    AppCatalogue& catalogue = session_.Catalogue();
    QString target = catalogue.CatalogueFilePath();
    while (catalogue.CatalogueModified()) {
        const std::optional<QString> error = catalogue.SaveCatalogue(target);
        if (!error) {
            catalogue.SetCatalogueModified(false);
            break;
        }
        const MessageAnswer answer = services_.Messages.ShowMessage(
            QString::fromUtf8(ResStrs::CaptionError), MessageIcon::Error,
            FormatResStr(ResStrs::ErrorWritingDatabase, {*error}), MessageButtons::RetrySaveAsDiscard);
        if (answer == MessageAnswer::SaveAs) {
            const QString chosen =
                services_.Files.SaveFile(this, {QString::fromUtf8(MainStrs::SaveCatalogueAsCaption), target,
                                                QString::fromUtf8(MainStrs::CatalogueFilter), QStringLiteral("txt")});
            // Cancelled: the same save is tried again, and the question comes back if it fails.
            if (!chosen.isEmpty()) {
                target = chosen;
            }
        } else if (answer == MessageAnswer::Discard) {
            catalogue.SetCatalogueModified(false);
        } else if (answer != MessageAnswer::Retry) {
            return false;
        }
    }
    return true;
}

}  // namespace lanvrick
