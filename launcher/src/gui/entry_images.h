#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <vector>

namespace lanvrick {

// The two image lists of the entries' icons, large (32 by 32) and small (16 by 16). Position 0
// of both holds the placeholder; every loaded icon is appended behind it, and nothing is
// removed while the window lives.
class EntryImageLists {
public:
    static constexpr int kLargeSize = 32;
    static constexpr int kSmallSize = 16;

    // Puts the placeholder at position 0 of both lists (once).
    void AddPlaceholder(const QIcon& placeholder);
    // Loads an icon file at both sizes and appends it; its position, or 0 (the placeholder) when
    // the path is empty or names no readable icon file.
    int LoadEntryIcon(const QString& path);

    int Count() const { return static_cast<int>(small_.size()); }
    // Both sizes of the image at `position` in one icon, so that each view picks its own; the
    // placeholder for a position that does not exist.
    QIcon Icon(int position) const;
    const QPixmap& Large(int position) const;
    const QPixmap& Small(int position) const;

private:
    void Append(const QIcon& icon);
    std::size_t Checked(int position) const;

    std::vector<QPixmap> large_;
    std::vector<QPixmap> small_;
    std::vector<QIcon> both_;
};

// The images of an icon file (".ico" by content, whatever its name), or an empty icon.
QIcon ReadIconFile(const QString& path);

}  // namespace lanvrick
