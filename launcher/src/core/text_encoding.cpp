// Texts decoded and encoded as UTF-8 or Windows-1252 without losing a byte.
#include "core/text_encoding.h"

#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <cstdint>

namespace lanvrick {
namespace {

// 0x80 to 0x9F of Windows-1252; the five bytes the code page leaves undefined map to the C1
// controls of the same value, as the Windows conversion does, so every byte survives.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString DecodeWindows1252(const QByteArray& bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(bytes[i]);
        text[i] = (byte >= 0x80 && byte < 0xA0) ? QChar(kHighControls[byte - 0x80]) : QChar(byte);
    }
    return text;
}

bool HasHighByte(const QByteArray& bytes) {
    return std::any_of(bytes.begin(), bytes.end(), [](char byte) { return static_cast<std::uint8_t>(byte) >= 0x80; });
}

// The byte for `c`, or -1 when Windows-1252 has none.
int Windows1252Byte(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return c;
    }
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == c) {
            return static_cast<int>(0x80 + i);
        }
    }
    return -1;
}

}  // namespace

bool IsValidUtf8(const QByteArray& bytes) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    while (i < size) {
        const std::uint8_t lead = data[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        char32_t code = 0;
        char32_t smallest = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, code = lead & 0x1F, smallest = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, code = lead & 0x0F, smallest = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, code = lead & 0x07, smallest = 0x10000;
        } else {
            return false;
        }
        if (size - i < length) {
            return false;
        }
        for (int k = 1; k < length; ++k) {
            const std::uint8_t next = data[i + k];
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (next & 0x3F);
        }
        if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

DecodedText DecodeText(const QByteArray& bytes) {
    if (IsValidUtf8(bytes)) {
        // A byte order mark is kept as a character, so that writing the text back restores it.
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        return {decoder.decode(bytes), TextEncoding::Utf8};
    }
    return {DecodeWindows1252(bytes), TextEncoding::Windows1252};
}

EncodedText EncodeText(const QString& text, TextEncoding preferred) {
    if (preferred == TextEncoding::Windows1252) {
        QByteArray bytes(text.size(), Qt::Uninitialized);
        bool fits = true;
        for (qsizetype i = 0; i < text.size() && fits; ++i) {
            const int byte = Windows1252Byte(text[i].unicode());
            fits = byte >= 0;
            bytes[i] = static_cast<char>(byte);
        }
        // ANSI bytes that also form valid UTF-8 would be read back as UTF-8, other characters.
        const bool reads_back_as_utf8 = fits && HasHighByte(bytes) && IsValidUtf8(bytes);
        if (fits && !reads_back_as_utf8) {
            return {bytes, TextEncoding::Windows1252};
        }
    }
    return {text.toUtf8(), TextEncoding::Utf8};
}

}  // namespace lanvrick
