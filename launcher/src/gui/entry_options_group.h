// The entry dialog's "DOSBox options" group: cycles, machine, memory size, extra mounts.
#pragma once

#include <QGroupBox>
#include <vector>

#include "core/entry_options.h"
#include "gui/ui_services.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace lanvrick {

// The entry dialog's "DOSBox options": unchecked, the entry runs with DOSBox's own settings and
// the fields are hidden; checked, its cycles, machine type, memory size and extra mounts.
class EntryOptionsGroup : public QGroupBox {
    Q_OBJECT
public:
    EntryOptionsGroup(QWidget* parent, FileDialogs& files);

    // What the fields say (trimmed), or nothing set when the group is unchecked.
    EntryDOSBoxOptions Options() const;
    // Fills the fields; the group is checked when `options` sets anything.
    void SetOptions(const EntryDOSBoxOptions& options);

    QComboBox* cmbCycles = nullptr;
    QComboBox* cmbMachine = nullptr;
    QLineEdit* edMemorySize = nullptr;
    QListWidget* lstMounts = nullptr;
    QPushButton* btRemoveMount = nullptr;
    QComboBox* cmbMountDrive = nullptr;
    QComboBox* cmbMountKind = nullptr;
    QLineEdit* edMountPath = nullptr;
    QPushButton* btBrowseMount = nullptr;
    QPushButton* btAddMount = nullptr;

private:
    void btAddMountClick();
    void btRemoveMountClick();
    void btBrowseMountClick();
    void ShowMounts();

    FileDialogs& files_;
    QWidget* fields_ = nullptr;
    std::vector<ExtraMount> mounts_;
};

}  // namespace lanvrick
