// A web address told from a document path by its scheme.
#include "gui/web_address_opener.h"

#include <QDesktopServices>
#include <QRegularExpression>
#include <QUrl>

namespace lanvrick {

bool WebAddressOpener::OpenDocument(const QString& path) {
    // A scheme of two letters or more, so that "C:/..." stays a file.
    static const QRegularExpression web_address(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+://"));
    if (web_address.match(path).hasMatch()) {
        return QDesktopServices::openUrl(QUrl(path, QUrl::StrictMode));
    }
    return documents_.OpenDocument(path);
}

}  // namespace lanvrick
