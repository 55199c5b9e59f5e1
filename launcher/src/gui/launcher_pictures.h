// The launcher's pictures: the placeholder, the program icon, the command images.
#pragma once

#include <QIcon>

namespace lanvrick {

// The pictures of the launcher itself.

// The "NOICON" placeholder of entries without a usable icon.
QIcon PlaceholderIcon();
QIcon ProgramIcon();

// The command image list, in its order.
enum class CommandPicture { AddEntry, EditEntry, DeleteEntry, Run, LargeIcons, SmallIcons, List, Details };
QIcon CommandIcon(CommandPicture picture);

}  // namespace lanvrick
