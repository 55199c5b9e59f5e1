#pragma once

#include <QString>
#include <initializer_list>
#include <variant>

namespace lanvrick {

// Every text the launcher shows, in one table, so a translation or a review finds them all.
namespace ResStrs {
inline constexpr char CaptionError[] = "Error";
inline constexpr char CaptionWarning[] = "Warning";
inline constexpr char CaptionInformation[] = "Information";
inline constexpr char CaptionConfirmation[] = "Confirmation";

inline constexpr char DatabaseUpdated[] = "Database was successfully updated from the version %d to %d.";
inline constexpr char InvalidDatabaseFormat[] = "Invalid file format of the database.";
inline constexpr char ErrorReadingDatabase[] = "Error on reading the database: %s";
inline constexpr char ErrorWritingUpdatedDatabase[] = "Error on writing the updated database: %s";
inline constexpr char ErrorWritingDatabase[] = "Error on writing the database: %s";
inline constexpr char InvalidNumericInput[] = "Invalid numeric input";
inline constexpr char DOSBoxFolderMissing[] =
    "The DOSBox folder has not been specified or doesn't exist. Please set it on the panel accessible "
    "through the toolbar menu \"Edit\" -- \"Settings\".";
}  // namespace ResStrs

using FormatArg = std::variant<int, QString>;

// Fills a resource string: %d takes an int, %s a text, %% is a percent sign. A directive whose
// argument is missing or of the other kind is left as written, so a wrong call shows in the text.
QString FormatResStr(const char* pattern, std::initializer_list<FormatArg> args);

}  // namespace lanvrick
