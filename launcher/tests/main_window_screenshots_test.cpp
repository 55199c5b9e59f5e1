// The main window and its dialogs photographed on a real X server, their texts checked.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTreeView>

#include "gui/launcher_pictures.h"
#include "gui/uSettings.h"
#include "main_window_fixture.h"
#include "modal_answerer.h"

namespace lanvrick {
namespace {

// The pixels in `area` that stand out from the area's commonest colour, as the strokes of text do.
int InkPixels(const QImage& image, const QRect& area) {
    // Clipping keeps pixel() inside the image. An area wholly outside leaves an empty rectangle,
    // for which the loops do not run and the result is 0, so a check for text fails.
    const QRect inside = area.intersected(image.rect());
    QHash<QRgb, int> counts;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    // Taking the commonest colour as background makes the count work for a highlighted row as well
    // as for a plain one.
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    int ink = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            // Compares grey values from 0 to 255. Black on white differs by 255 and counts; a
            // light grey of 200 on white differs by 55 and does not, so faint lines and soft edges
            // are left out.
            if (std::abs(qGray(image.pixel(x, y)) - qGray(background)) > 80) {
                ++ink;
            }
        }
    }
    return ink;
}

// Where a text of `widget` lies in its top-level window's picture.
QRect InWindow(const QWidget& widget, const QRect& rect) {
    // Moves the corner and keeps the size, which fits a picture with one pixel for each logical
    // pixel.
    return QRect(widget.mapTo(widget.window(), rect.topLeft()), rect.size());
}

// The main window and its dialogs on a real X server, photographed for the documentation. Each
// picture must show the texts it is meant to show.
class Screenshots : public test::MainWindowTest {
protected:
    void SetUp() override {
        // The pictures are grabbed from the screen, so a platform without a real one is refused
        // before anything is set up.
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under an X server";
        ASSERT_TRUE(QDir().mkpath(QStringLiteral(LANVRICK_SCREENSHOT_DIR)));
        const QString icon = root.File(QStringLiteral("lanvrick.ico"));
        ASSERT_TRUE(ProgramIcon().pixmap(32, 32).toImage().save(icon, "ICO"));
        std::vector<TAppEntry> entries;
        const char* const names[] = {"Circuit Designer", "Text Editor", "Spreadsheet", "Flight Game", "Old Backup"};
        const char* const files[] = {"QUIB.EXE", "EDIT.COM", "CALC.EXE", "FLIGHT.EXE", ""};
        for (int i = 0; i < 5; ++i) {
            // An empty name marks the entry whose program is missing: its path under "gone" is
            // never created, while ProgramFile makes the others.
            const bool present = files[i][0] != '\0';
            // Entry 3, "Flight Game", goes into the second group and the rest into the first.
            TAppEntry entry = test::Entry(
                QString::fromLatin1(names[i]), i == 3 ? 1 : 0,
                present ? ProgramFile(QString::fromLatin1(files[i])) : root.File(QStringLiteral("gone/BACKUP.EXE")));
            // Entries 0, 2 and 4 name the icon file and 1 and 3 name none, so both kinds appear.
            entry.PathToIcon = i % 2 == 0 ? icon : QString();
            entry.Parameters = i == 0 ? QStringLiteral("demo.qib") : QString();
            entry.Description = QStringLiteral("A DOS application");
            entries.push_back(entry);
        }
        WriteCatalogue({QStringLiteral("Applications"), QStringLiteral("Games")}, entries);
        // A fixed window size keeps the pictures alike from run to run. Both files must be written
        // before the window opens and reads them.
        WriteSettings("Width=640\r\nHeight=400\r\n");
        OpenWindow(false);
        // Focus is not waited for here, so being exposed is the sign that the window is on the
        // screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    QImage Grab(QWidget& top_level) {
        // Runs the event loop for 200 ms, so that pending painting reaches the screen before it is
        // grabbed.
        QTest::qWait(200);
        return top_level.screen()->grabWindow(top_level.winId()).toImage();
    }

    void Save(const QImage& picture, const char* name) {
        const QString path = QStringLiteral(LANVRICK_SCREENSHOT_DIR) + QStringLiteral("/lanvrick-") +
                             QString::fromLatin1(name) + QStringLiteral(".png");
        EXPECT_TRUE(picture.save(path, "PNG")) << path.toStdString();
    }

    // Every label with a text shows it in the picture of its window.
    void ExpectLabelsShown(const QImage& picture, QWidget& top_level) {
        for (const QLabel* label : top_level.findChildren<QLabel*>()) {
            // Hidden labels and labels without text, such as those holding a picture, have no
            // strokes to look for.
            if (label->isVisible() && !label->text().isEmpty()) {
                EXPECT_GT(InkPixels(picture, InWindow(*label, label->contentsRect())), 10)
                    << "the label \"" << label->text().toStdString() << "\" shows no text";
            }
        }
    }
};

TEST_F(Screenshots, TheMainWindowInEachViewShowsItsEntries) {
    const std::pair<const char*, const char*> views[] = {{"actLargeIcons", "large-icons"},
                                                         {"actSmallIcons", "small-icons"},
                                                         {"actList", "list"},
                                                         {"actDetails", "details"}};
    // Selected once before the loop, so that the pictures show a highlighted row.
    SelectEntry(2);
    for (const auto& [action, name] : views) {
        SCOPED_TRACE(name);
        Action(action)->trigger();
        const QImage picture = Grab(*window);
        ASSERT_FALSE(picture.isNull());
        // Fetched after the action was triggered, because the current view depends on the chosen
        // mode.
        auto* view = qobject_cast<QAbstractItemView*>(List()->CurrentView());
        for (int row = 0; row < Model().rowCount(); ++row) {
            // visualRect counts from the viewport, not from the view's frame, so the viewport is
            // what gets mapped to the window.
            const QRect item = view->visualRect(Model().index(row, 0));
            EXPECT_GT(InkPixels(picture, InWindow(*view->viewport(), item)), 20)
                << "no text for " << Model().Item(row).Caption.toStdString();
        }
        EXPECT_GT(InkPixels(picture, InWindow(*Tabs(), Tabs()->tabRect(0))), 20) << "the tab shows no name";
        Save(picture, name);
    }
}

TEST_F(Screenshots, TheSearchBoxNarrowsTheList) {
    Action("actDetails")->trigger();
    auto* search = window->findChild<QLineEdit*>(QStringLiteral("edSearch"));
    ASSERT_NE(search, nullptr);
    QTest::keyClicks(search, QStringLiteral("edit"));
    // Checked before the picture is taken: typing "edit" must leave the one entry "Text Editor",
    // whose capital E shows that case is ignored.
    ASSERT_EQ(Captions(), QStringList({"Text Editor"}));
    const QImage picture = Grab(*window);
    ASSERT_FALSE(picture.isNull());
    EXPECT_GT(InkPixels(picture, InWindow(*search, search->rect())), 20) << "the search box shows no text";
    auto* view = qobject_cast<QAbstractItemView*>(List()->CurrentView());
    for (int row = 0; row < Model().rowCount(); ++row) {
        EXPECT_GT(InkPixels(picture, InWindow(*view->viewport(), view->visualRect(Model().index(row, 0)))), 20)
            << "no text for " << Model().Item(row).Caption.toStdString();
    }
    Save(picture, "search");
}

TEST_F(Screenshots, TheEntryDialogShowsItsFieldsAndLabels) {
    SelectEntry(0);
    // Declared outside the callback because the dialog is already closed when the picture is
    // saved.
    QImage picture;
    test::ModalAnswerer<TfmAddEditEntry> answerer([&](TfmAddEditEntry& dialog) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        picture = Grab(dialog);
        ExpectLabelsShown(picture, dialog);
        // Three pixels are cut from each side so that the field's frame does not count as text.
        EXPECT_GT(InkPixels(picture, InWindow(*dialog.edName, dialog.edName->rect().adjusted(3, 3, -3, -3))), 20)
            << "the name field shows no text";
        // Cancel closes the dialog without taking over its fields and lets trigger() below return.
        dialog.btCancel->click();
    });
    Action("actEditEntry")->trigger();
    // Stops here when no dialog opened, since `picture` would still be empty.
    ASSERT_TRUE(answerer.Answered());
    Save(picture, "entry-dialog");
}

TEST_F(Screenshots, TheEntryDialogShowsTheDOSBoxOptions) {
    SelectEntry(0);
    QImage picture;
    test::ModalAnswerer<TfmAddEditEntry> answerer([&](TfmAddEditEntry& dialog) {
        // The options go straight into the dialog's group box, so the entry itself needs none.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // Cycles and memory left to DOSBox, so that their fields show what that means.
        dialog.gbDOSBoxOptions->SetOptions({QString(),
                                            QStringLiteral("vgaonly"),
                                            QString(),
                                            {{"D", MountKind::Folder, "/home/user/dos/data"},
                                             {"E", MountKind::CdImage, "/home/user/dos/cd/game.iso"}}});
        QTest::qWait(100);
        picture = Grab(dialog);
        ExpectLabelsShown(picture, dialog);
        const QWidget* mounts = dialog.gbDOSBoxOptions->lstMounts;
        // The frame is cut off as for the name field; the bar of 40 is higher because two mounts
        // are listed.
        EXPECT_GT(InkPixels(picture, InWindow(*mounts, mounts->rect().adjusted(3, 3, -3, -3))), 40)
            << "the mounts list shows no mount";
        dialog.btCancel->click();
    });
    Action("actEditEntry")->trigger();
    ASSERT_TRUE(answerer.Answered());
    Save(picture, "entry-dialog-options");
}

TEST_F(Screenshots, TheSettingsDialogShowsItsOptions) {
    QImage picture;
    test::ModalAnswerer<TfmSettings> answerer([&](TfmSettings& dialog) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        picture = Grab(dialog);
        ExpectLabelsShown(picture, dialog);
        // A check box is no QLabel, so ExpectLabelsShown passes it by and its caption is checked
        // here.
        for (const QCheckBox* box :
             {dialog.cbFullScreen, dialog.cbKeepFullscreenAspect, dialog.cbHideConsole, dialog.cbAutoClose}) {
            EXPECT_GT(InkPixels(picture, InWindow(*box, box->rect())), 20) << "a check box shows no caption";
        }
        dialog.btCancel->click();
    });
    Action("actSettings")->trigger();
    ASSERT_TRUE(answerer.Answered());
    Save(picture, "settings-dialog");
}

}  // namespace
}  // namespace lanvrick
