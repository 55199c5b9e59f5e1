// One catalogue entry: a DOS application and the group it is shown under.
#pragma once

#include <QString>
#include <cstdint>

#include "core/entry_options.h"

namespace lanvrick {

// One catalogue entry: a DOS application and the group it is shown under.
struct TAppEntry {
    QString Name;
    QString PathToExecutable;
    QString Parameters;
    QString PathToIcon;
    QString UserManual;
    QString Description;
    std::int32_t GroupIndex = 0;
    // Not in the catalogue file: the options file beside it keeps them.
    EntryDOSBoxOptions Options;

    friend bool operator==(const TAppEntry&, const TAppEntry&) = default;
};

}  // namespace lanvrick
