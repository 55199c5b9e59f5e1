/*
 * Reads icon files and keeps each icon at the two sizes the lists show. Append adds one element to
 * each of the three vectors, so a position means the same icon in all of them. The placeholder has
 * to go in before the first icon is loaded, because position 0 also stands for a failed load.
 */
#include "gui/entry_images.h"

#include <QFileInfo>
#include <QImageReader>

namespace lanvrick {
namespace {

QPixmap AtSize(const QIcon& icon, int size) {
    const QPixmap pixmap = icon.pixmap(QSize(size, size));
    if (pixmap.size() == QSize(size, size)) {
        return pixmap;
    }
    // An icon may return a pixmap smaller than asked for, so it is stretched here to the exact
    // square, whatever its proportions.
    return pixmap.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

QIcon ReadIconFile(const QString& path) {
    QIcon icon;
    // Only a regular file: opening a pipe or a device would wait for ever or read without end.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        return icon;
    }
    QImageReader reader(path);
    // A bitmap or a picture of another kind is no icon, whatever the file is called.
    if (reader.format() != "ico") {
        return icon;
    }
    // The reader starts at the first image, so reading comes before jumping. An image that cannot
    // be decoded is skipped; if none can be, the icon stays null and LoadEntryIcon answers 0.
    do {
        const QImage image = reader.read();
        if (!image.isNull()) {
            icon.addPixmap(QPixmap::fromImage(image));
        }
    } while (reader.jumpToNextImage());
    return icon;
}

void EntryImageLists::AddPlaceholder(const QIcon& placeholder) {
    if (small_.empty()) {
        Append(placeholder);
    }
}

int EntryImageLists::LoadEntryIcon(const QString& path) {
    const QIcon icon = ReadIconFile(path);
    if (icon.isNull()) {
        return 0;
    }
    Append(icon);
    return Count() - 1;
}

void EntryImageLists::Append(const QIcon& icon) {
    large_.push_back(AtSize(icon, kLargeSize));
    small_.push_back(AtSize(icon, kSmallSize));
    QIcon both;
    both.addPixmap(large_.back());
    both.addPixmap(small_.back());
    both_.push_back(both);
}

std::size_t EntryImageLists::Checked(int position) const {
    return (position >= 0 && position < Count()) ? static_cast<std::size_t>(position) : 0;
}

const QPixmap& EntryImageLists::Large(int position) const {
    // While the lists are empty, Checked still gives 0 and at() throws; Icon returns an empty icon
    // in that case.
    return large_.at(Checked(position));
}

const QPixmap& EntryImageLists::Small(int position) const {
    return small_.at(Checked(position));
}

QIcon EntryImageLists::Icon(int position) const {
    return both_.empty() ? QIcon() : both_[Checked(position)];
}

}  // namespace lanvrick
