// The entry dialog's DOSBox options: the fields filled and read, the extra mounts edited.
#include "gui/entry_options_group.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "core/uCmnFunc.h"
#include "gui/dialog_look.h"

namespace lanvrick {
namespace {

// Presents one entry's DOSBox overrides as a checkable group box. SetOptions fills the fields and
// copies the extra mounts into mounts_; Options reads it all back, or returns a default value
// while the group is unchecked. The list widget only mirrors mounts_: the add and remove handlers
// change the vector and then call ShowMounts, so a row number is also an index into mounts_. The
// check mark also shows or hides the fields.
constexpr char kOwnValue[] = "DOSBox's own";
constexpr char kImageFilter[] = "CD Images (*.iso; *.cue)|*.iso; *.cue|All Files (*.*)|*.*";

// A folder mounted as D from /games reads "D:  folder  /games". The text is for display only and
// is not parsed back.
QString MountText(const ExtraMount& mount) {
    return mount.Drive +
           (mount.Kind == MountKind::Folder ? QStringLiteral(":  folder  ") : QStringLiteral(":  CD image  ")) +
           mount.Path;
}

QString FieldText(const QComboBox& field) {
    return Trim(field.currentText());
}

// The width at which a line field shows `text` whole: the text, the frame on both sides and the
// two pixels the field keeps beside its text.
int LineFieldWidth(const QLineEdit& field, const QString& text) {
    const int frame_px = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &field);
    const QMargins margins = field.textMargins();
    // The two pixels count on both sides, and one more is spare. A text 90 pixels wide with a
    // frame of 2 and no margins needs 90 + 4 + 4 + 1 = 99.
    return field.fontMetrics().horizontalAdvance(text) + 2 * frame_px + margins.left() + margins.right() + 2 * 2 + 1;
}

// The same for an editable combo box, its arrow included.
int ComboFieldWidth(const QComboBox& field, const QString& text) {
    QStyleOptionComboBox option;
    option.initFrom(&field);
    // initFrom copies only the general widget state, so the style must be told separately that the
    // box is editable.
    option.editable = true;
    // lineEdit() is null for a box that is not editable, so the caller must call setEditable(true)
    // first, as the constructor does for cmbCycles.
    const QSize contents(LineFieldWidth(*field.lineEdit(), text), field.fontMetrics().height());
    return field.style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, &field).width();
}

}  // namespace

EntryOptionsGroup::EntryOptionsGroup(QWidget* parent, FileDialogs& files)
    : QGroupBox(QStringLiteral("DOSBox &options"), parent), files_(files) {
    setObjectName(QStringLiteral("gbDOSBoxOptions"));
    setCheckable(true);
    // A group box made checkable starts out checked, so it is unchecked explicitly.
    setChecked(false);
    fields_ = new QWidget(this);

    cmbCycles = Named(new QComboBox(fields_), "cmbCycles");
    cmbCycles->setEditable(true);
    // Text typed into the field stays the field's value and does not become a new list item.
    cmbCycles->setInsertPolicy(QComboBox::NoInsert);
    cmbCycles->addItems({QString(), QStringLiteral("auto"), QStringLiteral("max")});
    cmbCycles->lineEdit()->setPlaceholderText(QString::fromUtf8(kOwnValue));
    cmbMachine = Named(new QComboBox(fields_), "cmbMachine");
    // The empty row must stay at index 0, because SetOptions falls back to that index.
    cmbMachine->addItem(QString());
    cmbMachine->addItems(MachineTypes());
    edMemorySize = Named(new QLineEdit(fields_), "edMemorySize");
    edMemorySize->setPlaceholderText(QString::fromUtf8(kOwnValue));
    // The placeholder says what an empty field means; cut short it says nothing.
    edMemorySize->setMinimumWidth(LineFieldWidth(*edMemorySize, QString::fromUtf8(kOwnValue)));
    cmbCycles->setMinimumWidth(ComboFieldWidth(*cmbCycles, QString::fromUtf8(kOwnValue)));
    lstMounts = Named(new QListWidget(fields_), "lstMounts");
    lstMounts->setFixedHeight(52);
    btRemoveMount = Named(new QPushButton(QStringLiteral("&Remove"), fields_), "btRemoveMount");
    cmbMountDrive = Named(new QComboBox(fields_), "cmbMountDrive");
    // A to Y gives 25 letters; Z is left out because DOSBox uses it for its own built-in drive.
    for (char16_t letter = u'A'; letter <= u'Y'; ++letter) {
        cmbMountDrive->addItem(QString(QChar(letter)));
    }
    cmbMountDrive->setCurrentText(QStringLiteral("D"));
    cmbMountKind = Named(new QComboBox(fields_), "cmbMountKind");
    // The order matters: index 1 means a CD image both in the Browse button's rule and in
    // btAddMountClick.
    cmbMountKind->addItems({QStringLiteral("Folder"), QStringLiteral("CD image")});
    edMountPath = Named(new QLineEdit(fields_), "edMountPath");
    btBrowseMount = Named(new QPushButton(QStringLiteral("..."), fields_), "btBrowseMount");
    btBrowseMount->setToolTip(QStringLiteral("Browse for a CD image"));
    btBrowseMount->setFixedWidth(24);
    btAddMount = Named(new QPushButton(QStringLiteral("A&dd"), fields_), "btAddMount");

    auto* grid = new QGridLayout(fields_);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(CaptionFor(cmbCycles, "lbCycles", "&Cycles:"), 0, 0);
    grid->addWidget(cmbCycles, 0, 1);
    grid->addWidget(CaptionFor(cmbMachine, "lbMachine", "M&achine:"), 0, 2);
    grid->addWidget(cmbMachine, 0, 3);
    grid->addWidget(CaptionFor(edMemorySize, "lbMemorySize", "Memory (M&B):"), 0, 4);
    grid->addWidget(edMemorySize, 0, 5);
    grid->addWidget(CaptionFor(lstMounts, "lbMounts", "E&xtra mounts:"), 1, 0, Qt::AlignTop);
    grid->addWidget(lstMounts, 1, 1, 1, 4);
    grid->addWidget(btRemoveMount, 1, 5, Qt::AlignTop);
    auto* new_mount = new QHBoxLayout;
    new_mount->setSpacing(2);
    new_mount->addWidget(cmbMountDrive);
    new_mount->addWidget(cmbMountKind);
    new_mount->addWidget(edMountPath, 1);
    new_mount->addWidget(btBrowseMount);
    grid->addLayout(new_mount, 2, 1, 1, 4);
    grid->addWidget(btAddMount, 2, 5);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 2);
    grid->setColumnStretch(5, 1);

    auto* whole = new QVBoxLayout(this);
    whole->addWidget(fields_);
    // Hidden by hand, because the group was unchecked before toggled was connected.
    fields_->setVisible(false);

    connect(this, &QGroupBox::toggled, fields_, &QWidget::setVisible);
    connect(btAddMount, &QPushButton::clicked, this, &EntryOptionsGroup::btAddMountClick);
    connect(btRemoveMount, &QPushButton::clicked, this, &EntryOptionsGroup::btRemoveMountClick);
    connect(btBrowseMount, &QPushButton::clicked, this, &EntryOptionsGroup::btBrowseMountClick);
    connect(cmbMountKind, &QComboBox::currentIndexChanged, this,
            [this](int kind) { btBrowseMount->setEnabled(kind == 1); });
    // Index 0, the folder, is already current when the signal is connected, so the matching button
    // state is set here.
    btBrowseMount->setEnabled(false);
    ShowMounts();
}

EntryDOSBoxOptions EntryOptionsGroup::Options() const {
    if (!isChecked()) {
        return {};
    }
    // The values are matched by position, so their order must follow the members of
    // EntryDOSBoxOptions. A path still waiting in edMountPath is not included until it has been
    // added.
    return {FieldText(*cmbCycles), cmbMachine->currentText(), Trim(edMemorySize->text()), mounts_};
}

void EntryOptionsGroup::SetOptions(const EntryDOSBoxOptions& options) {
    // A change of the check mark emits toggled, which shows or hides the fields. They are filled
    // below in either case, so values of an earlier entry do not linger.
    setChecked(!options.IsEmpty());
    cmbCycles->setCurrentText(options.Cycles);
    // A machine the list lacks cannot come from a checked file; it shows as DOSBox's own.
    cmbMachine->setCurrentIndex(std::max(0, static_cast<int>(cmbMachine->findText(options.Machine))));
    edMemorySize->setText(options.MemorySize);
    mounts_ = options.Mounts;
    ShowMounts();
}

void EntryOptionsGroup::btAddMountClick() {
    const QString path = Trim(edMountPath->text());
    // A path of blanks only is empty after trimming; nothing is added and the cursor goes to the
    // field to be filled.
    if (path.isEmpty()) {
        edMountPath->setFocus();
        return;
    }
    mounts_.push_back({cmbMountDrive->currentText(),
                       cmbMountKind->currentIndex() == 1 ? MountKind::CdImage : MountKind::Folder, path});
    edMountPath->clear();
    ShowMounts();
}

void EntryOptionsGroup::btRemoveMountClick() {
    const int row = lstMounts->currentRow();
    // currentRow is -1 when no row is current. With mounts D, E and F, row 1 erases E, and F moves
    // up to row 1.
    if (row >= 0 && static_cast<std::size_t>(row) < mounts_.size()) {
        mounts_.erase(mounts_.begin() + row);
        ShowMounts();
    }
}

void EntryOptionsGroup::btBrowseMountClick() {
    const QString chosen = files_.OpenFile(
        this, {QStringLiteral("Open"), edMountPath->text(), QString::fromLatin1(kImageFilter), QStringLiteral("iso")});
    // An empty result leaves the typed path alone. A chosen file only fills the field;
    // btAddMountClick is what puts it into mounts_.
    if (!chosen.isEmpty()) {
        edMountPath->setText(chosen);
    }
}

void EntryOptionsGroup::ShowMounts() {
    lstMounts->clear();
    for (const ExtraMount& mount : mounts_) {
        lstMounts->addItem(MountText(mount));
    }
    // Depends on there being mounts, not on a current row, which is why btRemoveMountClick checks
    // the row itself.
    btRemoveMount->setEnabled(!mounts_.empty());
}

}  // namespace lanvrick
