// Starting entries in DOSBox with a per-run configuration, and opening the manual and help.
#pragma once

#include <QString>
#include <QStringList>
#include <chrono>

#include "core/app_catalogue.h"
#include "core/launch_block.h"
#include "core/launcher_settings.h"
#include "core/process_services.h"
#include "core/user_messages.h"

namespace lanvrick {

// How long DOSBox may take to say where its configuration is; it answers at once, so one that
// takes longer hangs and would freeze the window.
inline constexpr std::chrono::milliseconds kConfigQueryTimeLimit{10000};

struct RunnerServices {
    ProgramStarter& Starter;
    ConsoleProgramRunner& Console;
    DocumentOpener& Documents;
    const ScreenInfo& Screen;
};

// The path DOSBox reported for its configuration, or the message that says why there is none.
struct ConfigPathQuery {
    QString Path;
    QString Failure;  // empty when Path holds the answer
};

// Starts catalogue entries in DOSBox with a configuration written for the run, and opens the
// documents of the Run and Help menus. Every failure is told through the error message box;
// the operations that start a program return whether they started it.
class DOSBoxRunner {
public:
    DOSBoxRunner(const LauncherSettings& settings, const AppCatalogue& catalogue, RunnerServices services,
                 UserMessages& messages, std::chrono::milliseconds query_time_limit = kConfigQueryTimeLimit);

    // Run Application: writes the per-run configuration from DOSBox's own, with the entry's
    // options, and starts DOSBox on it. A program's name longer than DOS names is run only when
    // the user says so to the warning.
    bool RunSelectedApplication(const QString& path, const QString& parameters,
                                const EntryDOSBoxOptions& entry_options = {});
    // Run > DOSBox: DOSBox in its folder with its own configuration.
    bool RunDOSBoxPlain();
    // Both tell the user when the desktop does not take the file.
    void OpenUserManual(const QString& path);
    void OpenHelpContents();

    ConfigPathQuery QueryDOSBoxConfigPath();
    // The error's text when the configuration could not be written.
    std::optional<QString> WriteRunConfiguration(const QString& source, const QString& target, const QString& path,
                                                 const QString& parameters,
                                                 const EntryDOSBoxOptions& entry_options = {}) const;
    LaunchBlock BuildLaunchBlock(const QString& path, const QString& parameters,
                                 const EntryDOSBoxOptions& entry_options = {}) const;
    // "-noconsole" when the console is hidden, then "-conf" and the per-run configuration.
    QStringList RunParameters() const;

    // The DOSBox folder with its trailing separator.
    QString DOSBoxFolder() const;

private:
    QStringList ConsolePrefix() const;
    QString DOSBoxProgram() const;
    QString RunConfigurationPath() const;
    bool StartDOSBoxOnRunConfiguration();
    bool ShowFailure(const QString& text);
    void OpenDocument(const QString& path);
    // True to go on: the name fits DOS, or the user runs a longer one anyway.
    bool ConfirmProgramName(const QString& path);

    const LauncherSettings& settings_;
    const AppCatalogue& catalogue_;
    RunnerServices services_;
    UserMessages& messages_;
    std::chrono::milliseconds query_time_limit_;
};

}  // namespace lanvrick
