// A profile (ini) file edited in place, every byte but the key's line kept as it was.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "core/text_encoding.h"

namespace lanvrick {

// A profile (ini) file edited in place: "[section]" lines and "key=value" lines, names matched
// without regard to case. A write touches only the line of its key, or adds one line (and a
// section line) where the key belongs; every other byte of the file stays as it was, so the
// file is never reformatted.
class ProfileFile {
public:
    // An empty profile, as for a file not yet written.
    ProfileFile() = default;
    static ProfileFile FromBytes(const QByteArray& bytes);
    QByteArray ToBytes() const;

    // The value of the first `key` in the first `section`, blanks around it and one pair of
    // enclosing quotes removed; `default_value` when there is no such key.
    QString ReadString(const QString& section, const QString& key, const QString& default_value) const;
    // Replaces the value where the key stands, or adds the key after the last setting of its
    // section, or adds the section at the end. Line breaks in `value` become blanks, since the
    // format has one key a line.
    void WriteString(const QString& section, const QString& key, const QString& value);

private:
    enum class LineKind { Blank, Comment, Section, Key, Other };
    struct Line {
        QString Text;
        QString End;  // "\r\n", "\n" or empty for a last line without one
    };
    struct ParsedLine {
        LineKind Kind = LineKind::Other;
        QString Name;              // section or key name, trimmed
        qsizetype ValueStart = 0;  // after the equals sign of a key line
    };

    ParsedLine Parse(std::size_t index) const;
    // Index of the first line of the section named `section`, or nothing.
    std::optional<std::size_t> FindSection(const QString& section) const;
    std::optional<std::size_t> FindKey(std::size_t section_line, const QString& key) const;
    void InsertLine(std::size_t position, QString text);
    QString NewLineEnd() const;

    std::vector<Line> lines_;
    TextEncoding encoding_ = TextEncoding::Utf8;
};

struct ProfileLoadResult {
    bool Ok = false;
    ProfileFile Profile;
    QString Error;
};

// A missing file gives an empty profile; a file that exists but cannot be read is an error, so
// that a later save cannot wipe what it holds.
ProfileLoadResult LoadProfileFile(const QString& path);
// Writes the profile through a temporary file that replaces `path` only when complete.
std::optional<QString> SaveProfileFile(const QString& path, const ProfileFile& profile);

}  // namespace lanvrick
