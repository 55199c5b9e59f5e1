// Documents opened with the desktop's handler for their type.
#include "desktop/desktop_document_opener.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

namespace lanvrick {

bool DesktopDocumentOpener::OpenDocument(const QString& path) {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        return false;
    }
    // A file URL, so that "%", "#" or "?" in the path stay part of the name.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace lanvrick
