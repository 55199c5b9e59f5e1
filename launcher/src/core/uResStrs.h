// Every text the launcher shows, in one table, and the filling in of their arguments.
#pragma once

#include <QString>
#include <cstdint>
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
inline constexpr char DamagedDatabaseKept[] =
    "The database %s could not be read at line %d (%s), so nothing from line %d on was loaded.\r\n"
    "Before the changes are saved, the file as it was has been kept as:\r\n%s";
inline constexpr char ReadErrorAtLine[] = "%s: line %d: %s";
inline constexpr char DatabaseChangedElsewhere[] =
    "The database %s was changed elsewhere after this window loaded it.\r\n"
    "Keep Mine saves this window's catalogue over it and keeps the other copy beside it (\"apps.txt.other\"); "
    "Take Theirs gives up the changes made in this window; Save As saves them in another file.";
inline constexpr char ChangedDatabaseKept[] =
    "The database %s was changed elsewhere after this window loaded it. Before this window's catalogue was "
    "saved over it, the other copy has been kept as:\r\n%s";
inline constexpr char DatabaseOpenElsewhere[] =
    "The database %s is already open in another Lanvrick window.\r\nOpen it read-only here (nothing changed in "
    "this window will be saved), or quit?";
inline constexpr char DamagedDatabaseListed[] = "%s: line %d: %s; nothing from line %d on was read";
inline constexpr char DOSBoxFolderMissing[] =
    "The DOSBox folder has not been specified or doesn't exist. Please set it on the panel accessible "
    "through the toolbar menu \"Edit\" -- \"Settings\".";

inline constexpr char DOSBoxExecutableMissing[] =
    "Cannot find the DOSBox's main executable. Please set the folder path on the panel accessible through the "
    "toolbar menu \"Edit\" -- \"Settings\".";
inline constexpr char CannotRunDOSBoxForConfigPath[] =
    "Cannot run DOSBox to get the configuration file path.\r\nError %x: %s";
inline constexpr char DOSBoxConfigPathExitCode[] =
    "Error on getting the configuration file path: DOSBox returned a nonzero code %u.";
inline constexpr char DOSBoxQueryTimedOut[] =
    "Cannot run DOSBox to get the configuration file path.\r\nDOSBox did not answer within %s s and was stopped.";
inline constexpr char CannotReadDOSBoxOutput[] = "Cannot read the DOSBox's output at:\r\n%s";
inline constexpr char DOSBoxConfigMissing[] =
    "Cannot find the DOSBox's configuration file. Try to use the Reset Options command in the DOSBox's Start menu "
    "folder.";
inline constexpr char FileNotFound[] = "Cannot find the file:\r\n%s";
// A manual or the help the desktop did not take; the second line says why.
inline constexpr char CannotOpenDocument[] = "Cannot open the file:\r\n%s";
inline constexpr char NoDocumentHandler[] = "The desktop has no program that opens files of this kind.";
// Without a home folder the per-user files would land in a folder under the root.
inline constexpr char NoHomeFolder[] =
    "Cannot find your home folder: HOME is not set and the user database has none for user %d.\r\nSet HOME "
    "(or XDG_CONFIG_HOME) and start Lanvrick again.";
// The run time's texts for a file that cannot be opened or created.
inline constexpr char CannotOpenFile[] = "Cannot open file \"%s\". %s";
inline constexpr char CannotCreateFile[] = "Cannot create file \"%s\". %s";
// DOSBox's start-up section has no way to quote these, so a run that needs them is refused.
inline constexpr char FolderCannotBeMounted[] =
    "Cannot mount the application's folder in DOSBox: its path contains a double quote or a line break.\r\n%s";
inline constexpr char FolderPathTooLong[] =
    "Cannot mount the application's folder in DOSBox: its path is too long (the mount line may have at most %d "
    "bytes).\r\n%s";
inline constexpr char FileNameHasLineBreak[] =
    "Cannot start the application in DOSBox: its file name contains a line break.\r\n%s";
inline constexpr char ParametersHaveLineBreak[] =
    "Cannot start the application in DOSBox: its parameters contain a line break.";
// DOS reads a program's name and parameters from one line of its own making.
inline constexpr char ProgramNameRefused[] =
    "Cannot start the application in DOSBox: DOS cannot take %s in a program's name.\r\n%s";
inline constexpr char ABlank[] = "a blank";
inline constexpr char AControlCharacter[] = "a control character";
inline constexpr char TheCharacter[] = "the character '%s'";
inline constexpr char ProgramNameLongerThanDOSNames[] =
    "The program's name is longer than DOS names (eight characters, a dot and three more): DOSBox cuts it short "
    "and does not find the program, though an emulator that knows long names may run it.\r\n%s";
inline constexpr char ParametersTooLong[] =
    "The parameters are too long for DOS: it keeps %d characters after the program's name, the blank before "
    "the parameters included, so they may have at most %d; these have %d (a character outside ASCII counts "
    "as two or more).";

// The per-entry DOSBox options.
inline constexpr char InvalidCycles[] =
    "The cycles must be \"auto\", \"max\" or a whole number from 1 to %d, not \"%s\".";
inline constexpr char InvalidMachine[] = "The machine type \"%s\" is not one DOSBox knows. It must be one of: %s.";
inline constexpr char InvalidMemorySize[] =
    "The memory size must be a whole number of megabytes from 1 to %d, not \"%s\".";
inline constexpr char InvalidMountDrive[] =
    "The drive of an extra mount must be one letter from A to Y (Z is DOSBox's own), not \"%s\".";
inline constexpr char MountDriveTaken[] =
    "The drive %s: of an extra mount is already taken by the application's own drive or another mount.";
inline constexpr char MountPathCannotBeMounted[] =
    "Cannot mount drive %s: in DOSBox: its path contains a double quote or a line break.\r\n%s";
inline constexpr char MountPathTooLong[] =
    "Cannot mount drive %s: in DOSBox: its path is too long (the mount line may have at most %d bytes).\r\n%s";
inline constexpr char MountFolderMissing[] = "The folder of drive %s: doesn't exist:\r\n%s";
inline constexpr char MountImageMissing[] = "The CD image of drive %s: doesn't exist:\r\n%s";
inline constexpr char OptionsSetAside[] =
    "The DOSBox options in %s do not belong to the database %s as it is now (%s), so they were not given to any "
    "entry.\r\nThey have been kept as:\r\n%s";
inline constexpr char OptionsCannotBeSetAside[] =
    "The DOSBox options in %s do not belong to the database %s as it is now (%s), and they could not be kept "
    "aside: %s";
inline constexpr char OptionsDoNotMatch[] = "the database was changed elsewhere";
inline constexpr char OptionsLineError[] = "line %d: %s";

inline constexpr char FileDoesNotExist[] =
    "File '%s' doesn't exist.\r\nPlease enter a correct full path to an executable or use the button \"Browse\" "
    "to select it.";
inline constexpr char OverwriteEntry[] = "Entry with the name '%s' already exists. Do you want to overwrite it?";
inline constexpr char ConfirmDeleteEntry[] =
    "This operation cannot be undone. Are you sure you want to delete the currently selected entry?";
inline constexpr char ConfirmDeleteGroup[] =
    "This operation cannot be undone. Are you sure you want to delete the current group with all of its items?";
// Shown when a command fails with something that carries no text of its own.
inline constexpr char UnknownError[] = "The command failed for a reason the program cannot name.";
}  // namespace ResStrs

using FormatArg = std::variant<int, std::uint32_t, QString>;

// Fills a resource string: %d takes an int, %u an unsigned number in decimal, %x one in upper-case
// hexadecimal, %s a text, %% is a percent sign. A directive whose
// argument is missing or of the other kind is left as written, so a wrong call shows in the text.
QString FormatResStr(const char* pattern, std::initializer_list<FormatArg> args);

}  // namespace lanvrick
