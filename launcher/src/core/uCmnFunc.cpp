// Path and text helpers: extensions, folders, trimming, numbers, free numbered names.
#include "core/uCmnFunc.h"

#include <QDir>
#include <QFileInfo>

namespace lanvrick {

// Stateless helpers for paths and text. The path functions treat only '/' as a separator, and most
// work purely on the string; ForceDirectories, FileExists and FreeNumberedName consult the file
// system.
QString ChangeFileExt(const QString& path, const QString& extension) {
    const qsizetype name_start = path.lastIndexOf(u'/') + 1;
    const qsizetype dot = path.lastIndexOf(u'.');
    // A dot inside a folder name lies before name_start and a leading dot sits on it, so "/a.b/c"
    // and "/a/.rc" both get the extension appended.
    if (dot > name_start) {
        return path.left(dot) + extension;
    }
    return path + extension;
}

QString ExtractFileDir(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0) {
        return QString();
    }
    // For "/x" the slash is at 0 and left(0) would be empty, so the root is returned explicitly.
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

QString IncludeTrailingPathDelimiter(const QString& folder) {
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

bool ForceDirectories(const QString& folder) {
    return QDir().mkpath(folder);
}

QString Trim(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text[start].unicode() <= u' ') {
        ++start;
    }
    while (end > start && text[end - 1].unicode() <= u' ') {
        --end;
    }
    return text.mid(start, end - start);
}

std::optional<std::int32_t> ParseInt32(QStringView text) {
    qsizetype i = 0;
    const bool negative = !text.isEmpty() && text[0] == u'-';
    if (!text.isEmpty() && (text[0] == u'-' || text[0] == u'+')) {
        ++i;
    }
    if (i == text.size()) {
        return std::nullopt;
    }
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + (c - u'0');
        // Checking after every digit keeps the 64-bit value from overflowing on long input.
        // 2147483648 itself passes here because it is valid with a minus sign; the INT32_MAX test
        // below rejects it without one.
        if (magnitude > std::int64_t{1} << 31) {
            return std::nullopt;
        }
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

bool FileExists(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

QString PathAndReason(const QString& path, const QString& reason) {
    return path + QStringLiteral(": ") + reason;
}

QString FreeNumberedName(const QString& base) {
    QString name = base;
    for (int number = 2; QFileInfo::exists(name); ++number) {
        // Built from base each time, so with "a" and "a.2" taken the result is "a.3", not "a.2.3".
        name = base + u'.' + QString::number(number);
    }
    return name;
}

}  // namespace lanvrick
