// The launcher's pictures: drawn at every list size on a transparent ground, all different.
#include "gui/launcher_pictures.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <vector>

namespace lanvrick {
namespace {

// These tests render the launcher's icons to pixels and check that each has a visible drawing on a
// partly clear ground, and that no two look alike. AllPictures pairs each icon with a label for
// failure messages, and At turns an icon into an image of fixed format, which both tests inspect.
// A picture that is missing from the list is not tested, so a new one must be added there.
struct PictureCase {
    const char* row;
    QIcon icon;
};

std::vector<PictureCase> AllPictures() {
    return {
        {"placeholder", PlaceholderIcon()},
        {"program", ProgramIcon()},
        {"add entry", CommandIcon(CommandPicture::AddEntry)},
        {"edit entry", CommandIcon(CommandPicture::EditEntry)},
        {"delete entry", CommandIcon(CommandPicture::DeleteEntry)},
        {"run", CommandIcon(CommandPicture::Run)},
        {"large icons", CommandIcon(CommandPicture::LargeIcons)},
        {"small icons", CommandIcon(CommandPicture::SmallIcons)},
        {"list", CommandIcon(CommandPicture::List)},
        {"details", CommandIcon(CommandPicture::Details)},
    };
}

QImage At(const QIcon& icon, int size_px) {
    // One fixed format lets two images be compared directly and keeps the alpha value of each
    // pixel plain.
    return icon.pixmap(size_px, size_px).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(LauncherPictures, EachIsDrawnAtTheImageListSizesWithSomethingOnATransparentGround) {
    for (const PictureCase& c : AllPictures()) {
        SCOPED_TRACE(c.row);
        for (const int size_px : {16, 32}) {
            const QImage image = At(c.icon, size_px);
            // An icon may return a pixmap of another size than asked; the loops below rely on this
            // one.
            ASSERT_EQ(image.size(), QSize(size_px, size_px));
            int opaque = 0;
            int clear = 0;
            for (int y = 0; y < size_px; ++y) {
                for (int x = 0; x < size_px; ++x) {
                    const int alpha = qAlpha(image.pixel(x, y));
                    // A comparison adds 1 or 0. Half-transparent edge pixels count as neither
                    // opaque nor clear.
                    opaque += alpha == 255;
                    clear += alpha == 0;
                }
            }
            // The division is in whole numbers: at 16 pixels more than 25 of 256 must be opaque,
            // at 32 more than 102 of 1024.
            EXPECT_GT(opaque, size_px * size_px / 10) << size_px;
            EXPECT_GT(clear, 0) << size_px;
        }
    }
}

TEST(LauncherPictures, NoTwoPicturesAreTheSame) {
    const std::vector<PictureCase> pictures = AllPictures();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // Starting after `i` compares each pair once and no picture with itself.
        for (std::size_t j = i + 1; j < pictures.size(); ++j) {
            // Compared at the smaller list size, where there are the fewest pixels to tell two
            // pictures apart.
            EXPECT_NE(At(pictures[i].icon, 16), At(pictures[j].icon, 16))
                << pictures[i].row << " / " << pictures[j].row;
        }
    }
}

}  // namespace
}  // namespace lanvrick
