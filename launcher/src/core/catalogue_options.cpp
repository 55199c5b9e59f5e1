// Entries' DOSBox options: the options file beside the catalogue, attached on load or set aside.
#include <QFile>

#include "core/app_catalogue.h"
#include "core/atomic_file.h"
#include "core/options_file.h"
#include "core/uCmnFunc.h"
#include "core/uResStrs.h"

namespace lanvrick {
namespace {

// Options are matched to entries by position and by the checksum of the catalogue they were saved
// with. After a load, the file beside the catalogue is either attached to the entries just read or
// renamed out of the way. A rename that fails is remembered in options_to_set_aside_ and tried
// again before the next save, which stops if it fails once more. On saving, the options text is
// built from the catalogue's encoded bytes.
bool AnyEntryHasOptions(const std::vector<TAppEntry>& entries) {
    return std::any_of(entries.begin(), entries.end(), [](const TAppEntry& entry) { return !entry.Options.IsEmpty(); });
}

}  // namespace

// Runs after LoadCatalogue, whose loaded_ gives the path, checksum and range of entries; without
// it there is nothing to attach.
void AppCatalogue::AttachEntryOptions() {
    if (!loaded_) {
        return;
    }
    const QString path = OptionsFilePath(loaded_->Path);
    if (!QFile::exists(path)) {
        return;
    }
    const FileContents file = ReadWholeFile(path);
    if (!file.Ok) {
        options_to_set_aside_ = OptionsToSetAside{path, file.Error};
    } else {
        // A damaged catalogue lost entries, so their numbers in the options file may not hold.
        const QString checksum = damage_ ? QString() : loaded_->Checksum;
        const OptionsFileRead read = ReadOptionsFile(QString::fromUtf8(file.Bytes), loaded_->EntryCount, checksum);
        if (read.Error.isEmpty()) {
            for (const EntryOptionsRecord& record : read.Records) {
                // Record numbers count from the file's own first entry: with FirstEntry 10, record
                // 3 belongs to entries_[13].
                entries_[static_cast<std::size_t>(loaded_->FirstEntry + record.EntryIndex)].Options = record.Options;
            }
            return;
        }
        // An error without a line number concerns the file as a whole, and in a damaged catalogue
        // a line would mislead, so both get the general text.
        const QString reason = read.ErrorLine == 0 || damage_
                                   ? QString::fromUtf8(ResStrs::OptionsDoNotMatch)
                                   : FormatResStr(ResStrs::OptionsLineError, {read.ErrorLine, read.Error});
        options_to_set_aside_ = OptionsToSetAside{path, reason};
    }
    // On failure the record stays, for SetOptionsAsideBeforeSave to try again.
    if (!SetOptionsAside(*options_to_set_aside_, messages_).has_value()) {
        options_to_set_aside_.reset();
    }
}

// Renames rather than copies, which frees the path for a new options file. The user is told of
// either outcome; loaded_ must be set, as both messages name its path.
std::optional<QString> AppCatalogue::SetOptionsAside(const OptionsToSetAside& options, UserMessages& tell) {
    const QString kept = FreeNumberedName(options.Path + QStringLiteral(".kept"));
    QFile file(options.Path);
    if (!file.rename(kept)) {
        const QString error = PathAndReason(options.Path, file.errorString());
        ShowInformation(
            tell, FormatResStr(ResStrs::OptionsCannotBeSetAside, {options.Path, loaded_->Path, options.Reason, error}));
        return error;
    }
    ShowInformation(tell, FormatResStr(ResStrs::OptionsSetAside, {options.Path, loaded_->Path, options.Reason, kept}));
    return std::nullopt;
}

std::optional<QString> AppCatalogue::SetOptionsAsideBeforeSave(UserMessages& tell) {
    // The file may have gone since the load, and then nothing is left to protect.
    if (!options_to_set_aside_ || !QFile::exists(options_to_set_aside_->Path)) {
        options_to_set_aside_.reset();
        return std::nullopt;
    }
    if (const std::optional<QString> error = SetOptionsAside(*options_to_set_aside_, tell)) {
        return error;
    }
    options_to_set_aside_.reset();
    return std::nullopt;
}

// No value means that no entry has options, and SaveCatalogue then removes the old options file
// instead of writing an empty one.
std::optional<QByteArray> AppCatalogue::OptionsFileBytes(const QByteArray& catalogue_bytes) const {
    if (!AnyEntryHasOptions(entries_)) {
        return std::nullopt;
    }
    return FormatOptionsFile(entries_, CatalogueChecksum(catalogue_bytes)).toUtf8();
}

}  // namespace lanvrick
