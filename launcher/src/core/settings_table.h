// A typed table of settings keys, each with its name and the record field it fills.
#pragma once

#include <QString>
#include <span>
#include <variant>

#include "core/profile_file.h"

namespace lanvrick {

// One row of a typed table of settings keys: the key's name and the record field it fills. The
// default on reading is whatever the field holds before the read, so a record's built-in values
// are the table's defaults.
template <typename Record>
struct SettingKey {
    const char* Name = "";
    std::variant<int Record::*, bool Record::*, QString Record::*> Field;
};

// Integers are decimal; a value that is not one leaves `value` as it is.
void ReadSetting(const ProfileFile& profile, const QString& section, const QString& key, int& value);
// Any integer other than 0 is true; a value that is not an integer leaves `value` as it is.
void ReadSetting(const ProfileFile& profile, const QString& section, const QString& key, bool& value);
void ReadSetting(const ProfileFile& profile, const QString& section, const QString& key, QString& value);

void WriteSetting(ProfileFile& profile, const QString& section, const QString& key, int value);
// Written as "1" or "0".
void WriteSetting(ProfileFile& profile, const QString& section, const QString& key, bool value);
void WriteSetting(ProfileFile& profile, const QString& section, const QString& key, const QString& value);

template <typename Record>
void ReadSettings(const ProfileFile& profile, const QString& section, std::span<const SettingKey<Record>> keys,
                  Record& record) {
    for (const SettingKey<Record>& key : keys) {
        std::visit([&](auto field) { ReadSetting(profile, section, QString::fromUtf8(key.Name), record.*field); },
                   key.Field);
    }
}

// Writes the keys in the table's order.
template <typename Record>
void WriteSettings(ProfileFile& profile, const QString& section, std::span<const SettingKey<Record>> keys,
                   const Record& record) {
    for (const SettingKey<Record>& key : keys) {
        std::visit([&](auto field) { WriteSetting(profile, section, QString::fromUtf8(key.Name), record.*field); },
                   key.Field);
    }
}

}  // namespace lanvrick
