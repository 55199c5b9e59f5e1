// The DOSBox options one entry runs with (cycles, machine, memory, mounts) and their checks.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace lanvrick {

// A folder mounted as a drive, or a CD image mounted with "imgmount".
enum class MountKind { Folder, CdImage };

struct ExtraMount {
    QString Drive;  // one upper-case letter
    MountKind Kind = MountKind::Folder;
    QString Path;

    friend bool operator==(const ExtraMount&, const ExtraMount&) = default;
};

// The DOSBox settings one entry runs with; an empty text leaves DOSBox's own value.
struct EntryDOSBoxOptions {
    QString Cycles;      // "auto", "max" or a number
    QString Machine;     // one of MachineTypes()
    QString MemorySize;  // megabytes
    std::vector<ExtraMount> Mounts;

    bool IsEmpty() const { return Cycles.isEmpty() && Machine.isEmpty() && MemorySize.isEmpty() && Mounts.empty(); }
    friend bool operator==(const EntryDOSBoxOptions&, const EntryDOSBoxOptions&) = default;
};

inline constexpr int kMaxFixedCycles = 1000000;
// The installed DOSBox takes at most 63 MB.
inline constexpr int kMaxMemorySizeMb = 63;

// The machine types DOSBox knows, in the order it lists them.
const QStringList& MachineTypes();

// The message that says what is wrong with one value, or nothing when it is right (an empty
// value is right: it leaves DOSBox's own).
std::optional<QString> CheckCycles(const QString& cycles);
std::optional<QString> CheckMachine(const QString& machine);
std::optional<QString> CheckMemorySize(const QString& memory_size);
// A drive of an extra mount: one letter A to Y (Z is DOSBox's own drive).
std::optional<QString> CheckMountDrive(const QString& drive);

// Every value of `options` checked, and the drives of the mounts against each other and the
// program's own `program_drive`. The paths are checked by the launch block, their presence by
// MissingMountPath.
std::optional<QString> CheckEntryOptions(const EntryDOSBoxOptions& options, const QString& program_drive);
// The message for the first mount whose folder or image is not there.
std::optional<QString> MissingMountPath(const EntryDOSBoxOptions& options);

}  // namespace lanvrick
