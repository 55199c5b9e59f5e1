// Integers, flags and texts read from and written to a profile file for the settings table.
#include "core/settings_table.h"

#include "core/uCmnFunc.h"

namespace lanvrick {

// Converts single settings between profile text and typed fields, with the overload chosen by the
// field's type. Numbers and flags are assigned only when ParseInt32 yields a value, so the caller
// must fill in defaults before reading.
void ReadSetting(const ProfileFile& profile, const QString& section, const QString& key, int& value) {
    if (const std::optional<std::int32_t> number = ParseInt32(profile.ReadString(section, key, QString()))) {
        value = *number;
    }
}

void ReadSetting(const ProfileFile& profile, const QString& section, const QString& key, bool& value) {
    if (const std::optional<std::int32_t> number = ParseInt32(profile.ReadString(section, key, QString()))) {
        // Both "2" and "-1" read as true; writing the flag back gives "1".
        value = *number != 0;
    }
}

void ReadSetting(const ProfileFile& profile, const QString& section, const QString& key, QString& value) {
    // The current value serves as its own default, so a missing key keeps it, while a key with
    // nothing after the equals sign empties it.
    value = profile.ReadString(section, key, value);
}

void WriteSetting(ProfileFile& profile, const QString& section, const QString& key, int value) {
    profile.WriteString(section, key, QString::number(value));
}

void WriteSetting(ProfileFile& profile, const QString& section, const QString& key, bool value) {
    profile.WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void WriteSetting(ProfileFile& profile, const QString& section, const QString& key, const QString& value) {
    profile.WriteString(section, key, value);
}

}  // namespace lanvrick
