// Message boxes written to a stream, answered with the button that changes nothing.
#include "core/console_messages.h"

namespace lanvrick {

MessageAnswer ConsoleMessages::ShowMessage(const QString& caption, MessageIcon, const QString& text,
                                           MessageButtons buttons) {
    ++shown_count_;
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out_ << caption.toStdString() << ": " << shown.toStdString() << '\n';
    switch (buttons) {
    // The command line was asked to run: it warns and runs.
    case MessageButtons::RunAnywayCancel: return MessageAnswer::RunAnyway;
    case MessageButtons::YesNo: return MessageAnswer::No;
    case MessageButtons::ReadOnlyQuit: return MessageAnswer::Quit;
    case MessageButtons::YesNoCancel:
    case MessageButtons::KeepMineTakeTheirsSaveAsCancel:
    case MessageButtons::RetrySaveAsDiscard: return MessageAnswer::Cancel;
    case MessageButtons::Ok: break;
    }
    return MessageAnswer::Ok;
}

}  // namespace lanvrick
