// The settings dialog: DOSBox's folder, the drive letter and the four check boxes.
#pragma once

#include <QDialog>

#include "core/launcher_settings.h"
#include "gui/ui_services.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace lanvrick {

// The settings dialog; the settings flow fills it, shows it with exec() and, on Accepted,
// hands Values() to SaveLauncherSettings.
class TfmSettings : public QDialog {
    Q_OBJECT
public:
    TfmSettings(QWidget* owner, FolderBrowser& folders);

    // Drive letters A to Y, the folder, the letter and the four check boxes from the options.
    void Fill(const DOSBoxOptions& options);
    DOSBoxOptions Values() const;

    QLineEdit* edFolderPath = nullptr;
    QPushButton* btBrowse = nullptr;
    QComboBox* cmbDriveLetter = nullptr;
    QCheckBox* cbFullScreen = nullptr;
    QCheckBox* cbKeepFullscreenAspect = nullptr;
    QCheckBox* cbHideConsole = nullptr;
    QCheckBox* cbAutoClose = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;

private:
    void btBrowseClick();

    FolderBrowser& folders_;
};

}  // namespace lanvrick
