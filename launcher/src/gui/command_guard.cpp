// One window command run so that an exception from it ends in the error box.
#include "gui/command_guard.h"

#include "core/uResStrs.h"

namespace lanvrick {

void RunCommand(UserMessages& messages, const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& error) {
        ShowError(messages, QString::fromLocal8Bit(error.what()));
    } catch (...) {
        ShowError(messages, QString::fromUtf8(ResStrs::UnknownError));
    }
}

}  // namespace lanvrick
