// Documents reach the desktop as file addresses, whatever their names hold.
#include "desktop/desktop_document_opener.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

namespace lanvrick {
namespace {

// Takes the place of the desktop's handler for file addresses.
class FileUrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void Open(const QUrl& url) { urls.append(url); }
};

TEST(DesktopDocumentOpener, TheDesktopGetsTheFileAsAFileAddressWhateverItsName) {
    FileUrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "Open");
    const QString paths[] = {
        QStringLiteral("/opt/lanvrick/readme.txt"),
        QStringLiteral("/home/u/Manuals 100%/KEEN #1?.TXT"),
    };
    DesktopDocumentOpener opener;
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        catcher.urls.clear();
        EXPECT_TRUE(opener.OpenDocument(path));
        ASSERT_EQ(catcher.urls.size(), 1);
        EXPECT_TRUE(catcher.urls[0].isLocalFile());
        EXPECT_EQ(catcher.urls[0].toLocalFile(), path);
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

}  // namespace
}  // namespace lanvrick

// QDesktopServices works only inside a GUI application; the offscreen platform needs no display.
// Listing the tests, done at build time without that platform, needs no application.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests)) {
        return RUN_ALL_TESTS();
    }
    QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}

#include "desktop_document_opener_test.moc"
