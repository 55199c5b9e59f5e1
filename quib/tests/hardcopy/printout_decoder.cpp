// PCL and ESC/P byte streams decoded into commands, label text and dot rows.
#include "tests/hardcopy/printout_decoder.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>

namespace quib::test {
namespace {

constexpr char esc = '\x1b';

// Going through unsigned char keeps bytes from 0x80 up at 128 to 255; where char is signed they
// would compare as negative numbers. Both bounds are included.
bool in_range(char c, int low, int high) {
    const int code = static_cast<unsigned char>(c);
    return code >= low && code <= high;
}

// Sets dot (row, column) of the picture, growing it as needed.
void set_dot(DotPicture& picture, std::size_t row, std::size_t column) {
    // Rows added here start empty and each grows only as far as its rightmost dot, so widths
    // differ until even_out has run.
    if (picture.size() <= row) {
        picture.resize(row + 1);
    }
    std::string& line = picture[row];
    if (line.size() <= column) {
        line.resize(column + 1, '.');
    }
    line[column] = '#';
}

// All rows padded with white dots to the widest.
void even_out(DotPicture& picture) {
    // A row that never got a dot comes out as a full row of '.', and an empty picture stays empty.
    std::size_t width = 0;
    for (const std::string& row : picture) {
        width = std::max(width, row.size());
    }
    for (std::string& row : picture) {
        row.resize(width, '.');
    }
}

// Collects printable bytes into text runs; a control byte or a command ends a run.
class TextRuns {
public:
    explicit TextRuns(Printout& out) : out_(out) {}
    // Takes a byte that is not ESC; an ESC ends the run and is left to the caller.
    bool take(char c) {
        // CR and LF split the text but are not recorded themselves, so the texts show where a run
        // ended and not which byte ended it.
        if (c == esc || c == '\r' || c == '\n') {
            end();
        } else {
            run_ += c;
        }
        // False only for ESC, which tells the decoding loops to leave the position on it and read
        // a command.
        return c != esc;
    }
    // An empty run is not recorded, so CR followed by LF gives one split and no empty text. The
    // decoders call this once more after their loop, for text that reaches the end of the stream.
    void end() {
        if (!run_.empty()) {
            out_.texts.push_back(run_);
            run_.clear();
        }
    }

private:
    Printout& out_;
    std::string run_;
};

// One parameterised PCL command from its group character; false on a malformed one.
bool read_pcl_command(std::string_view bytes, std::size_t& at, Printout& out) {
    // The caller has checked that a group character stands here. On success the position ends just
    // past the last terminator and any raster data.
    std::string command(1, bytes[at++]);
    if (at < bytes.size() && in_range(bytes[at], 0x60, 0x7E)) {
        command += bytes[at++];
    }
    // Each turn reads one value and its terminator. A terminator from 0x60 to 0x7E carries the
    // command on and one from 0x40 to 0x5E ends it: "&l26a0O" reads 26 with 'a', then 0 with 'O',
    // and is kept as a single command.
    while (true) {
        const std::size_t value_start = at;
        while (at < bytes.size() && (std::isdigit(static_cast<unsigned char>(bytes[at])) != 0 || bytes[at] == '+' ||
                                     bytes[at] == '-' || bytes[at] == '.')) {
            ++at;
        }
        if (at >= bytes.size()) {
            out.error = "command " + command + " is cut off";
            return false;
        }
        const std::string value(bytes.substr(value_start, at - value_start));
        const char terminator = bytes[at++];
        command += value;
        command += terminator;
        // The value of *b#W is the number of data bytes that follow the W; a missing value counts
        // as 0.
        if (command.starts_with("*b") && terminator == 'W') {
            const std::size_t count = value.empty() ? 0 : std::stoul(value);
            // This check must come before the dot loop, which reads the data bytes without looking
            // at the end of the stream.
            if (at + count > bytes.size()) {
                out.error = "raster row of " + value + " bytes is cut off";
                return false;
            }
            // The row is added before any dot is set, so an all-white or zero-length row still
            // takes its place and later rows keep their numbers.
            const std::size_t row = out.raster.size();
            out.raster.emplace_back();
            for (std::size_t k = 0; k < count * 8; ++k) {
                // The highest bit is the leftmost dot: a byte 0xA0 sets columns 0 and 2, "#.#".
                if ((static_cast<unsigned char>(bytes[at + k / 8]) & (0x80u >> (k % 8))) != 0) {
                    set_dot(out.raster, row, k);
                }
            }
            // Without this step the raster data would be read on as values and terminators.
            at += count;
        }
        if (in_range(terminator, 0x40, 0x5E)) {
            break;
        }
        if (!in_range(terminator, 0x60, 0x7E)) {
            out.error = "bad terminator in " + command;
            return false;
        }
    }
    // Reached only by a complete command; a malformed one leaves its message in the error instead.
    out.commands.push_back(command);
    return true;
}

}  // namespace

// Offers each byte to the text runs first and handles only the ESC they refuse. The first error
// stops the loop, and what was decoded up to there is still returned.
Printout decode_pcl(std::string_view bytes) {
    Printout out;
    TextRuns text(out);
    std::size_t at = 0;
    while (at < bytes.size() && out.error.empty()) {
        if (text.take(bytes[at])) {
            ++at;
            continue;
        }
        if (++at >= bytes.size()) {
            out.error = "ESC at the end";
        } else if (in_range(bytes[at], 0x21, 0x2F)) {
            // The result can be ignored because a failure also sets the error, which the loop
            // tests.
            read_pcl_command(bytes, at, out);
        } else if (in_range(bytes[at], 0x30, 0x7E)) {
            out.commands.emplace_back(1, bytes[at++]);
        } else {
            out.error = "unknown escape";
        }
    }
    text.end();
    even_out(out.raster);
    return out;
}

Printout decode_escp(std::string_view bytes) {
    Printout out;
    TextRuns text(out);
    // Paper position since the first pass, in 1/216 inch; the raster starts at that pass.
    int paper = 0;
    std::size_t at = 0;
    while (at < bytes.size() && out.error.empty()) {
        if (text.take(bytes[at])) {
            ++at;
            continue;
        }
        // An ESC that is the last byte gives '\0', which matches no command and ends in the error
        // below. The position may then lie past the end, so each branch that reads on checks it
        // first.
        const char command = at + 1 < bytes.size() ? bytes[at + 1] : '\0';
        at += 2;
        if (command == 'E' || command == 'F' || command == 'G' || command == 'H') {
            out.commands.emplace_back(1, command);
        } else if (command == 'J' && at < bytes.size()) {
            const int feed = static_cast<unsigned char>(bytes[at++]);
            paper += feed;
            out.commands.push_back("J" + std::to_string(feed));
        } else if (command == 'L' && at + 2 <= bytes.size()) {
            // The low byte of the column count comes first: 0x40 0x01 is 64 + 256 = 320 columns.
            const std::size_t count =
                static_cast<unsigned char>(bytes[at]) + 256u * static_cast<unsigned char>(bytes[at + 1]);
            at += 2;
            if (at + count > bytes.size()) {
                out.error = "bit image of " + std::to_string(count) + " columns is cut off";
                break;
            }
            // 144 rows an inch: a pass starts 2/3 of a row for each 1/216 inch of paper moved.
            const auto first_row = static_cast<std::size_t>(std::lround(paper * 2.0 / 3.0));
            // After J1 the paper stands at 1 and the pass starts at row lround(0.67) = 1, between
            // the pins of the first pass; J23 more makes 24 and row 16, just below both. Rounding
            // the running total, not each feed, keeps the error from adding up.
            for (std::size_t column = 0; column < count; ++column) {
                const auto pins = static_cast<unsigned char>(bytes[at + column]);
                for (std::size_t pin = 0; pin < 8; ++pin) {
                    // The highest bit is the top pin, and neighbouring pins are two rows apart.
                    if ((pins & (0x80u >> pin)) != 0) {
                        set_dot(out.raster, first_row + 2 * pin, column);
                    }
                }
            }
            // Eight pins span 2 * 7 + 1 = 15 rows. A pass with blank lower pins still counts at
            // its full height, and the test keeps a taller raster from being cut.
            if (out.raster.size() < first_row + 15) {
                out.raster.resize(first_row + 15);
            }
            at += count;
            out.commands.push_back("L" + std::to_string(count));
        } else {
            out.error = "unknown or cut-off escape";
        }
    }
    text.end();
    even_out(out.raster);
    return out;
}

}  // namespace quib::test
