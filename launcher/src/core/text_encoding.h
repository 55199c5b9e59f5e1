// The two encodings of the launcher's files, UTF-8 and Windows-1252, told apart and kept.
#pragma once

#include <QByteArray>
#include <QString>

namespace lanvrick {

// Files written by the Windows program are 8-bit ANSI (Windows-1252); files written here are
// UTF-8. A file is read in the one of the two that fits it and written back in the same.
enum class TextEncoding { Utf8, Windows1252 };

struct DecodedText {
    QString Text;
    TextEncoding Encoding = TextEncoding::Utf8;
};

struct EncodedText {
    QByteArray Bytes;
    TextEncoding Encoding = TextEncoding::Utf8;
};

bool IsValidUtf8(const QByteArray& bytes);

// UTF-8 when the whole of `bytes` is valid UTF-8, else Windows-1252. Both are lossless: encoding
// the text again in the encoding found gives `bytes` back.
DecodedText DecodeText(const QByteArray& bytes);

// Encodes in `preferred`. A text that Windows-1252 cannot hold, or whose Windows-1252 bytes would
// be taken for UTF-8 on the next read, is written as UTF-8 instead: losing a character is worse
// than changing the file's encoding.
EncodedText EncodeText(const QString& text, TextEncoding preferred);

}  // namespace lanvrick
