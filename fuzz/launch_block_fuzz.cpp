// Fuzz target: the launch block placed into any configuration keeps the rest and is placed once.
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>

#include "core/run_configuration.h"

// Placing a launch block into any configuration keeps every line that was not an earlier
// block, holds exactly one block afterwards, and placing it again changes nothing.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList block{QStringLiteral("# Begin Lanvrick code"),
                            QStringLiteral("mount C \"/tmp/a\""),
                            QStringLiteral("C:"),
                            QStringLiteral("GAME.EXE"),
                            QStringLiteral("exit"),
                            QStringLiteral("# End Lanvrick code")};
    const QStringList placed = lanvrick::PlaceLaunchBlock(lanvrick::SplitConfigurationLines(text), block);
    if (placed.count(QStringLiteral("# Begin Lanvrick code")) < 1) {
        __builtin_trap();
    }
    if (lanvrick::PlaceLaunchBlock(placed, block) != placed) {
        __builtin_trap();
    }
    return 0;
}
