// What every launcher dialog shares: modal, fixed at its design size, centred, closed by Esc.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QLayout>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

#include "core/app_catalogue.h"
#include "fake_services.h"
#include "fake_ui_services.h"
#include "gui/application_setup.h"
#include "gui/uAbout.h"
#include "gui/uAddEditEntry.h"
#include "gui/uSettings.h"
#include "test_support.h"

namespace lanvrick {
namespace {

// The seams every dialog may need, alive for the whole test.
struct Seams {
    test::TempFolder folder;
    test::RecordingMessages messages;
    test::FakeFileDialogs files;
    test::FakeFolderBrowser folders;
    test::FakeDocuments documents;
    AppCatalogue catalogue{test::PathsInside(folder), messages};
};

struct DialogCase {
    const char* row;
    std::function<std::unique_ptr<QDialog>(QWidget* owner, Seams& seams)> make;
    QSize client_size_px;
};

TEST(LauncherDialogs, AreModalFixedAtTheirDesignSizeCentredOnTheOwnerAndCloseOnEsc) {
    const DialogCase cases[] = {
        {"entry",
         [](QWidget* owner, Seams& seams) {
             return std::make_unique<TfmAddEditEntry>(owner, seams.catalogue, seams.messages, seams.files);
         },
         QSize(474, 293)},
        {"settings", [](QWidget* owner, Seams& seams) { return std::make_unique<TfmSettings>(owner, seams.folders); },
         QSize(402, 407)},
        {"about", [](QWidget* owner, Seams& seams) { return std::make_unique<TfmAbout>(owner, seams.documents); },
         QSize(360, 200)},
    };
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.row);
        Seams seams;
        QWidget owner;
        // Inside the offscreen screen (800 by 600), which a dialog is kept on.
        owner.setGeometry(50, 40, 700, 520);
        owner.show();
        const std::unique_ptr<QDialog> dialog = c.make(&owner, seams);
        int finished = -1;
        QObject::connect(dialog.get(), &QDialog::finished, [&finished](int result) { finished = result; });
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));

        EXPECT_TRUE(dialog->isModal());
        // The design size, or as much more as the controls need in a font wider than the design's,
        // so that no caption is cut off; either way the user cannot resize it.
        const QSize needed = dialog->layout()->totalMinimumSize();
        EXPECT_EQ(dialog->size(), c.client_size_px.expandedTo(needed)) << needed.width() << " x " << needed.height();
        EXPECT_EQ(dialog->minimumSize(), dialog->size());
        EXPECT_EQ(dialog->maximumSize(), dialog->size());
        EXPECT_EQ(dialog->font().pointSize(), 8);
        const QPoint offset = dialog->frameGeometry().center() - owner.frameGeometry().center();
        EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << ", " << offset.y();
        auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("btOk"));
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(ok->isDefault());

        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        EXPECT_EQ(finished, QDialog::Rejected);
        EXPECT_FALSE(dialog->isVisible());
    }
}

TEST(LauncherDialogs, CaptionsAreTheCaptionAlone) {
    SetUpApplication();
    // A display name set on the application is appended by the desktop to every caption.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    Seams seams;
    TfmSettings settings(nullptr, seams.folders);
    EXPECT_EQ(settings.windowTitle(), QStringLiteral("Settings"));
}

}  // namespace
}  // namespace lanvrick
