// The folder browser as the dialogs use it: a folder field's text preselected and replaced.
#pragma once

#include <QString>

#include "gui/ui_services.h"

namespace lanvrick {

// The folder browser with `title` above its tree; `path` is preselected when it names an
// existing folder. True with `path` replaced when the user chose a folder, else `path` stays.
bool BrowseForFolder(FolderBrowser& browser, QWidget* owner, const QString& title, QString& path);

}  // namespace lanvrick
