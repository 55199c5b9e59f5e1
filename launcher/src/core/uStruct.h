#pragma once

#include <QString>
#include <cstdint>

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

    friend bool operator==(const TAppEntry&, const TAppEntry&) = default;
};

}  // namespace lanvrick
