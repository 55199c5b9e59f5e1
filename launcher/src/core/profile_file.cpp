// Profile (ini) files edited in place: lines parsed, keys found, read and written.
#include "core/profile_file.h"

#include <QFileInfo>

#include "core/atomic_file.h"

namespace lanvrick {
namespace {

// Splits a profile into lines, each kept as its text and its own line end, and joins them again in
// the encoding they were decoded with. No parsed result is stored: lookups run Parse on each line
// they pass, so an edit leaves no index to refresh. Reads and writes find the section first, then
// search from there to the next header. A write changes one line's text or goes through
// InsertLine, which picks the line end.
bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// Returns a view into the caller's text, which must outlive it. Only spaces and tabs go; a lone CR
// stays.
QStringView TrimBlanks(QStringView text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && IsBlank(text[start])) {
        ++start;
    }
    while (end > start && IsBlank(text[end - 1])) {
        --end;
    }
    return text.mid(start, end - start);
}

bool SameName(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

ProfileFile ProfileFile::FromBytes(const QByteArray& bytes) {
    ProfileFile profile;
    DecodedText decoded = DecodeText(bytes);
    profile.encoding_ = decoded.Encoding;
    const QString& text = decoded.Text;
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype feed = text.indexOf(u'\n', start);
        if (feed < 0) {
            profile.lines_.push_back({text.mid(start), QString()});
            break;
        }
        // Testing feed > start first keeps the look-behind within this line, and off index -1 when
        // the text opens with LF. For "a\r\nb" feed is 2 and end is 1, giving "a" with CR LF, then
        // "b" with no end.
        const qsizetype end = (feed > start && text[feed - 1] == u'\r') ? feed - 1 : feed;
        profile.lines_.push_back({text.mid(start, end - start), text.mid(end, feed + 1 - end)});
        start = feed + 1;
    }
    return profile;
}

QByteArray ProfileFile::ToBytes() const {
    QString text;
    for (const Line& line : lines_) {
        text += line.Text;
        text += line.End;
    }
    return EncodeText(text, encoding_).Bytes;
}

ProfileFile::ParsedLine ProfileFile::Parse(std::size_t index) const {
    QStringView text = lines_[index].Text;
    // A byte order mark would hide a section's bracket or become part of a key's name, so parsing
    // skips it while the stored line keeps it.
    if (index == 0 && text.startsWith(QChar(0xFEFF))) {
        text = text.mid(1);
    }
    const QStringView trimmed = TrimBlanks(text);
    if (trimmed.isEmpty()) {
        return {LineKind::Blank, {}, 0};
    }
    if (trimmed[0] == u';' || trimmed[0] == u'#') {
        return {LineKind::Comment, {}, 0};
    }
    if (trimmed[0] == u'[') {
        const qsizetype close = trimmed.indexOf(u']');
        const QStringView name = close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1);
        return {LineKind::Section, TrimBlanks(name).toString(), 0};
    }
    const qsizetype equals = lines_[index].Text.indexOf(u'=');
    if (equals < 0) {
        return {LineKind::Other, {}, 0};
    }
    // equals counts from the stored line, but text starts one later after a skipped mark. With a
    // mark before "a=1", equals is 2 and name_start 1, so the name is 1 character long and
    // ValueStart is 3.
    const qsizetype name_start = lines_[index].Text.size() - text.size();
    return {LineKind::Key, TrimBlanks(text.mid(0, equals - name_start)).toString(), equals + 1};
}

std::optional<std::size_t> ProfileFile::FindSection(const QString& section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const ParsedLine parsed = Parse(i);
        if (parsed.Kind == LineKind::Section && SameName(parsed.Name, section)) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> ProfileFile::FindKey(std::size_t section_line, const QString& key) const {
    for (std::size_t i = section_line + 1; i < lines_.size(); ++i) {
        const ParsedLine parsed = Parse(i);
        // Ending here means that keys under a later section of the same name are not found.
        if (parsed.Kind == LineKind::Section) {
            break;
        }
        if (parsed.Kind == LineKind::Key && SameName(parsed.Name, key)) {
            return i;
        }
    }
    return std::nullopt;
}

QString ProfileFile::ReadString(const QString& section, const QString& key, const QString& default_value) const {
    const std::optional<std::size_t> section_line = FindSection(section);
    if (!section_line) {
        return default_value;
    }
    const std::optional<std::size_t> key_line = FindKey(*section_line, key);
    if (!key_line) {
        return default_value;
    }
    QStringView value = TrimBlanks(QStringView(lines_[*key_line].Text).mid(Parse(*key_line).ValueStart));
    // The size test keeps a lone quote from counting as both ends. Blanks inside the quotes
    // survive, as trimming came first.
    if (value.size() >= 2 && (value[0] == u'"' || value[0] == u'\'') && value.back() == value[0]) {
        value = value.mid(1, value.size() - 2);
    }
    return value.toString();
}

void ProfileFile::WriteString(const QString& section, const QString& key, const QString& value) {
    QString one_line = value;
    one_line.replace(u'\r', u' ').replace(u'\n', u' ');
    const std::optional<std::size_t> section_line = FindSection(section);
    if (!section_line) {
        InsertLine(lines_.size(), u'[' + section + u']');
        InsertLine(lines_.size(), key + u'=' + one_line);
        return;
    }
    if (const std::optional<std::size_t> key_line = FindKey(*section_line, key)) {
        Line& line = lines_[*key_line];
        // The text up to the equals sign keeps its spacing; all behind it is replaced, so "a = 1"
        // set to 2 becomes "a =2".
        line.Text = line.Text.left(Parse(*key_line).ValueStart) + one_line;
        return;
    }
    // After the section's last setting, so blank lines and comments before the next section stay
    // where they are.
    std::size_t insert_after = *section_line;
    for (std::size_t i = *section_line + 1; i < lines_.size(); ++i) {
        const LineKind kind = Parse(i).Kind;
        if (kind == LineKind::Section) {
            break;
        }
        // Lines without an equals sign count as settings too, so a new key goes below them. In a
        // section with neither kind it goes right under the header.
        if (kind == LineKind::Key || kind == LineKind::Other) {
            insert_after = i;
        }
    }
    InsertLine(insert_after + 1, key + u'=' + one_line);
}

void ProfileFile::InsertLine(std::size_t position, QString text) {
    const QString end = NewLineEnd();
    // Only the last line can lack an end. Without one the new text would run on from it, "a=1" and
    // "b=2" becoming "a=1b=2".
    if (position > 0 && lines_[position - 1].End.isEmpty()) {
        // A last line whose text ends in a lone CR would turn that CR into part of a CR LF and
        // read back as another line; a full CR LF behind it keeps the text as it was.
        Line& last = lines_[position - 1];
        last.End = last.Text.endsWith(u'\r') ? QStringLiteral("\r\n") : end;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(position), Line{std::move(text), end});
}

// New lines end like the file's first line does: LF in a file written on Linux, CR LF otherwise.
QString ProfileFile::NewLineEnd() const {
    for (const Line& line : lines_) {
        if (!line.End.isEmpty()) {
            return line.End;
        }
    }
    return QStringLiteral("\r\n");
}

ProfileLoadResult LoadProfileFile(const QString& path) {
    if (!QFileInfo::exists(path)) {
        return {true, ProfileFile(), {}};
    }
    const FileContents file = ReadWholeFile(path);
    if (!file.Ok) {
        // The profile returned here is empty, so callers must check Ok before they edit and save
        // it.
        return {false, ProfileFile(), file.Error};
    }
    return {true, ProfileFile::FromBytes(file.Bytes), {}};
}

std::optional<QString> SaveProfileFile(const QString& path, const ProfileFile& profile) {
    return WriteFileAtomically(path, profile.ToBytes());
}

}  // namespace lanvrick
