// Entry icons read from icon, picture and drawing files into the large and small image lists.
#include "gui/entry_images.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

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

// A picture of any shape in a square of `side` pixels, its aspect kept and the rest transparent.
QPixmap InSquare(const QImage& image, int side) {
    QImage square(side, side, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    const QImage scaled =
        image.size() == square.size() ? image : image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&square);
    painter.drawImage((side - scaled.width()) / 2, (side - scaled.height()) / 2, scaled);
    painter.end();
    return QPixmap::fromImage(square);
}

QIcon ReadWindowsIcon(QImageReader& reader) {
    QIcon icon;
    do {
        const QImage image = reader.read();
        if (!image.isNull()) {
            icon.addPixmap(QPixmap::fromImage(image));
        }
    } while (reader.jumpToNextImage());
    return icon;
}

QIcon ReadPicture(QImageReader& reader) {
    QIcon icon;
    const QImage image = reader.read();
    if (!image.isNull()) {
        icon.addPixmap(InSquare(image, EntryImageLists::kLargeSize));
        icon.addPixmap(InSquare(image, EntryImageLists::kSmallSize));
    }
    return icon;
}

// A drawing is drawn at each list's size rather than scaled from one picture.
QIcon ReadDrawing(const QString& path, const QByteArray& format) {
    QIcon icon;
    for (const int side : {EntryImageLists::kLargeSize, EntryImageLists::kSmallSize}) {
        QImageReader reader(path, format);
        const QSize natural = reader.size();
        if (natural.isEmpty()) {
            return {};
        }
        reader.setScaledSize(natural.scaled(side, side, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
        const QImage image = reader.read();
        if (image.isNull()) {
            return {};
        }
        icon.addPixmap(InSquare(image, side));
    }
    return icon;
}

}  // namespace

QIcon ReadIconFile(const QString& path) {
    // Only a regular file: opening a pipe or a device would wait for ever or read without end.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        return {};
    }
    QImageReader reader(path);
    // A bitmap or a picture of another kind is no icon, whatever the file is called.
    const QByteArray format = reader.format();
    if (format == "ico") {
        return ReadWindowsIcon(reader);
    }
    if (format == "png") {
        return ReadPicture(reader);
    }
    if (format == "svg" || format == "svgz") {
        return ReadDrawing(path, format);
    }
    return {};
}

void EntryImageLists::AddPlaceholder(const QIcon& placeholder) {
    if (small_.empty()) {
        Put(0, placeholder);
    }
}

int EntryImageLists::LoadEntryIcon(const QString& path) {
    if (path.isEmpty()) {
        return 0;
    }
    const QFileInfo file(path);
    if (!file.isFile()) {
        return 0;
    }
    const qint64 size_bytes = file.size();
    const qint64 modified_ms = file.lastModified().toMSecsSinceEpoch();
    ReadFile& known = read_files_[path];
    if (known.SizeBytes != size_bytes || known.ModifiedMs != modified_ms) {
        const QIcon icon = ReadIconFile(path);
        known = {size_bytes, modified_ms, known.Place, !icon.isNull()};
        if (known.IsIcon) {
            // A changed file takes its old place, so that the lists hold each file once.
            known.Place = known.Place != 0 ? known.Place : Count();
            Put(known.Place, icon);
        }
    }
    return known.IsIcon ? known.Place : 0;
}

void EntryImageLists::Put(int position, const QIcon& icon) {
    QPixmap large = AtSize(icon, kLargeSize);
    QPixmap small = AtSize(icon, kSmallSize);
    QIcon both;
    both.addPixmap(large);
    both.addPixmap(small);
    if (position < Count()) {
        const auto at = static_cast<std::size_t>(position);
        large_[at] = std::move(large);
        small_[at] = std::move(small);
        both_[at] = std::move(both);
    } else {
        large_.push_back(std::move(large));
        small_.push_back(std::move(small));
        both_.push_back(std::move(both));
    }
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
