// The entry dialog of the add and edit flows.
#pragma once

#include <QDialog>

#include "core/app_catalogue.h"
#include "core/user_messages.h"
#include "gui/entry_options_group.h"
#include "gui/ui_services.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lanvrick {

// The entry dialog of the add and edit flows; the main window fills its fields, sets
// EditingExistingEntry, shows it with exec() and reads the fields when it returns Accepted.
class TfmAddEditEntry : public QDialog {
    Q_OBJECT
public:
    TfmAddEditEntry(QWidget* owner, const AppCatalogue& catalogue, UserMessages& messages, FileDialogs& files);

    bool EditingExistingEntry = false;
    // The drive the program's own folder is mounted as, which no extra mount may take.
    QString ProgramDrive = QStringLiteral("C");

    QLineEdit* edName = nullptr;
    QComboBox* cmbGroup = nullptr;
    QLineEdit* edPathToExecutable = nullptr;
    QPushButton* btBrowseExecutable = nullptr;
    QLineEdit* edParameters = nullptr;
    QLabel* imgIcon = nullptr;
    QLineEdit* edPathToIcon = nullptr;
    QPushButton* btBrowseIcon = nullptr;
    QLineEdit* edUserManual = nullptr;
    QPushButton* btBrowseManual = nullptr;
    QLineEdit* edDescription = nullptr;
    EntryOptionsGroup* gbDOSBoxOptions = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;

private:
    void FieldsChange();
    void edPathToIconChange();
    void btOkClick();
    // Says what is wrong with the DOSBox options, if anything; true when they may be kept.
    bool CheckOptions();
    void gbDOSBoxOptionsToggle();
    // Opens the file dialog on the field's text and puts the chosen file into the field.
    void BrowseInto(QLineEdit* field, const char* filter, const char* default_extension);

    const AppCatalogue& catalogue_;
    UserMessages& messages_;
    FileDialogs& files_;
};

}  // namespace lanvrick
