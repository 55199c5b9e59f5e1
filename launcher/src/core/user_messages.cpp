// The error and information boxes every part of the launcher shows.
#include "core/user_messages.h"

#include "core/uResStrs.h"

namespace lanvrick {

void ShowError(UserMessages& messages, const QString& text) {
    messages.ShowMessage(QString::fromUtf8(ResStrs::CaptionError), MessageIcon::Error, text, MessageButtons::Ok);
}

void ShowInformation(UserMessages& messages, const QString& text) {
    messages.ShowMessage(QString::fromUtf8(ResStrs::CaptionInformation), MessageIcon::Information, text,
                         MessageButtons::Ok);
}

}  // namespace lanvrick
