// What a DOS command line can hold: the program's name and the length of its parameters.
#pragma once

#include <QString>
#include <optional>

namespace lanvrick {

// DOS keeps 126 characters after a program's name, the blank before the parameters included;
// DOSBox cuts the rest off without a word.
inline constexpr int kMaxCommandTailChars = 126;
inline constexpr int kMaxParametersChars = kMaxCommandTailChars - 1;

enum class ProgramNameFit {
    Fits,
    // DOSBox cuts the name short and does not find the program, though an emulator that knows
    // long names may run it.
    LongerThanDOSNames,
    // No DOS command line can name the program.
    Refused,
};

struct ProgramNameCheck {
    ProgramNameFit Fit = ProgramNameFit::Fits;
    QString Message;  // for a name that does not fit, naming `path`
};

// How the program's `file_name` (the last part of `path`) fits a DOS command line: a blank, a
// control character or one of the characters DOS gives a meaning of its own (" * + , : ; < = > ?
// [ ] |) is refused; a name beyond eight characters, a dot and three more is only longer than DOS
// names.
ProgramNameCheck CheckProgramName(const QString& file_name, const QString& path);

// The message for `parameters` (already trimmed) that DOS would cut short, with the limit.
std::optional<QString> CheckParametersLength(const QString& parameters);

// A batch file, which the start-up section must CALL to come back to its "exit".
bool IsBatchFile(const QString& file_name);

}  // namespace lanvrick
