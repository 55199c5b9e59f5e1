// The main window's parts alone: the compare rule, the list model, tabs, hints, image lists.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDesktopServices>
#include <QFile>
#include <QUrl>
#include <stdexcept>

#include "dialog_test_files.h"
#include "fake_services.h"
#include "gui/command_guard.h"
#include "gui/entry_fields.h"
#include "gui/entry_images.h"
#include "gui/entry_list_model.h"
#include "gui/group_tab_bar.h"
#include "gui/launcher_pictures.h"
#include "gui/main_actions.h"
#include "gui/web_address_opener.h"
#include "test_support.h"

namespace lanvrick {
namespace {

// Checks the pieces the main window is built from without opening the window: text rules, the list
// model, the tab bar, the icon lists, the opening of addresses and the error box around commands.
// Several tests run a table of cases through one function and name the failing row in the message.
// The icon tests write real image files to a scratch folder and follow each file's position in a
// list that is shared by the steps of a test, so there the order of the steps counts.
struct CompareCase {
    const char* a;
    const char* b;
    int sign;
};

// Reduces a compare result to -1, 0 or 1, since its size carries no meaning here: 7 gives 1 - 0 =
// 1, and -7 gives 0 - 1 = -1.
int Sign(int value) {
    return (value > 0) - (value < 0);
}

TEST(ListCompareRule, FoldsOnlyTheLettersAToZ) {
    // Texts compare by character code after a to z are folded to capitals. So '_' (0x5F) comes
    // after "a", which counts as 'A' (0x41), and "10" comes before "9" because '1' is below '9'.
    // The accented pair stays unequal, 0xE9 against 0xC9.
    const CompareCase cases[] = {
        {"abc", "ABC", 0},
        {"apple", "Banana", -1},
        {"Banana", "apple", 1},
        {"ab", "abc", -1},
        {"", "a", -1},
        // '_' lies between the upper- and the lower-case letters; folded, 'a' is 'A', below it.
        {"_", "a", 1},
        {"[", "Z", 1},
        {"\u00E9", "z", 1},  // by character code, not folded
        {"\u00E9", "\u00C9", 1},
        {"10", "9", -1},
    };
    for (const CompareCase& c : cases) {
        EXPECT_EQ(Sign(CompareListTexts(QString::fromUtf8(c.a), QString::fromUtf8(c.b))), c.sign)
            << c.a << " against " << c.b;
    }
}

TEST(ListModel, SortingIsStableAndReversible) {
    EntryImageLists images;
    images.AddPlaceholder(PlaceholderIcon());
    EntryListModel model(images);
    std::vector<EntryListItem> items;
    for (const auto& [caption, link] :
         std::vector<std::pair<const char*, int>>{{"b", 0}, {"A", 1}, {"a", 2}, {"B", 3}}) {
        EntryListItem item;
        item.Caption = QString::fromLatin1(caption);
        item.EntryPosition = link;
        items.push_back(item);
    }
    model.SetItems(items);
    // Reads the links from top to bottom, which shows the order even among captions that compare
    // equal.
    const auto links = [&] {
        std::vector<int> order;
        for (int row = 0; row < model.rowCount(); ++row) {
            order.push_back(model.Item(row).EntryPosition);
        }
        return order;
    };
    // "A" and "a" compare equal and keep their order 1, 2; "b" and "B" keep 0, 3.
    model.SortItems(0, false);
    EXPECT_EQ(links(), (std::vector<int>{1, 2, 0, 3}));
    // Descending swaps the two pairs but keeps the order inside each. Simply reversing the rows
    // would give 3, 0, 2, 1 instead.
    model.SortItems(0, true);
    EXPECT_EQ(links(), (std::vector<int>{0, 3, 1, 2}));
}

TEST(ListModel, LinksBehindADeletedEntryMoveDown) {
    EntryImageLists images;
    images.AddPlaceholder(PlaceholderIcon());
    EntryListModel model(images);
    std::vector<EntryListItem> items(3);
    items[0].EntryPosition = 4;
    items[1].EntryPosition = 1;
    items[2].EntryPosition = 7;
    model.SetItems(items);
    // Links above 4 drop by one, as the catalogue positions do: 7 becomes 6 and 1 stays. Without
    // this, rows behind the deleted entry would point one entry too far.
    model.EntryDeleted(4);
    EXPECT_EQ(model.Item(0).EntryPosition, 4) << "the deleted entry's own item is the caller's to remove";
    EXPECT_EQ(model.Item(1).EntryPosition, 1);
    EXPECT_EQ(model.Item(2).EntryPosition, 6);
    EXPECT_EQ(model.RowOfEntry(6), 2);
    EXPECT_EQ(model.RowOfEntry(7), -1);
}

struct HintCase {
    const char* hint;
    const char* tool_tip;
    const char* status_text;
};

TEST(GroupTabs, AFilledBarLaysOutItsTabsAsTabsAddedOneByOne) {
    // Names of several lengths, selected text last, so that a size kept from the filling shows.
    const QStringList names = {QStringLiteral("A"), QStringLiteral("Games && Fun"), QStringLiteral("W"),
                               QStringLiteral("A much longer group name"), QStringLiteral("")};
    GroupTabBar filled;
    // Leaves two old tabs and a selection behind, which the second filling must replace: five tabs
    // are expected afterwards, not seven.
    filled.SetTabs(QStringList({QStringLiteral("old one"), QStringLiteral("old two")}), 1);
    filled.SetTabs(names, 3);
    GroupTabBar added;
    for (const QString& name : names) {
        added.AddGroupTab(name);
    }
    // QTabBar selects the first tab added to an empty bar, so the selection has to be moved to
    // match the filled bar.
    added.setCurrentIndex(3);
    ASSERT_EQ(filled.count(), names.size());
    EXPECT_EQ(filled.currentIndex(), 3);
    for (int tab = 0; tab < filled.count(); ++tab) {
        SCOPED_TRACE(tab);
        EXPECT_EQ(filled.tabText(tab), added.tabText(tab));
        // A rectangle holds the tab's place as well as its size, so one wrong width also shows in
        // the tabs after it.
        EXPECT_EQ(filled.tabRect(tab), added.tabRect(tab));
    }
    filled.SetGroupName(1, QStringLiteral("A name far longer than the one it had"));
    added.SetGroupName(1, QStringLiteral("A name far longer than the one it had"));
    EXPECT_EQ(filled.tabRect(1), added.tabRect(1)) << "sizes are measured again after the filling";
}

TEST(HintRule, ABarSplitsToolTipFromStatusText) {
    // The first bar splits, and later ones belong to the status text. Without a bar both parts get
    // the whole hint, whereas a bar at the end gives an empty status text.
    const HintCase cases[] = {
        {"Add New Entry|Add a new application entry", "Add New Entry", "Add a new application entry"},
        {"Define the program settings", "Define the program settings", "Define the program settings"},
        {"Tip|", "Tip", ""},
        {"a|b|c", "a", "b|c"},
        {"", "", ""},
    };
    for (const HintCase& c : cases) {
        const HintParts parts = SplitHint(QString::fromUtf8(c.hint));
        EXPECT_EQ(parts.ToolTip, QString::fromUtf8(c.tool_tip)) << c.hint;
        EXPECT_EQ(parts.StatusText, QString::fromUtf8(c.status_text)) << c.hint;
    }
}

TEST(CatalogueTexts, LineBreaksAreRemovedWhereverTheyStand) {
    // Breaks are dropped, not turned into spaces, so "a\r\nb" becomes "ab". A lone \r or \n goes
    // as well, while spaces stay as they are.
    const std::pair<const char*, const char*> cases[] = {
        {"plain", "plain"},
        {"a\r\nb", "ab"},
        {"\na\rb\n", "ab"},
        {"\r\n\r\n", ""},
        {" keep  spaces ", " keep  spaces "},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(RemoveLineBreaks(QString::fromLatin1(text)), QString::fromLatin1(expected)) << text;
    }
}

TEST(EntryImageLists, PlaceholderFirstThenEachIconFileOnceAtBothSizes) {
    test::TempFolder folder;
    const QString icon = folder.File(QStringLiteral("red.ico"));
    test::WriteFile(icon, test::SolidIconFile(qRgb(255, 0, 0)));
    const QString bitmap_named_ico = folder.File(QStringLiteral("bitmap.ico"));
    test::WriteFile(bitmap_named_ico, test::SolidBitmapFile(qRgb(0, 255, 0)));
    const QString png = folder.File(QStringLiteral("picture.png"));
    test::WriteFile(png, test::SolidPngFile(qRgb(0, 0, 255)));
    const QString svg = folder.File(QStringLiteral("drawing.svg"));
    test::WriteFile(svg, test::SolidSvgFile(qRgb(255, 255, 0)));
    const QString broken = folder.File(QStringLiteral("broken.ico"));
    // Ten bytes cover the six-byte header of an ICO file and a part of its first directory entry,
    // so there is no picture to read.
    test::WriteFile(broken, test::SolidIconFile(qRgb(255, 0, 0)).left(10));

    EntryImageLists images;
    images.AddPlaceholder(PlaceholderIcon());
    // The second call must add nothing; otherwise the first icon would land at position 2 instead
    // of 1.
    images.AddPlaceholder(PlaceholderIcon());
    ASSERT_EQ(images.Count(), 1);
    struct Case {
        const char* row;
        QString path;
        int position;
    };
    // The rows run in this order on one list. New pictures take positions 1, 2 and 3, repeated
    // paths return the position they had, and files that cannot be used give the placeholder at 0
    // without taking a place.
    const Case cases[] = {
        {"an icon", icon, 1},
        {"the same icon again keeps its place", icon, 1},
        {"no path", QString(), 0},
        {"a missing file", folder.File(QStringLiteral("none.ico")), 0},
        {"a bitmap called .ico", bitmap_named_ico, 0},
        {"a PNG", png, 2},
        {"an SVG drawing", svg, 3},
        {"the PNG again", png, 2},
        {"a cut-off icon", broken, 0},
        {"the cut-off icon again", broken, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(images.LoadEntryIcon(c.path), c.position) << c.row;
    }
    // The placeholder, the icon, the PNG and the SVG make four; the repeats and the failures added
    // nothing.
    EXPECT_EQ(images.Count(), 4);
    struct Picture {
        int position;
        QRgb colour;
    };
    for (const Picture& p : {Picture{1, qRgb(255, 0, 0)}, Picture{2, qRgb(0, 0, 255)}, Picture{3, qRgb(255, 255, 0)}}) {
        SCOPED_TRACE(p.position);
        EXPECT_EQ(images.Large(p.position).size(), QSize(32, 32));
        EXPECT_EQ(images.Small(p.position).size(), QSize(16, 16));
        // The pictures are one solid colour, so the middle pixel keeps that colour at either size.
        EXPECT_EQ(images.Large(p.position).toImage().pixel(16, 16), p.colour);
        EXPECT_EQ(images.Small(p.position).toImage().pixel(8, 8), p.colour);
    }
    EXPECT_EQ(images.Large(99).toImage(), images.Large(0).toImage()) << "a position not there shows the placeholder";
}

// The file's size and modification time tell that it changed; it is read again into its place.
TEST(EntryImageLists, AChangedIconFileIsReadAgainIntoItsPlace) {
    test::TempFolder folder;
    const QString path = folder.File(QStringLiteral("app.ico"));
    // The times are set by hand, a minute apart and starting in the past. Writes in quick
    // succession could otherwise carry the same time, and icons that differ just in colour can
    // have the same size.
    const QDateTime first_time = QDateTime::currentDateTimeUtc().addSecs(-3600);
    const auto write = [&](const QByteArray& bytes, const QDateTime& modified) {
        test::WriteFile(path, bytes);
        // The time is set after the writing, which would move it again, and setFileTime needs an
        // open file.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    };
    EntryImageLists images;
    images.AddPlaceholder(PlaceholderIcon());
    write(test::SolidIconFile(qRgb(255, 0, 0)), first_time);
    ASSERT_EQ(images.LoadEntryIcon(path), 1);
    for (int i = 0; i < 100; ++i) {
        images.LoadEntryIcon(path);
    }
    EXPECT_EQ(images.Count(), 2) << "read once however often it is asked for";

    write(test::SolidIconFile(qRgb(0, 255, 0)), first_time.addSecs(60));
    // The position stays 1, so a position handed out earlier now leads to the new picture.
    EXPECT_EQ(images.LoadEntryIcon(path), 1);
    EXPECT_EQ(images.Small(1).toImage().pixel(8, 8), qRgb(0, 255, 0));

    write(test::SolidIconFile(qRgb(0, 255, 0)).left(10), first_time.addSecs(120));
    EXPECT_EQ(images.LoadEntryIcon(path), 0) << "no icon any more";
    // The place was kept while the file was broken; a fresh place would give position 2 and a
    // count of 3.
    write(test::SolidIconFile(qRgb(0, 0, 255)), first_time.addSecs(180));
    EXPECT_EQ(images.LoadEntryIcon(path), 1) << "an icon again, in its old place";
    EXPECT_EQ(images.Small(1).toImage().pixel(8, 8), qRgb(0, 0, 255));
    EXPECT_EQ(images.Count(), 2);
}

// QDesktopServices calls its handler by slot name through the meta-object, which is why this class
// needs Q_OBJECT, a real slot and the .moc include at the end.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> caught;
public slots:
    void Catch(const QUrl& url) { caught.append(url); }
};

TEST(WebAddressOpener, OpensAddressesInTheBrowserAndPathsAsDocuments) {
    UrlCatcher catcher;
    // Takes over https for the whole process, so the test sees the address and no browser starts.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "Catch");
    test::FakeDocuments documents;
    WebAddressOpener opener(documents);
    struct Case {
        const char* path;
        bool web;
    };
    const Case cases[] = {
        {"https://www.quendar-software.example/lanvrick/", true},
        {"/home/user/manual 100%.txt", false},
        {"C:/DOS/README.TXT", false},
        {"relative/https://x", false},
    };
    for (const Case& c : cases) {
        catcher.caught.clear();
        documents.opened.clear();
        opener.OpenDocument(QString::fromUtf8(c.path));
        EXPECT_EQ(catcher.caught.size(), c.web ? 1 : 0) << c.path;
        EXPECT_EQ(documents.opened.size(), c.web ? 0 : 1) << c.path;
    }
    // Undoes the process-wide handler. The checks above are EXPECT, so a failed one does not skip
    // this line.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

TEST(RunCommand, AnExceptionBecomesTheErrorBoxWithItsText) {
    struct Case {
        const char* row;
        std::function<void()> command;
        std::size_t boxes;
        const char* text;
    };
    // The thrown 42 is no std::exception and carries no text, so a fixed sentence stands in. An
    // exception that got past RunCommand would fail the test.
    const Case cases[] = {
        {"no error", [] {}, 0, ""},
        {"a standard exception", [] { throw std::runtime_error("disk gone"); }, 1, "disk gone"},
        {"anything else", [] { throw 42; }, 1, "The command failed for a reason the program cannot name."},
    };
    for (const Case& c : cases) {
        test::RecordingMessages messages;
        RunCommand(messages, c.command);
        // ASSERT, because the lines below read the first message and need it to exist.
        ASSERT_EQ(messages.shown.size(), c.boxes) << c.row;
        if (c.boxes > 0) {
            EXPECT_EQ(messages.shown[0].Caption, QStringLiteral("Error")) << c.row;
            EXPECT_EQ(messages.shown[0].Text, QString::fromLatin1(c.text)) << c.row;
        }
    }
}

}  // namespace
}  // namespace lanvrick

#include "main_window_parts_test.moc"
