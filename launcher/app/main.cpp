#include <QCoreApplication>
#include <iostream>

#include "command_line.h"
#include "desktop_document_opener.h"
#include "system_paths.h"
#include "system_process_services.h"

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    lanvrick::SystemProgramStarter starter;
    lanvrick::SystemConsoleRunner console;
    lanvrick::DesktopDocumentOpener documents;
    const lanvrick::ExitCode code =
        lanvrick::RunCommandLine(application.arguments().mid(1), lanvrick::SystemPathsFromEnvironment(), starter,
                                 console, documents, std::cout, std::cerr);
    return static_cast<int>(code);
}
