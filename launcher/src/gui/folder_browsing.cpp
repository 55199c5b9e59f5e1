// BrowseForFolder: the folder field's text preselected only when it names a folder.
#include "gui/folder_browsing.h"

#include <QFileInfo>

namespace lanvrick {

bool BrowseForFolder(FolderBrowser& browser, QWidget* owner, const QString& title, QString& path) {
    const QString start_folder = !path.isEmpty() && QFileInfo(path).isDir() ? path : QString();
    const QString chosen = browser.ChooseFolder(owner, title, start_folder);
    if (chosen.isEmpty()) {
        return false;
    }
    path = chosen;
    return true;
}

}  // namespace lanvrick
