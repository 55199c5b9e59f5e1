// Catalogue entries started in DOSBox on a configuration written for the run; the documents.
#include "core/dosbox_runner.h"

#include <QDir>
#include <algorithm>

#include "core/atomic_file.h"
#include "core/dos_command_line.h"
#include "core/readme_location.h"
#include "core/run_configuration.h"
#include "core/text_encoding.h"
#include "core/uCmnFunc.h"
#include "core/uResStrs.h"

namespace lanvrick {
namespace {

// Starts entries in DOSBox on a configuration written for the run. RunSelectedApplication checks
// the program, the mounts, the launch block and the name before it writes anything, then takes
// DOSBox's own configuration as the source: the one in the DOSBox folder, else the one DOSBox
// names when asked. The run's configuration and the answer in "stdout.txt" both lie in the
// catalogue's folder, which is also the working folder for the query and the run. The steps that
// build, write or query hand back an error text, and the caller shows it.
const QString kConfigFileName = QString::fromUtf8(kDOSBoxConfigFileName);
const QString kOutputFileName = QStringLiteral("stdout.txt");

// DOSBox finds a file in a mounted folder without regard to case, so a program is there when its
// folder holds a file of that name in any case.
bool ProgramIsThere(const QString& path) {
    const ProgramPath program = SplitProgramPath(path);
    const QDir folder(program.Folder);
    // An empty folder has to be refused here, since QDir takes an empty path as the current folder
    // and a bare file name would be looked for there.
    if (program.Folder.isEmpty() || program.FileName.isEmpty() || !folder.exists()) {
        return false;
    }
    // Hidden and system files are asked for by name, because entryList leaves them out otherwise.
    const QStringList files = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    // On a file system that tells case apart, a path ending in "game.exe" is still found when the
    // folder holds "GAME.EXE".
    return std::any_of(files.begin(), files.end(),
                       [&](const QString& name) { return name.compare(program.FileName, Qt::CaseInsensitive) == 0; });
}

}  // namespace

// Settings, catalogue, messages and the members of `services` are held by reference, so they must
// outlive the runner. The settings are read again on each use, so a changed DOSBox folder counts
// from the next call on.
DOSBoxRunner::DOSBoxRunner(const LauncherSettings& settings, const AppCatalogue& catalogue, RunnerServices services,
                           UserMessages& messages, std::chrono::milliseconds query_time_limit)
    : settings_(settings),
      catalogue_(catalogue),
      services_(services),
      messages_(messages),
      query_time_limit_(query_time_limit) {}

QString DOSBoxRunner::DOSBoxFolder() const {
    return IncludeTrailingPathDelimiter(settings_.Options().DOSBoxFolder);
}

QString DOSBoxRunner::DOSBoxProgram() const {
    return DOSBoxFolder() + QString::fromUtf8(kDOSBoxProgramName);
}

QString DOSBoxRunner::RunConfigurationPath() const {
    return catalogue_.CatalogueFolder() + kConfigFileName;
}

QStringList DOSBoxRunner::ConsolePrefix() const {
    return settings_.Options().HideConsole ? QStringList{QStringLiteral("-noconsole")} : QStringList();
}

QStringList DOSBoxRunner::RunParameters() const {
    return ConsolePrefix() + QStringList{QStringLiteral("-conf"), RunConfigurationPath()};
}

// The false result lets a caller show the message and fail in one return statement.
bool DOSBoxRunner::ShowFailure(const QString& text) {
    ShowError(messages_, text);
    return false;
}

LaunchBlock DOSBoxRunner::BuildLaunchBlock(const QString& path, const QString& parameters,
                                           const EntryDOSBoxOptions& entry_options) const {
    // The namespace is needed: without it the name would find this method itself and not the free
    // function.
    return lanvrick::BuildLaunchBlock(path, parameters, settings_.Options(), entry_options);
}

std::optional<QString> DOSBoxRunner::WriteRunConfiguration(const QString& source, const QString& target,
                                                           const QString& path, const QString& parameters,
                                                           const EntryDOSBoxOptions& entry_options) const {
    const LaunchBlock block = BuildLaunchBlock(path, parameters, entry_options);
    // An error in the block returns before the target is written, so an earlier configuration
    // there stays as it was.
    if (!block.Error.isEmpty()) {
        return block.Error;
    }
    return lanvrick::WriteRunConfiguration(source, target, block.Lines, settings_.Options(),
                                           services_.Screen.PrimaryScreenSize(), entry_options);
}

// When DOSBox does not start, false is passed on without a message box; RunCommandLine notices
// that by the unchanged message count and prints a line of its own.
bool DOSBoxRunner::StartDOSBoxOnRunConfiguration() {
    return services_.Starter.StartDetached(DOSBoxProgram(), RunParameters(), catalogue_.CatalogueFolder());
}

bool DOSBoxRunner::RunSelectedApplication(const QString& path, const QString& parameters,
                                          const EntryDOSBoxOptions& entry_options) {
    // DOSBox would start on a mount of nothing and close again at once.
    if (!ProgramIsThere(path)) {
        return ShowFailure(FormatResStr(ResStrs::FileNotFound, {path}));
    }
    // DOSBox would only say so in its own window, and run the program without the drive.
    if (const std::optional<QString> missing = MissingMountPath(entry_options)) {
        return ShowFailure(*missing);
    }
    // Told before DOSBox is asked anything: with AutoClose a run DOS cannot make ends at once.
    if (const LaunchBlock block = BuildLaunchBlock(path, parameters, entry_options); !block.Error.isEmpty()) {
        // This block is built only for its error; WriteRunConfiguration builds it again from the
        // same arguments.
        return ShowFailure(block.Error);
    }
    // Cancelling is the user's own choice, so it ends the run without an error message.
    if (!ConfirmProgramName(path)) {
        return false;
    }
    const QString own_config = DOSBoxFolder() + kConfigFileName;
    const QString missing_program = QString::fromUtf8(ResStrs::DOSBoxExecutableMissing);
    // A configuration beside DOSBox is used without asking DOSBox. Here the run's configuration is
    // written before the program is looked for; on the way below the program must be there first,
    // because the query starts it.
    if (FileExists(own_config)) {
        if (const std::optional<QString> error =
                WriteRunConfiguration(own_config, RunConfigurationPath(), path, parameters, entry_options)) {
            return ShowFailure(*error);
        }
        return FileExists(DOSBoxProgram()) ? StartDOSBoxOnRunConfiguration() : ShowFailure(missing_program);
    }
    if (!FileExists(DOSBoxProgram())) {
        return ShowFailure(missing_program);
    }
    const ConfigPathQuery query = QueryDOSBoxConfigPath();
    if (!query.Failure.isEmpty()) {
        return ShowFailure(query.Failure);
    }
    // The path is whatever DOSBox printed, so it is checked before it serves as the source.
    if (!FileExists(query.Path)) {
        return ShowFailure(QString::fromUtf8(ResStrs::DOSBoxConfigMissing));
    }
    if (const std::optional<QString> error =
            WriteRunConfiguration(query.Path, RunConfigurationPath(), path, parameters, entry_options)) {
        return ShowFailure(*error);
    }
    return StartDOSBoxOnRunConfiguration();
}

bool DOSBoxRunner::ConfirmProgramName(const QString& path) {
    const ProgramNameCheck name = CheckProgramName(SplitProgramPath(path).FileName, path);
    // Only a name that is too long brings up the question: "GAME.EXE" passes silently,
    // "LONGNAME12.EXE" asks, having 10 characters before the dot where 8 fit. A refused name
    // passes here too, so callers must not take true to mean that DOS can name the program.
    if (name.Fit != ProgramNameFit::LongerThanDOSNames) {
        return true;
    }
    return messages_.ShowMessage(QString::fromUtf8(ResStrs::CaptionWarning), MessageIcon::Warning, name.Message,
                                 MessageButtons::RunAnywayCancel) == MessageAnswer::RunAnyway;
}

// Shows no message itself; the caller gets either a path or the text of the failure. Each way a
// query can fail has its own text: too slow, not run, ended with an error code, or no answer to
// read.
ConfigPathQuery DOSBoxRunner::QueryDOSBoxConfigPath() {
    const QString folder = catalogue_.CatalogueFolder();
    const ConsoleRunResult run = services_.Console.Run(
        DOSBoxProgram(), {QStringLiteral("-printconf"), QStringLiteral("-noconsole")}, folder, query_time_limit_);
    if (run.TimedOut) {
        return {{},
                FormatResStr(ResStrs::DOSBoxQueryTimedOut,
                             {QString::number(static_cast<double>(query_time_limit_.count()) / 1000.0, 'g', 3)})};
    }
    if (!run.Ran) {
        QString failure = FormatResStr(ResStrs::CannotRunDOSBoxForConfigPath, {run.ErrorNumber, run.ErrorText});
        if (!run.ErrorPath.isEmpty()) {
            failure += QStringLiteral("\r\n") + run.ErrorPath;
        }
        return {{}, failure};
    }
    if (run.ExitCode != 0) {
        return {{}, FormatResStr(ResStrs::DOSBoxConfigPathExitCode, {run.ExitCode})};
    }
    const QString output_path = folder + kOutputFileName;
    const FileContents output = ReadWholeFile(output_path);
    // An unreadable file and one without lines both give an empty list, so they share one message
    // and first() below is not called on an empty list.
    const QStringList lines = output.Ok ? SplitConfigurationLines(DecodeText(output.Bytes).Text) : QStringList();
    if (lines.isEmpty()) {
        return {{}, FormatResStr(ResStrs::CannotReadDOSBoxOutput, {output_path})};
    }
    return {lines.first(), {}};
}

// Unlike a run of an entry, this passes no "-conf" and starts in the DOSBox folder, so nothing is
// written and no entry's options apply.
bool DOSBoxRunner::RunDOSBoxPlain() {
    if (!FileExists(DOSBoxProgram())) {
        return ShowFailure(QString::fromUtf8(ResStrs::DOSBoxExecutableMissing));
    }
    return services_.Starter.StartDetached(DOSBoxProgram(), ConsolePrefix(), DOSBoxFolder());
}

void DOSBoxRunner::OpenUserManual(const QString& path) {
    // Checked first, so that a missing manual is told as such and not as a file the desktop has no
    // program for.
    if (!FileExists(path)) {
        ShowFailure(FormatResStr(ResStrs::FileNotFound, {path}));
        return;
    }
    OpenDocument(path);
}

void DOSBoxRunner::OpenHelpContents() {
    OpenDocument(ReadmePath(settings_.ProgramFolder()));
}

void DOSBoxRunner::OpenDocument(const QString& path) {
    // Nothing would happen on the screen, and the user would not learn why.
    if (!services_.Documents.OpenDocument(path)) {
        ShowFailure(FormatResStr(ResStrs::CannotOpenDocument, {path}) + QStringLiteral("\r\n") +
                    QString::fromUtf8(ResStrs::NoDocumentHandler));
    }
}

}  // namespace lanvrick
