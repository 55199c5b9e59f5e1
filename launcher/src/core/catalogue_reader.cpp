// Lines and numbers read from a catalogue text: a line to its end, a number as the next word.
#include "core/catalogue_reader.h"

#include "core/uCmnFunc.h"

namespace lanvrick {
namespace {

// Blanks, tabs, line ends and other control characters separate words, as the run time has it.
bool IsSeparator(QChar c) {
    // A no-break space (0xA0) is above 0x20 and so remains part of a word.
    return c.unicode() <= u' ';
}

}  // namespace

CatalogueReader::CatalogueReader(QString text) : text_(std::move(text)) {
    // A byte order mark would otherwise become part of the first line.
    if (text_.startsWith(QChar(0xFEFF))) {
        position_ = 1;
    }
}

// Needs position_ to be inside the text.
void CatalogueReader::Advance() {
    if (text_[position_] == u'\n') {
        ++line_;
    }
    ++position_;
}

std::optional<QString> CatalogueReader::ReadLine() {
    // Set before the end test, so that a failed read also reports the line where text was missing.
    last_read_line_ = line_;
    if (position_ >= text_.size()) {
        return std::nullopt;
    }
    qsizetype end = text_.indexOf(u'\n', position_);
    const bool ends_in_line_feed = end >= 0;
    const qsizetype next = end < 0 ? text_.size() : end + 1;
    if (end < 0) {
        end = text_.size();
    }
    // The first test keeps an empty line from looking at the character before its start. For
    // "ab\r\ncd", end goes from 3 to 2, the line is "ab" and the next read starts at 4.
    if (end > position_ && text_[end - 1] == u'\r') {
        --end;
    }
    QString line = text_.mid(position_, end - position_);
    position_ = next;
    if (ends_in_line_feed) {
        ++line_;
    }
    return line;
}

std::optional<std::int32_t> CatalogueReader::ReadInteger() {
    while (position_ < text_.size() && IsSeparator(text_[position_])) {
        Advance();
    }
    // Taken after the blanks, which may span lines, so an error names the line of the number
    // itself.
    last_read_line_ = line_;
    const qsizetype start = position_;
    while (position_ < text_.size() && !IsSeparator(text_[position_])) {
        // A word holds no line feed, so line_ needs no update here.
        ++position_;
    }
    const std::optional<std::int32_t> value = ParseInt32(QStringView(text_).mid(start, position_ - start));
    // Done even when the word is no number; "12 abc" gives 12 and drops the rest.
    SkipRestOfLine();
    return value;
}

// Blank lines at the end count as the end, so they do not begin another entry.
bool CatalogueReader::AtEnd() const {
    for (qsizetype i = position_; i < text_.size(); ++i) {
        if (!IsSeparator(text_[i])) {
            return false;
        }
    }
    return true;
}

qsizetype CatalogueReader::RemainingLineEnds() const {
    return QStringView(text_).mid(position_).count(u'\n');
}

// At a line feed, this consumes that one alone.
void CatalogueReader::SkipRestOfLine() {
    const qsizetype end = text_.indexOf(u'\n', position_);
    position_ = end < 0 ? text_.size() : end + 1;
    if (end >= 0) {
        ++line_;
    }
}

}  // namespace lanvrick
