// What the launcher sets on the application before its window opens, and why not its name.
#pragma once

namespace lanvrick {

// What the launcher sets on the application before its window opens: the program icon. No
// display name is set, as the desktop would append it to every dialog's caption ("Edit Entry -
// Lanvrick v1.9 by ..."), which window managers then cut short; the main window carries the
// program's title itself.
void SetUpApplication();

}  // namespace lanvrick
