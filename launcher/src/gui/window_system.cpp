// The application object made with Qt's start-up messages held back; no abort without display.
#include "gui/window_system.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace lanvrick {
namespace {

// A message Qt gave while the application object was being made.
struct HeldMessage {
    QtMsgType Type;
    std::string File;
    int Line;
    std::string Function;
    std::string Category;
    QString Text;
};

// Qt's message handler is a plain function, so what it holds back lives here, only while the
// application object is made.
std::vector<HeldMessage>* held_messages = nullptr;

QString NoDisplayReason() {
    const QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty() && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        return QStringLiteral("DISPLAY is not set");
    }
    if (display.isEmpty()) {
        return QStringLiteral("cannot connect to the display");
    }
    return QStringLiteral("cannot connect to display \"%1\"").arg(display);
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        const QString line = QStringLiteral("lanvrick: no display: %1 (the commands of lanvrick --help need none)\n")
                                 .arg(NoDisplayReason());
        std::fputs(line.toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
        // Nothing has been read or written yet, so nothing is lost by leaving here.
        std::_Exit(1);
    }
    held_messages->push_back({type, context.file ? context.file : "", context.line,
                              context.function ? context.function : "", context.category ? context.category : "",
                              text});
}

}  // namespace

std::unique_ptr<QApplication> OpenWindowSystem(int& argc, char** argv) {
    std::vector<HeldMessage> held;
    held_messages = &held;
    const QtMessageHandler previous = qInstallMessageHandler(HoldMessage);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    held_messages = nullptr;
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(message.File.c_str(), message.Line, message.Function.c_str(),
                                         message.Category.c_str());
        if (previous != nullptr) {
            previous(message.Type, context, message.Text);
        }
    }
    return application;
}

}  // namespace lanvrick
