// A reader of catalogue texts: lines to their line end, numbers as the next word.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace lanvrick {

// Reads a catalogue text the way the Windows program's text files were read: a line runs to
// its line end (CR LF, or LF alone), and a number is the next word after blanks and line ends,
// the rest of its line skipped.
class CatalogueReader {
public:
    explicit CatalogueReader(QString text);

    // Nothing when the text has ended.
    std::optional<QString> ReadLine();
    // Nothing when the next word is not a decimal 32-bit integer or the text has ended.
    std::optional<std::int32_t> ReadInteger();
    // Only blanks and line ends are left, so no further entry can follow.
    bool AtEnd() const;
    // How many line ends are still to come: an upper bound for what can still be read.
    qsizetype RemainingLineEnds() const;
    // The number (from 1) of the line the last read took its text or word from; at the end of
    // the text, the line after the last.
    int LastReadLine() const { return last_read_line_; }

private:
    void SkipRestOfLine();
    void Advance();

    QString text_;
    qsizetype position_ = 0;
    int line_ = 1;  // the line that position_ is on
    int last_read_line_ = 0;
};

}  // namespace lanvrick
