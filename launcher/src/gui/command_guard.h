// Running a window's command so that no exception leaves a Qt slot.
#pragma once

#include <exception>
#include <functional>

#include "core/user_messages.h"

namespace lanvrick {

// Runs one command of a window. An exception from it ends in the error box with its text, so
// none leaves a Qt slot and the window stays usable.
void RunCommand(UserMessages& messages, const std::function<void()>& command);

}  // namespace lanvrick
