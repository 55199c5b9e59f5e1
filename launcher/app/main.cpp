// Lanvrick's entry point: the main window without arguments, the command line with them.
#include <QApplication>
#include <iostream>

#include "core/command_line.h"
#include "core/system_paths.h"
#include "core/system_process_services.h"
#include "core/termination_signals.h"
#include "desktop/desktop_document_opener.h"
#include "gui/application_setup.h"
#include "gui/desktop_screen_info.h"
#include "gui/qt_ui_services.h"
#include "gui/uMain.h"
#include "gui/web_address_opener.h"
#include "gui/window_system.h"

namespace {

int RunWindow(QApplication& application) {
    lanvrick::QtUserMessages messages;
    lanvrick::SystemProgramStarter starter;
    lanvrick::SystemConsoleRunner console;
    lanvrick::DesktopDocumentOpener documents;
    lanvrick::WebAddressOpener opener(documents);
    lanvrick::QtFileDialogs files;
    lanvrick::QtFolderBrowser folders;
    lanvrick::QtInputBox input;
    const lanvrick::DesktopScreenInfo screen;
    lanvrick::TfmMain window(lanvrick::SystemPathsFromEnvironment(),
                             {messages, starter, console, opener, files, folders, input, screen});
    if (!window.StartedUp()) {
        return static_cast<int>(lanvrick::ExitCode::Failed);
    }
    // A logout or a shutdown ends the program with a signal: the changes are saved as at a close,
    // and the shutdown runs when the event loop has ended. The code says which signal it was.
    const lanvrick::TerminationSignals termination([&](int signal_number) {
        window.SaveWithoutAsking(std::cerr);
        QCoreApplication::exit(128 + signal_number);
    });
    window.show();
    return application.exec();
}

}  // namespace

// Without arguments the window opens; with them the command line does the work, with no need
// of a display.
int main(int argc, char** argv) {
    if (argc <= 1) {
        // Before the application starts any thread, so that they all leave the signals to the window.
        lanvrick::HoldTerminationSignals();
        const std::unique_ptr<QApplication> application = lanvrick::OpenWindowSystem(argc, argv);
        lanvrick::SetUpApplication();
        return RunWindow(*application);
    }
    QCoreApplication application(argc, argv);
    lanvrick::SystemProgramStarter starter;
    lanvrick::SystemConsoleRunner console;
    lanvrick::DesktopDocumentOpener documents;
    const lanvrick::ExitCode code =
        lanvrick::RunCommandLine(application.arguments().mid(1), lanvrick::SystemPathsFromEnvironment(), starter,
                                 console, documents, std::cout, std::cerr);
    return static_cast<int>(code);
}
