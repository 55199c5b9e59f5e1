// The two encodings: when a file is UTF-8, every ANSI byte kept, the fallback to UTF-8.
#include "core/text_encoding.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace lanvrick {
namespace {

TEST(TextEncoding, AFileIsUtf8OnlyWhenAllOfItIs) {
    struct Case {
        const char* name;
        QByteArray bytes;
        // Also settles the encoding DecodeText must report: Utf8 when true, otherwise Windows1252.
        bool utf8;
    };
    // The refused sequences, worked out: C0 AF spells 0x2F, a slash, in two bytes where one is
    // enough; ED A0 80 gives 0xD800, the first surrogate; F4 90 80 80 gives 0x110000, one past the
    // last code point; E2 82 lacks the third byte its lead byte announces.
    const Case cases[] = {
        {"ASCII", "plain", true},
        {"two-byte", "\xC3\xA9", true},
        {"four-byte", "\xF0\x9F\x98\x80", true},
        {"byte order mark", "\xEF\xBB\xBFx", true},
        {"ANSI e acute", "caf\xE9", false},
        {"overlong slash", "\xC0\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false},
        {"cut short", "\xE2\x82", false},
        {"stray continuation", "\x80", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsValidUtf8(c.bytes), c.utf8);
        // Only the text and its encoding go back into EncodeText, so the byte order mark has to
        // survive inside the text for the bytes to match.
        const DecodedText decoded = DecodeText(c.bytes);
        EXPECT_EQ(decoded.Encoding, c.utf8 ? TextEncoding::Utf8 : TextEncoding::Windows1252);
        EXPECT_EQ(EncodeText(decoded.Text, decoded.Encoding).Bytes, c.bytes) << "read and written back unchanged";
    }
}

TEST(TextEncoding, EveryAnsiByteSurvivesAndTheEuroSignIsWhereWindowsPutsIt) {
    QByteArray all_bytes;
    for (int byte = 0; byte < 256; ++byte) {
        all_bytes.append(static_cast<char>(byte));
    }
    const DecodedText decoded = DecodeText(all_bytes);
    // The first byte past ASCII is 0x80, which cannot start a UTF-8 sequence, so the whole run has
    // to be taken as ANSI. The checks below make sense only then, hence ASSERT.
    ASSERT_EQ(decoded.Encoding, TextEncoding::Windows1252);
    // Each byte becomes one character, so the byte value is also the index. 0x80 and 0x9F move to
    // other code points, while 0xE9 keeps its own number.
    EXPECT_EQ(decoded.Text[0x80], QChar(0x20AC));
    EXPECT_EQ(decoded.Text[0x9F], QChar(0x0178));
    EXPECT_EQ(decoded.Text[0xE9], QChar(0x00E9));
    const EncodedText encoded = EncodeText(decoded.Text, TextEncoding::Windows1252);
    EXPECT_EQ(encoded.Encoding, TextEncoding::Windows1252);
    // This covers the zero byte and the five values to which Windows-1252 assigns no character,
    // such as 0x81.
    EXPECT_EQ(encoded.Bytes, all_bytes);
}

TEST(TextEncoding, AnAnsiTextIsWrittenAsUtf8WhenAnsiWouldLoseOrChangeACharacter) {
    struct Case {
        const char* name;
        QString text;
        TextEncoding encoding;
        QByteArray bytes;
    };
    // "Café €" can stay ANSI because E9 would announce a three-byte sequence and the blank after
    // it breaks that. D3 BE does form a sequence, for U+04FE, so that text has to change encoding.
    const Case cases[] = {
        {"ANSI holds it", QStringLiteral("Café €"), TextEncoding::Windows1252, "Caf\xE9 \x80"},
        {"ASCII", QStringLiteral("plain"), TextEncoding::Windows1252, "plain"},
        {"ANSI cannot hold Omega", QStringLiteral("Ω and é"), TextEncoding::Utf8, "\xCE\xA9 and \xC3\xA9"},
        // D3 BE in ANSI is also valid UTF-8 and would be read back as another character
        {"ANSI bytes that read as UTF-8", QStringLiteral("Ó¾"), TextEncoding::Utf8, "\xC3\x93\xC2\xBE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Windows1252 is only the wish; the returned Encoding tells what was really used.
        const EncodedText encoded = EncodeText(c.text, TextEncoding::Windows1252);
        EXPECT_EQ(encoded.Encoding, c.encoding);
        EXPECT_EQ(encoded.Bytes, c.bytes);
        // DecodeText is not told the encoding, so the bytes alone must lead back to the same text.
        EXPECT_EQ(DecodeText(encoded.Bytes).Text, c.text);
    }
}

}  // namespace
}  // namespace lanvrick
