// The checks of an entry's DOSBox options: cycles, machine type, memory size, mounts.
#include "core/entry_options.h"

#include <QFileInfo>
#include <algorithm>

#include "core/uCmnFunc.h"
#include "core/uResStrs.h"

namespace lanvrick {
namespace {

// A whole decimal number from 1 to `maximum`, without sign or blanks.
bool IsNumberUpTo(const QString& text, int maximum) {
    // The empty text needs its own test, because all_of is true for an empty range. Comparing with
    // '0' to '9' also keeps out signs, blanks and the digits of other scripts.
    if (text.isEmpty() || !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        return false;
    }
    const std::optional<std::int32_t> value = ParseInt32(text);
    // Digits alone do not ensure a value: a number too long for 32 bits must be refused as well,
    // so the optional is tested before it is read.
    return value && *value >= 1 && *value <= maximum;
}

}  // namespace

// The list is built on the first call and shared afterwards. Its spelling is what CheckMachine
// accepts, and its order is the one the user sees in that check's message.
const QStringList& MachineTypes() {
    static const QStringList types = {
        QStringLiteral("hercules"),      QStringLiteral("cga"),         QStringLiteral("tandy"),
        QStringLiteral("pcjr"),          QStringLiteral("ega"),         QStringLiteral("vgaonly"),
        QStringLiteral("svga_s3"),       QStringLiteral("svga_et3000"), QStringLiteral("svga_et4000"),
        QStringLiteral("svga_paradise"), QStringLiteral("vesa_nolfb"),  QStringLiteral("vesa_oldvbe"),
    };
    return types;
}

std::optional<QString> CheckCycles(const QString& cycles) {
    // An empty text passes as an option that is not set. The words must match exactly: "max"
    // passes, while "Max", "0" and "3000 " with its blank are refused.
    if (cycles.isEmpty() || cycles == QStringLiteral("auto") || cycles == QStringLiteral("max") ||
        IsNumberUpTo(cycles, kMaxFixedCycles)) {
        return std::nullopt;
    }
    return FormatResStr(ResStrs::InvalidCycles, {kMaxFixedCycles, cycles});
}

std::optional<QString> CheckMachine(const QString& machine) {
    // The comparison heeds case, so "cga" passes and "CGA" is refused.
    if (machine.isEmpty() || MachineTypes().contains(machine)) {
        return std::nullopt;
    }
    return FormatResStr(ResStrs::InvalidMachine, {machine, MachineTypes().join(QStringLiteral(", "))});
}

std::optional<QString> CheckMemorySize(const QString& memory_size) {
    if (memory_size.isEmpty() || IsNumberUpTo(memory_size, kMaxMemorySizeMb)) {
        return std::nullopt;
    }
    return FormatResStr(ResStrs::InvalidMemorySize, {kMaxMemorySizeMb, memory_size});
}

std::optional<QString> CheckMountDrive(const QString& drive) {
    // The size is tested first, so an empty text is refused before its first character is read. Z
    // is left out because DOSBox keeps that drive for itself; a small letter is refused too, which
    // lets CheckEntryOptions compare drives as they stand.
    if (drive.size() == 1 && drive[0] >= u'A' && drive[0] <= u'Y') {
        return std::nullopt;
    }
    return FormatResStr(ResStrs::InvalidMountDrive, {drive});
}

std::optional<QString> CheckEntryOptions(const EntryDOSBoxOptions& options, const QString& program_drive) {
    // All three checks run before the loop starts, and the first error in the order cycles,
    // machine, memory is the one returned.
    for (const std::optional<QString>& error :
         {CheckCycles(options.Cycles), CheckMachine(options.Machine), CheckMemorySize(options.MemorySize)}) {
        if (error) {
            return error;
        }
    }
    // The program's drive counts as taken from the start, in capitals like the mounts. With
    // program drive "c" and mounts D and C, D is added to the list and C is then refused; a second
    // D would be refused the same way.
    QStringList taken = {program_drive.toUpper()};
    for (const ExtraMount& mount : options.Mounts) {
        if (const std::optional<QString> error = CheckMountDrive(mount.Drive)) {
            return error;
        }
        if (taken.contains(mount.Drive)) {
            return FormatResStr(ResStrs::MountDriveTaken, {mount.Drive});
        }
        taken.append(mount.Drive);
    }
    return std::nullopt;
}

// Looks at the disk, which CheckEntryOptions does not, so it belongs just before a run: a folder
// or image can vanish after the options were accepted. The first missing one is reported.
std::optional<QString> MissingMountPath(const EntryDOSBoxOptions& options) {
    for (const ExtraMount& mount : options.Mounts) {
        // A folder mount must be a directory; a path that leads to a plain file counts as missing.
        if (mount.Kind == MountKind::Folder && !QFileInfo(mount.Path).isDir()) {
            return FormatResStr(ResStrs::MountFolderMissing, {mount.Drive, mount.Path});
        }
        if (mount.Kind == MountKind::CdImage && !FileExists(mount.Path)) {
            return FormatResStr(ResStrs::MountImageMissing, {mount.Drive, mount.Path});
        }
    }
    return std::nullopt;
}

}  // namespace lanvrick
