// What a DOS command line can hold: the program's name and the length of its parameters.
#include "core/dos_command_line.h"

#include "core/uResStrs.h"

namespace lanvrick {
namespace {

constexpr int kMaxBaseNameChars = 8;
constexpr int kMaxExtensionChars = 3;

// The characters DOS separates, redirects or matches on, so no name can hold them ("/" and "\\"
// end the folder part before the name).
const QString kCharactersDOSTakesForItself = QStringLiteral("\"*+,:;<=>?[]|");

// Why no DOS command line can hold `file_name`, in the words of the message; empty when one can.
QString WhyNotOnACommandLine(const QString& file_name) {
    for (const QChar character : file_name) {
        if (character == u' ') {
            return QString::fromUtf8(ResStrs::ABlank);
        }
        if (character.unicode() < 0x20 || character.unicode() == 0x7F) {
            return QString::fromUtf8(ResStrs::AControlCharacter);
        }
        if (kCharactersDOSTakesForItself.contains(character)) {
            return FormatResStr(ResStrs::TheCharacter, {QString(character)});
        }
    }
    return QString();
}

// Eight characters at most, then at most one dot and three more, counted as the bytes DOSBox gets.
bool FitsDOSNames(const QString& file_name) {
    const QByteArray name = file_name.toUtf8();
    const qsizetype dot = name.indexOf('.');
    if (dot < 0) {
        return !name.isEmpty() && name.size() <= kMaxBaseNameChars;
    }
    return dot > 0 && dot <= kMaxBaseNameChars && name.indexOf('.', dot + 1) < 0 &&
           name.size() - dot - 1 <= kMaxExtensionChars;
}

}  // namespace

ProgramNameCheck CheckProgramName(const QString& file_name, const QString& path) {
    if (const QString why = WhyNotOnACommandLine(file_name); !why.isEmpty()) {
        return {ProgramNameFit::Refused, FormatResStr(ResStrs::ProgramNameRefused, {why, path})};
    }
    if (!FitsDOSNames(file_name)) {
        return {ProgramNameFit::LongerThanDOSNames, FormatResStr(ResStrs::ProgramNameLongerThanDOSNames, {path})};
    }
    return {};
}

std::optional<QString> CheckParametersLength(const QString& parameters) {
    // DOSBox hands the bytes of its configuration file on: a character outside ASCII takes more.
    const int length = static_cast<int>(parameters.toUtf8().size());
    if (length <= kMaxParametersChars) {
        return std::nullopt;
    }
    return FormatResStr(ResStrs::ParametersTooLong, {kMaxCommandTailChars, kMaxParametersChars, length});
}

bool IsBatchFile(const QString& file_name) {
    return file_name.endsWith(QStringLiteral(".bat"), Qt::CaseInsensitive);
}

}  // namespace lanvrick
