// Fuzz target: a profile file comes back byte for byte untouched, and a written key reads back.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "core/profile_file.h"

// Any file comes back byte for byte when untouched; after a write its key reads back, from the
// bytes written, as the value given, and the file has gained at most three line ends (a section,
// its key and the one a last line lacked).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    lanvrick::ProfileFile profile = lanvrick::ProfileFile::FromBytes(input);
    if (profile.ToBytes() != input) {
        __builtin_trap();
    }
    profile.WriteString(QStringLiteral("SDL"), QStringLiteral("FullScreen"), QStringLiteral("true"));
    const QByteArray written = profile.ToBytes();
    const lanvrick::ProfileFile reread = lanvrick::ProfileFile::FromBytes(written);
    if (reread.ReadString(QStringLiteral("sdl"), QStringLiteral("fullscreen"), QString()) != QStringLiteral("true")) {
        __builtin_trap();
    }
    if (written.count('\n') > input.count('\n') + 3) {
        __builtin_trap();
    }
    return 0;
}
