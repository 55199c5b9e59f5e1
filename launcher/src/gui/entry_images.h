// The large and small image lists of the entries' icons, each file read once.
#pragma once

#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <vector>

namespace lanvrick {

// The two image lists of the entries' icons, large (32 by 32) and small (16 by 16). Position 0
// of both holds the placeholder; each icon file is read once and appended behind it, and read
// again into its own position only when the file has changed, so that refilling the list, however
// often, takes no more memory.
class EntryImageLists {
public:
    static constexpr int kLargeSize = 32;
    static constexpr int kSmallSize = 16;

    // Puts the placeholder at position 0 of both lists (once).
    void AddPlaceholder(const QIcon& placeholder);
    // The position of an icon file's images, the file read when it is new or has changed since it
    // was read; 0 (the placeholder) when the path is empty or names no readable icon file.
    int LoadEntryIcon(const QString& path);

    int Count() const { return static_cast<int>(small_.size()); }
    // Both sizes of the image at `position` in one icon, so that each view picks its own; the
    // placeholder for a position that does not exist.
    QIcon Icon(int position) const;
    const QPixmap& Large(int position) const;
    const QPixmap& Small(int position) const;

private:
    // An icon file as it was when it was read, and the place of its images (0 while it never
    // held an icon); a file that is no icon now keeps its place for when it is one again.
    struct ReadFile {
        qint64 SizeBytes = -1;
        qint64 ModifiedMs = 0;
        int Place = 0;
        bool IsIcon = false;
    };

    void Put(int position, const QIcon& icon);
    std::size_t Checked(int position) const;

    std::vector<QPixmap> large_;
    std::vector<QPixmap> small_;
    std::vector<QIcon> both_;
    QHash<QString, ReadFile> read_files_;
};

// The images of an icon file, found by its content whatever its name: a Windows icon, a PNG or an
// SVG picture (drawn at both list sizes); an empty icon for anything else.
QIcon ReadIconFile(const QString& path);

}  // namespace lanvrick
