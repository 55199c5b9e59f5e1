// Fuzz target: any catalogue file is refused untouched or loads, and saves and loads again alike.
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

#include "core/app_catalogue.h"
#include "core/uResStrs.h"

namespace {

class CountingMessages : public lanvrick::UserMessages {
public:
    lanvrick::MessageAnswer ShowMessage(const QString& caption, lanvrick::MessageIcon, const QString&,
                                        lanvrick::MessageButtons) override {
        ++shown;
        last_caption = caption;
        return lanvrick::MessageAnswer::Ok;
    }
    void EndProgram() override {}

    int shown = 0;
    QString last_caption;
};

QByteArray ReadBack(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Any file is either rejected untouched with one error, or accepted as (or converted to) the
// current layout; what loads saves and loads again to the same catalogue.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir folder;
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString path = folder.filePath(QStringLiteral("apps.txt"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(input) != input.size()) {
            __builtin_trap();
        }
    }
    lanvrick::SystemPaths paths{folder.path(), folder.filePath(QStringLiteral("lanvrick")), folder.path(), {}};
    CountingMessages messages;
    lanvrick::AppCatalogue catalogue(paths, messages);
    if (!catalogue.CheckAndUpgradeCatalogue(path)) {
        if (messages.shown != 1 || messages.last_caption != QLatin1String(lanvrick::ResStrs::CaptionError) ||
            ReadBack(path) != input) {
            __builtin_trap();
        }
        return 0;
    }
    // A current file is left as it is; an old one was rewritten in the current layout.
    const bool converted = messages.shown == 1;
    if (messages.shown > 1 || (converted ? !ReadBack(path).startsWith("Lanvrick-2\r\n") : ReadBack(path) != input)) {
        __builtin_trap();
    }
    catalogue.LoadCatalogue(path);
    const QString copy = folder.filePath(QStringLiteral("copy.txt"));
    if (catalogue.SaveCatalogue(copy)) {
        __builtin_trap();
    }
    lanvrick::AppCatalogue reloaded(paths, messages);
    reloaded.LoadCatalogue(copy);
    if (reloaded.GroupNames() != catalogue.GroupNames() || reloaded.Entries() != catalogue.Entries()) {
        __builtin_trap();
    }
    return 0;
}
