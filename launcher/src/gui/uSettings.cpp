// The settings dialog: its fields filled, read back, and DOSBox's folder browsed for.
#include "gui/uSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "gui/dialog_look.h"
#include "gui/folder_browsing.h"

namespace lanvrick {

// Shows the launcher's settings for editing and hands them back as a value; it stores nothing
// itself. The constructor lays out a General page with the DOSBox folder and the config options,
// over OK and Cancel. The caller runs Fill first, which also puts the letters into the drive list,
// then exec, and takes Values only if the dialog was accepted. btBrowseClick changes the folder
// field alone, so a folder picked there counts only once the caller reads it.
TfmSettings::TfmSettings(QWidget* owner, FolderBrowser& folders) : QDialog(owner), folders_(folders) {
    setObjectName(QStringLiteral("fmSettings"));
    setWindowTitle(QStringLiteral("Settings"));
    ApplyDialogLook(*this);

    auto* pages = Named(new QTabWidget(this), "pcSettings");
    // Created without a parent because addTab gives the page one, and the tab widget then owns it.
    auto* general = Named(new QWidget, "tsGeneral");
    pages->addTab(general, QStringLiteral("General"));

    auto* folder_box = Named(new QGroupBox(QStringLiteral("DOSBox Folder"), general), "gbDOSBoxFolder");
    edFolderPath = Named(new QLineEdit(folder_box), "edFolderPath");
    btBrowse = Named(new QPushButton(QStringLiteral("Browse..."), folder_box), "btBrowse");
    auto* folder_layout = new QGridLayout(folder_box);
    folder_layout->addWidget(CaptionFor(edFolderPath, "lbFolderPath", "Folder &Path:"), 0, 0, 1, 2);
    folder_layout->addWidget(edFolderPath, 1, 0);
    folder_layout->addWidget(btBrowse, 1, 1);

    auto* options_box = Named(new QGroupBox(QStringLiteral("Config Options"), general), "gbConfigOptions");
    cmbDriveLetter = Named(new QComboBox(options_box), "cmbDriveLetter");
    cbFullScreen =
        Named(new QCheckBox(QStringLiteral("Run programs directly in &fullscreen mode"), options_box), "cbFullScreen");
    cbKeepFullscreenAspect = Named(
        new QCheckBox(QStringLiteral("&Keep aspect ratio when in fullscreen (useful for wide screens)"), options_box),
        "cbKeepFullscreenAspect");
    cbHideConsole = Named(new QCheckBox(QStringLiteral("&Hide console"), options_box), "cbHideConsole");
    cbAutoClose =
        Named(new QCheckBox(QStringLiteral("Automatically &close DOSBox at ending of execution"), options_box),
              "cbAutoClose");
    auto* drive_row = new QHBoxLayout;
    drive_row->addWidget(CaptionFor(cmbDriveLetter, "lbDriveLetter", "Mounting &Drive Letter:"));
    drive_row->addWidget(cmbDriveLetter);
    drive_row->addStretch();
    auto* options_layout = new QVBoxLayout(options_box);
    options_layout->addLayout(drive_row);
    for (QCheckBox* box : {cbFullScreen, cbKeepFullscreenAspect, cbHideConsole, cbAutoClose}) {
        options_layout->addWidget(box);
    }

    auto* page_layout = new QVBoxLayout(general);
    page_layout->addWidget(folder_box);
    page_layout->addWidget(options_box);
    page_layout->addStretch();

    btOk = Named(new QPushButton(QStringLiteral("OK"), this), "btOk");
    btCancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "btCancel");
    btOk->setDefault(true);
    auto* strip = new QHBoxLayout;
    strip->addStretch();
    strip->addWidget(btOk);
    strip->addWidget(btCancel);

    auto* whole = new QVBoxLayout(this);
    whole->addWidget(pages, 1);
    whole->addLayout(strip);
    FixDialogSize(*this, QSize(402, 407));

    connect(btBrowse, &QPushButton::clicked, this, &TfmSettings::btBrowseClick);
    connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmSettings::Fill(const DOSBoxOptions& options) {
    // Cleared first so that a second Fill does not list the letters twice.
    cmbDriveLetter->clear();
    // "Z" is DOSBox's own drive.
    for (char16_t letter = u'A'; letter <= u'Y'; ++letter) {
        cmbDriveLetter->addItem(QString(QChar(letter)));
    }
    // The list holds the 25 letters A to Y, so "C" is found at index 2. findText gives -1 for a
    // text that is not in the list, such as "Z", and the box then shows no selection.
    cmbDriveLetter->setCurrentIndex(cmbDriveLetter->findText(options.DriveLetter));
    edFolderPath->setText(options.DOSBoxFolder);
    cbFullScreen->setChecked(options.FullScreen);
    cbKeepFullscreenAspect->setChecked(options.KeepFullscreenAspect);
    cbHideConsole->setChecked(options.HideConsole);
    cbAutoClose->setChecked(options.AutoClose);
}

// Reads the widgets as they stand, without trimming or checking the folder. Before Fill the drive
// list is empty, so DriveLetter would come back empty; the same holds while no letter is selected.
DOSBoxOptions TfmSettings::Values() const {
    DOSBoxOptions values;
    values.DOSBoxFolder = edFolderPath->text();
    values.DriveLetter = cmbDriveLetter->currentText();
    values.FullScreen = cbFullScreen->isChecked();
    values.KeepFullscreenAspect = cbKeepFullscreenAspect->isChecked();
    values.HideConsole = cbHideConsole->isChecked();
    values.AutoClose = cbAutoClose->isChecked();
    return values;
}

void TfmSettings::btBrowseClick() {
    QString folder = edFolderPath->text();
    // BrowseForFolder gets the field's text in a local copy and puts its choice there. The field
    // is changed only when the call reports success, so a cancelled dialog leaves it alone.
    if (BrowseForFolder(folders_, this, QStringLiteral("&Select DOSBox directory:"), folder)) {
        edFolderPath->setText(folder);
    }
}

}  // namespace lanvrick
