// The entry dialog: its fields and browse buttons laid out, checked on OK.
#include "gui/uAddEditEntry.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/dos_command_line.h"
#include "core/uCmnFunc.h"
#include "core/uResStrs.h"
#include "gui/dialog_look.h"
#include "gui/entry_images.h"
#include "gui/launcher_pictures.h"

namespace lanvrick {
namespace {

// Gathers the fields of one catalogue entry and closes as Accepted only once they have passed the
// checks made on OK. While the user types, FieldsChange keeps OK disabled until the required
// fields have text, and edPathToIconChange keeps the picture in step with the icon path. btOkClick
// then checks the executable, the parameters and the DOSBox options before it asks about a name
// already in use. The catalogue is only read here, so storing the entry is left to the caller,
// which has to set EditingExistingEntry and ProgramDrive before OK is clicked.
constexpr char kFieldRequired[] = "This field is required";

// Each filter alternates a description with its patterns, parted by bars; the patterns of one
// description are parted by semicolons. This one holds two such pairs.
constexpr char kExecutableFilter[] =
    "All Executable Files (*.exe; *.com; *.bat)|*.exe; *.com; *.bat|All Files (*.*)|*.*";
constexpr char kIconFilter[] = "Icon Files (*.ico; *.png; *.svg)|*.ico; *.png; *.svg|All Files (*.*)|*.*";
constexpr char kManualFilter[] = "All Files (*.*)|*.*";

constexpr int kIconSize = 32;
// Without the DOSBox options shown.
constexpr QSize kClientSize(474, 293);

QPushButton* BrowseButton(QWidget* parent, const char* name, const char* hint) {
    auto* button = Named(new QPushButton(QStringLiteral("..."), parent), name);
    button->setToolTip(QString::fromLatin1(hint));
    button->setFixedWidth(24);
    return button;
}

// A field's caption, put above it. A required field has its caption in bold and says so in the tool
// tips of both.
QWidget* Captioned(const char* label_name, const char* caption, QWidget* field, bool required) {
    QLabel* label = CaptionFor(field, label_name, caption);
    if (required) {
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        label->setToolTip(QString::fromLatin1(kFieldRequired));
        field->setToolTip(QString::fromLatin1(kFieldRequired));
    }
    return label;
}

QHBoxLayout* Beside(QWidget* field, QWidget* button) {
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    row->addWidget(field, 1);
    row->addWidget(button);
    return row;
}

QVBoxLayout* Column(QWidget* caption, QLayout* field_row) {
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(caption);
    column->addLayout(field_row);
    return column;
}

// Puts the lone field into a row of its own so that the overload above can lay it out.
QVBoxLayout* Column(QWidget* caption, QWidget* field) {
    auto* row = new QHBoxLayout;
    row->addWidget(field);
    return Column(caption, row);
}

}  // namespace

TfmAddEditEntry::TfmAddEditEntry(QWidget* owner, const AppCatalogue& catalogue, UserMessages& messages,
                                 FileDialogs& files)
    : QDialog(owner), catalogue_(catalogue), messages_(messages), files_(files) {
    setObjectName(QStringLiteral("fmAddEditEntry"));
    ApplyDialogLook(*this);

    // Made in reading order, which is the order the Tab key visits them.
    edName = Named(new QLineEdit(this), "edName");
    cmbGroup = Named(new QComboBox(this), "cmbGroup");
    edPathToExecutable = Named(new QLineEdit(this), "edPathToExecutable");
    btBrowseExecutable = BrowseButton(this, "btBrowseExecutable", "Browse for an executable file");
    edParameters = Named(new QLineEdit(this), "edParameters");
    imgIcon = Named(new QLabel(this), "imgIcon");
    edPathToIcon = Named(new QLineEdit(this), "edPathToIcon");
    btBrowseIcon = BrowseButton(this, "btBrowseIcon", "Browse for an icon file");
    edUserManual = Named(new QLineEdit(this), "edUserManual");
    btBrowseManual = BrowseButton(this, "btBrowseManual", "Browse for a user manual");
    edDescription = Named(new QLineEdit(this), "edDescription");
    gbDOSBoxOptions = new EntryOptionsGroup(this, files_);
    btOk = Named(new QPushButton(QStringLiteral("OK"), this), "btOk");
    btCancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "btCancel");

    cmbGroup->setEditable(true);
    // What is typed is the group's name: no completion from the list, no items added by Enter.
    cmbGroup->setCompleter(nullptr);
    cmbGroup->setInsertPolicy(QComboBox::NoInsert);
    cmbGroup->addItems(catalogue_.GroupNames());
    // Adding items to an empty combo box selects the first of them; -1 undoes that, so the group
    // starts empty and has to be given.
    cmbGroup->setCurrentIndex(-1);
    imgIcon->setFixedSize(kIconSize, kIconSize);
    btOk->setDefault(true);
    // The required fields are empty at this point and no signal is connected yet, so the state
    // FieldsChange would set is set by hand.
    btOk->setEnabled(false);

    auto* grid = new QGridLayout;
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->addLayout(Column(Captioned("lbName", "&Name:", edName, true), edName), 0, 0);
    grid->addLayout(Column(Captioned("lbGroup", "&Group:", cmbGroup, true), cmbGroup), 0, 1);
    grid->addLayout(Column(Captioned("lbPathToExecutable", "Path to &Executable:", edPathToExecutable, true),
                           Beside(edPathToExecutable, btBrowseExecutable)),
                    1, 0);
    grid->addLayout(Column(Captioned("lbParameters", "&Parameters:", edParameters, false), edParameters), 1, 1);
    auto* icon_row = new QHBoxLayout;
    icon_row->addWidget(imgIcon, 0, Qt::AlignBottom);
    icon_row->addLayout(
        Column(Captioned("lbPathToIcon", "Path to &Icon:", edPathToIcon, false), Beside(edPathToIcon, btBrowseIcon)),
        1);
    grid->addLayout(icon_row, 2, 0);
    grid->addLayout(
        Column(Captioned("lbUserManual", "User &Manual:", edUserManual, false), Beside(edUserManual, btBrowseManual)),
        3, 0);
    grid->addLayout(Column(Captioned("lbDescription", "&Description:", edDescription, false), edDescription), 4, 0, 1,
                    2);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btOk);
    buttons->addWidget(btCancel);
    buttons->addStretch();

    auto* whole = new QVBoxLayout(this);
    whole->addLayout(grid);
    whole->addWidget(gbDOSBoxOptions);
    whole->addStretch();
    whole->addLayout(buttons);
    FixDialogSize(*this, kClientSize);

    for (QLineEdit* field : {edName, edPathToExecutable, edParameters}) {
        connect(field, &QLineEdit::textChanged, this, &TfmAddEditEntry::FieldsChange);
    }
    connect(cmbGroup, &QComboBox::editTextChanged, this, &TfmAddEditEntry::FieldsChange);
    connect(edPathToIcon, &QLineEdit::textChanged, this, &TfmAddEditEntry::edPathToIconChange);
    connect(btBrowseExecutable, &QPushButton::clicked, this,
            [this] { BrowseInto(edPathToExecutable, kExecutableFilter, "exe"); });
    connect(btBrowseIcon, &QPushButton::clicked, this, [this] { BrowseInto(edPathToIcon, kIconFilter, "ico"); });
    connect(btBrowseManual, &QPushButton::clicked, this, [this] { BrowseInto(edUserManual, kManualFilter, ""); });
    connect(gbDOSBoxOptions, &QGroupBox::toggled, this, &TfmAddEditEntry::gbDOSBoxOptionsToggle);
    connect(btOk, &QPushButton::clicked, this, &TfmAddEditEntry::btOkClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);

    // No textChanged comes for a field that starts empty, so this first call puts up the
    // placeholder.
    edPathToIconChange();
}

// Looks only for empty text in the name, group and executable; whether the file exists is left to
// btOkClick. With any of the three empty, OK stays disabled.
void TfmAddEditEntry::FieldsChange() {
    btOk->setEnabled(!edName->text().isEmpty() && !cmbGroup->currentText().isEmpty() &&
                     !edPathToExecutable->text().isEmpty());
}

// Runs at each change of the path. While no icon can be read from it, as with a path only half
// typed, the placeholder is shown instead of an empty square.
void TfmAddEditEntry::edPathToIconChange() {
    const QIcon icon = ReadIconFile(edPathToIcon->text());
    const QIcon shown = icon.isNull() ? PlaceholderIcon() : icon;
    imgIcon->setPixmap(shown.pixmap(kIconSize, kIconSize));
}

// Each failed check shows its message, moves the focus to the place at fault and returns without
// closing, so the user keeps what was typed. The checks work on copies passed through Trim; the
// fields themselves are left as typed, so a caller that wants the same text has to trim what it
// reads.
void TfmAddEditEntry::btOkClick() {
    const QString path = Trim(edPathToExecutable->text());
    if (!FileExists(path)) {
        messages_.ShowMessage(QString::fromUtf8(ResStrs::CaptionWarning), MessageIcon::Warning,
                              FormatResStr(ResStrs::FileDoesNotExist, {path}), MessageButtons::Ok);
        edPathToExecutable->setFocus();
        return;
    }
    // Refused here rather than only at the run, where DOS would silently cut them.
    if (const std::optional<QString> too_long = CheckParametersLength(Trim(edParameters->text()))) {
        messages_.ShowMessage(QString::fromUtf8(ResStrs::CaptionWarning), MessageIcon::Warning, *too_long,
                              MessageButtons::Ok);
        edParameters->setFocus();
        return;
    }
    if (!CheckOptions()) {
        return;
    }
    const QString name = Trim(edName->text());
    // FindEntry gives -1 when no entry has the name. The question is skipped while editing, where
    // an unchanged name would find the entry itself. Yes accepts, so the caller goes on with the
    // entry; No rejects, and the whole input is dropped; any other answer closes nothing, and the
    // user can change the name.
    if (!EditingExistingEntry && catalogue_.FindEntry(name) != -1) {
        const MessageAnswer answer =
            messages_.ShowMessage(QString::fromUtf8(ResStrs::CaptionConfirmation), MessageIcon::Confirmation,
                                  FormatResStr(ResStrs::OverwriteEntry, {name}), MessageButtons::YesNoCancel);
        if (answer == MessageAnswer::Yes) {
            accept();
        } else if (answer == MessageAnswer::No) {
            reject();
        }
        return;
    }
    accept();
}

bool TfmAddEditEntry::CheckOptions() {
    const EntryDOSBoxOptions options = gbDOSBoxOptions->Options();
    std::optional<QString> error = CheckEntryOptions(options, ProgramDrive);
    // The mount paths are looked at only when the options passed the first check, so at most one
    // message appears.
    if (!error) {
        error = MissingMountPath(options);
    }
    if (error) {
        messages_.ShowMessage(QString::fromUtf8(ResStrs::CaptionWarning), MessageIcon::Warning, *error,
                              MessageButtons::Ok);
        gbDOSBoxOptions->setFocus();
    }
    return !error;
}

void TfmAddEditEntry::gbDOSBoxOptionsToggle() {
    // The dialog keeps its size fixed, grown by the options while they are shown.
    setMinimumSize(0, 0);
    // A fixed size is a minimum equal to the maximum, so both limits are lifted first; otherwise
    // the dialog could not grow or shrink.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The inner layout is brought up to date before the outer one is invalidated and activated, so
    // that the outer one measures the group with its options as they are now, shown or hidden.
    // Fixing the size any earlier would use the old measure.
    gbDOSBoxOptions->layout()->activate();
    layout()->invalidate();
    layout()->activate();
    FixDialogSize(*this, kClientSize);
}

void TfmAddEditEntry::BrowseInto(QLineEdit* field, const char* filter, const char* default_extension) {
    const FileDialogRequest request{QStringLiteral("Open"), field->text(), QString::fromLatin1(filter),
                                    QString::fromLatin1(default_extension)};
    const QString chosen = files_.OpenFile(this, request);
    // An empty result means nothing was chosen, and the field keeps its text. Otherwise setText
    // emits textChanged, so OK and the icon picture follow without a call here.
    if (!chosen.isEmpty()) {
        field->setText(chosen);
    }
}

}  // namespace lanvrick
