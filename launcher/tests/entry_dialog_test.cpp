// The entry dialog: its controls, when OK is enabled, browsing, icons, checks on OK.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <memory>

#include "core/app_catalogue.h"
#include "dialog_test_files.h"
#include "fake_ui_services.h"
#include "gui/entry_options_group.h"
#include "gui/launcher_pictures.h"
#include "gui/uAddEditEntry.h"
#include "test_support.h"

namespace lanvrick {
namespace {

// Every picture file the preview test writes is made with this one colour, so a single pixel is
// enough to tell a shown icon from the placeholder.
constexpr QRgb kIconColour = qRgb(0x20, 0xA0, 0x40);

// Fixing the format matters because QImage comparison takes the pixel format into account. Two
// pictures that look alike in different formats could otherwise compare as different.
QImage Shown(const QLabel& picture) {
    return picture.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Renders at 32 by 32, the size the preview test demands of the label, and in the same format as
// Shown(), so the two results can be compared directly with ==.
QImage Placeholder() {
    return PlaceholderIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}

class EntryDialog : public ::testing::Test {
protected:
    // The catalogue is filled before the dialog is built, and the first test relies on both groups
    // being in the list at once. "Keen" and "Norton" become the taken names that the overwrite
    // cases run into.
    EntryDialog() : catalogue_(test::PathsInside(folder_), messages_) {
        catalogue_.AddGroup(QStringLiteral("Games"));
        catalogue_.AddGroup(QStringLiteral("Tools"));
        catalogue_.AddEntry({QStringLiteral("Keen"), Program(), {}, {}, {}, {}, 0, {}});
        catalogue_.AddEntry({QStringLiteral("Norton"), Program(), {}, {}, {}, {}, 1, {}});
        // Clicking OK checks that the program file exists, so cases that should get past that
        // check need it on disk. These two bytes are all the content the check needs.
        test::WriteFile(Program(), QByteArrayLiteral("MZ"));
        dialog_ = std::make_unique<TfmAddEditEntry>(nullptr, catalogue_, messages_, files_);
        // Keeps the result because the tests look at it after the click has been handled. Accepted
        // is 1 and Rejected is 0, so the initial -1 can't be mistaken for either.
        QObject::connect(dialog_.get(), &QDialog::finished, [this](int result) { finished_ = result; });
        // Focus, tab order and isVisible() mean something only for a dialog that is shown.
        dialog_->show();
    }

    // Both catalogue entries point to this same file, so in the overwrite cases only the name
    // tells them apart.
    QString Program() const { return folder_.File(QStringLiteral("KEEN.EXE")); }
    // `pattern` with "%1" standing for the test's folder.
    QString InFolder(const char* pattern) const { return QString::fromUtf8(pattern).arg(folder_.Path()); }

    // Sends key presses, so the field changes the way it does under a user's hands, including
    // signals that setText() doesn't emit, such as QLineEdit::textEdited. It adds to what the
    // field already holds, so clear the field first if the text must stand alone. An empty text
    // presses no key.
    void Type(QWidget* field, const QString& text) { QTest::keyClicks(field, text); }
    // A new dialog with name, group and an existing program typed in, and nothing shown yet.
    void OpenAnotherWithTheRequiredFields() {
        // Messages and the result live in the fixture, not in the dialog, so they must be reset
        // here or the previous row's outcome would be taken for this one's.
        messages_.shown.clear();
        finished_ = -1;
        // The assignment destroys the previous dialog, and its widgets with it. Any pointer or
        // reference to one of them is dead after this call, so tests must fetch widgets such as
        // gbDOSBoxOptions afterwards.
        dialog_ = std::make_unique<TfmAddEditEntry>(nullptr, catalogue_, messages_, files_);
        QObject::connect(dialog_.get(), &QDialog::finished, [this](int result) { finished_ = result; });
        dialog_->show();
        Type(dialog_->edName, QStringLiteral("Prince"));
        dialog_->cmbGroup->setEditText(QStringLiteral("Games"));
        Type(dialog_->edPathToExecutable, Program());
    }

    // The declaration order matters. catalogue_ is constructed from folder_ and messages_, and
    // dialog_ holds on to the services and catalogue given to it, so they come first and, as
    // members are destroyed in reverse, outlive it.
    test::TempFolder folder_;
    test::RecordingMessages messages_;
    test::FakeFileDialogs files_;
    AppCatalogue catalogue_;
    std::unique_ptr<TfmAddEditEntry> dialog_;
    int finished_ = -1;  // the result the dialog closed with; -1 while it is open
};

// Pins the state before any input: the groups are listed in the order they were added, OK is the
// default button although it is still disabled, and the preview already shows the placeholder
// rather than nothing.
TEST_F(EntryDialog, StartsWithTheGroupsToChooseFromAndOkDisabled) {
    EXPECT_EQ(dialog_->cmbGroup->count(), 2);
    EXPECT_EQ(dialog_->cmbGroup->itemText(0), QStringLiteral("Games"));
    EXPECT_EQ(dialog_->cmbGroup->itemText(1), QStringLiteral("Tools"));
    EXPECT_TRUE(dialog_->cmbGroup->isEditable());
    // A QComboBox selects the first item added to it by itself. The empty text shows that no group
    // is preselected, so the user has to choose one before OK is enabled.
    EXPECT_EQ(dialog_->cmbGroup->currentText(), QString());
    EXPECT_FALSE(dialog_->btOk->isEnabled());
    EXPECT_TRUE(dialog_->btOk->isDefault());
    EXPECT_EQ(Shown(*dialog_->imgIcon), Placeholder());
}

// Walks the whole focus chain once, starting from the name field, and checks before each Tab that
// the expected control has the focus.
TEST_F(EntryDialog, TheTabKeyVisitsTheControlsInReadingOrder) {
    // The options group counts as a single stop because it is unchecked here, and its inner
    // controls are hidden in that state.
    const QWidget* expected[] = {
        dialog_->edName,         dialog_->cmbGroup,      dialog_->edPathToExecutable, dialog_->btBrowseExecutable,
        dialog_->edParameters,   dialog_->edPathToIcon,  dialog_->btBrowseIcon,       dialog_->edUserManual,
        dialog_->btBrowseManual, dialog_->edDescription, dialog_->gbDOSBoxOptions,    dialog_->btCancel,
    };
    // OK is left out: it takes no focus while it is disabled.
    dialog_->activateWindow();
    // hasFocus() is true only in the active window. Without this wait each check in the loop could
    // fail for a reason that has nothing to do with the tab order.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog_.get()));
    dialog_->edName->setFocus();
    for (const QWidget* control : expected) {
        EXPECT_TRUE(control->hasFocus()) << control->objectName().toStdString() << " was skipped";
        // The key goes to whatever really has the focus, not to `control`, so the walk follows the
        // dialog's own order even after a mismatch.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // The Tab pressed on Cancel, the last control in the list, must wrap round to the start.
    EXPECT_TRUE(dialog_->edName->hasFocus());
}

// One row of texts to type. An empty string leaves that field empty.
struct OkEnablingCase {
    const char* row;
    const char* name;
    const char* group;
    const char* path;
    const char* parameters;
    bool enabled;
};

// Presence is judged on the raw text: a single blank is enough to enable OK, and trimming plays a
// part only once OK is clicked. Parameters never count, which is why the failing rows fill them
// in.
TEST_F(EntryDialog, OkIsEnabledExactlyWhileNameGroupAndPathHoldSomethingAsTyped) {
    const OkEnablingCase cases[] = {
        {"a name of spaces counts", "   ", "Games", "x", "", true},
        {"a group of spaces counts", "Prince", " ", "x", "", true},
        {"a path of spaces counts", "Prince", "Games", " ", "", true},
        {"no name", "", "Games", "x", "-h", false},
        {"no group", "Prince", "", "x", "-h", false},
        {"no path", "Prince", "Games", "", "-h", false},
        {"parameters alone", "", "", "", "-h", false},
        {"all three", "Prince", "New group", "C:\\PRINCE.EXE", "", true},
    };
    // The rows share one dialog, so OK also has to switch back and forth: the third row leaves it
    // enabled and the fourth, without a name, must find it disabled again.
    for (const OkEnablingCase& c : cases) {
        SCOPED_TRACE(c.row);
        for (QLineEdit* field : {dialog_->edName, dialog_->edPathToExecutable, dialog_->edParameters}) {
            field->clear();
        }
        // The group is a combo box, so it can't join the loop over line edits and is emptied on
        // its own. If it were not, the typed group would be added to the previous row's.
        dialog_->cmbGroup->setEditText(QString());
        Type(dialog_->edName, QString::fromUtf8(c.name));
        Type(dialog_->cmbGroup, QString::fromUtf8(c.group));
        Type(dialog_->edPathToExecutable, QString::fromUtf8(c.path));
        Type(dialog_->edParameters, QString::fromUtf8(c.parameters));
        EXPECT_EQ(dialog_->btOk->isEnabled(), c.enabled);
    }
}

// The case above empties fields through clear(); here a key press does it. The path is one
// character long, so one Backspace takes it from "P" to empty.
TEST_F(EntryDialog, OkIsDisabledAgainWhenARequiredFieldIsEmptiedByTyping) {
    Type(dialog_->edName, QStringLiteral("Prince"));
    Type(dialog_->cmbGroup, QStringLiteral("Games"));
    Type(dialog_->edPathToExecutable, QStringLiteral("P"));
    ASSERT_TRUE(dialog_->btOk->isEnabled());
    QTest::keyClick(dialog_->edPathToExecutable, Qt::Key_Backspace);
    EXPECT_FALSE(dialog_->btOk->isEnabled());
}

// What a click on OK leads to. No means the dialog stays visible and finished_ keeps its -1.
enum class Closes { No, WithOk, WithCancel };

// One click on OK with its fields, the answer to give to any message box, and what should follow.
// A row has at most one of warned_path and asked_name.
struct OkCheckCase {
    const char* row;
    const char* path;  // "%1" is the test's folder, which holds KEEN.EXE
    const char* name;
    bool editing;
    MessageAnswer answer;
    const char* warned_path;  // the path in the missing-file warning; null when there is none
    const char* asked_name;   // the name in the overwrite question; null when there is none
    Closes closes;
};

// The file check comes first, and a failure ends there with a warning. A taken name then raises a
// question, unless an entry is being edited: Yes accepts, No closes the dialog as cancelled, and
// Cancel goes back to it. Both checks work on trimmed text, so "  Keen " is asked about as "Keen".
TEST_F(EntryDialog, OkChecksTheProgramFileThenAsksBeforeOverwritingAnotherEntry) {
    // The answers are picked to expose a wrong path. The editing rows answer Cancel, so an
    // unexpected question would keep the dialog open, and the row that has both a missing file and
    // a taken name expects the warning alone.
    const OkCheckCase cases[] = {
        {"blanks around an existing file pass", " \t%1/KEEN.EXE  ", "Prince", false, MessageAnswer::Ok, nullptr,
         nullptr, Closes::WithOk},
        {"a missing file is named trimmed", "  %1/NOTHERE.EXE ", "Prince", false, MessageAnswer::Ok, "%1/NOTHERE.EXE",
         nullptr, Closes::No},
        {"a folder is no program file", "%1", "Prince", false, MessageAnswer::Ok, "%1", nullptr, Closes::No},
        {"the file is checked before the name", "%1/NOTHERE.EXE", "Keen", false, MessageAnswer::Yes, "%1/NOTHERE.EXE",
         nullptr, Closes::No},
        {"an existing name, Yes", "%1/KEEN.EXE", "Keen", false, MessageAnswer::Yes, nullptr, "Keen", Closes::WithOk},
        {"an existing name with blanks, No", "%1/KEEN.EXE", "  Keen ", false, MessageAnswer::No, nullptr, "Keen",
         Closes::WithCancel},
        {"an existing name, Cancel", "%1/KEEN.EXE", "Norton", false, MessageAnswer::Cancel, nullptr, "Norton",
         Closes::No},
        {"editing keeps its name without asking", "%1/KEEN.EXE", "Keen", true, MessageAnswer::Cancel, nullptr, nullptr,
         Closes::WithOk},
        {"editing into another entry's name does not ask", "%1/KEEN.EXE", "Norton", true, MessageAnswer::Cancel,
         nullptr, nullptr, Closes::WithOk},
    };
    for (const OkCheckCase& c : cases) {
        SCOPED_TRACE(c.row);
        messages_.shown.clear();
        messages_.answer = c.answer;
        finished_ = -1;
        // The same dialog serves all rows, and a row that closed it also hid it, so it has to be
        // shown again before the next click.
        dialog_->show();
        // Set for each row, also when false, because the flag would otherwise carry over from the
        // row before.
        dialog_->EditingExistingEntry = c.editing;
        dialog_->edName->setText(QString::fromUtf8(c.name));
        dialog_->cmbGroup->setEditText(QStringLiteral("Games"));
        dialog_->edPathToExecutable->setText(InFolder(c.path));
        // Starting from the name field means that focus found on the path field after a warning
        // was put there by the dialog.
        dialog_->edName->setFocus();

        QTest::mouseClick(dialog_->btOk, Qt::LeftButton);

        const int expected_result = c.closes == Closes::WithOk       ? QDialog::Accepted
                                    : c.closes == Closes::WithCancel ? QDialog::Rejected
                                                                     : -1;
        EXPECT_EQ(finished_, expected_result);
        EXPECT_EQ(dialog_->isVisible(), c.closes == Closes::No);
        // Each comparison counts as 0 or 1, so the sum is the number of boxes expected. The
        // assertion below it also ensures that shown[0] exists before it is read.
        const std::size_t expected_messages = (c.warned_path != nullptr) + (c.asked_name != nullptr);
        ASSERT_EQ(messages_.shown.size(), expected_messages);
        if (c.warned_path != nullptr) {
            const test::RecordedMessage& warning = messages_.shown[0];
            EXPECT_EQ(warning.Caption, QStringLiteral("Warning"));
            EXPECT_EQ(warning.Icon, MessageIcon::Warning);
            EXPECT_EQ(warning.Buttons, MessageButtons::Ok);
            // warned_path holds the trimmed path: "  %1/NOTHERE.EXE " in the field must appear
            // between the quotes without its blanks.
            EXPECT_EQ(warning.Text, QStringLiteral("File '%1' doesn't exist.\r\nPlease enter a correct full path to an "
                                                   "executable or use the button \"Browse\" to select it.")
                                        .arg(InFolder(c.warned_path)));
            // The dialog's focusWidget() remembers which child was last given the focus even when
            // the window isn't active, so this check needs no wait for activation, unlike
            // hasFocus().
            EXPECT_EQ(dialog_->focusWidget(), dialog_->edPathToExecutable);
        }
        if (c.asked_name != nullptr) {
            const test::RecordedMessage& question = messages_.shown[0];
            EXPECT_EQ(question.Caption, QStringLiteral("Confirmation"));
            EXPECT_EQ(question.Icon, MessageIcon::Confirmation);
            EXPECT_EQ(question.Buttons, MessageButtons::YesNoCancel);
            EXPECT_EQ(question.Text,
                      QStringLiteral("Entry with the name '%1' already exists. Do you want to overwrite it?")
                          .arg(QString::fromUtf8(c.asked_name)));
        }
        // The dialog hands its fields over as typed.
        EXPECT_EQ(dialog_->edName->text(), QString::fromUtf8(c.name));
        EXPECT_EQ(dialog_->edPathToExecutable->text(), InFolder(c.path));
    }
}

// An empty Cycles or Memory field says "DOSBox's own"; cut short it would say nothing.
TEST_F(EntryDialog, TheEmptyCyclesAndMemoryFieldsShowTheirTextWhole) {
    // The fields are hidden while the group is unchecked, and the widths measured below count only
    // once they are laid out.
    dialog_->gbDOSBoxOptions->setChecked(true);
    dialog_->show();
    // Layouts settle when the window appears, so a width read earlier might not be the one the
    // user sees.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog_.get()));
    for (QLineEdit* field : {dialog_->gbDOSBoxOptions->cmbCycles->lineEdit(), dialog_->gbDOSBoxOptions->edMemorySize}) {
        SCOPED_TRACE(field->parentWidget()->objectName().toStdString() + "/" + field->objectName().toStdString());
        ASSERT_EQ(field->placeholderText(), QStringLiteral("DOSBox's own"));
        // The field keeps two pixels beside its text, within its frame.
        const int frame_px = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
        // Takes off the frame and the two pixels on both sides. A field 100 pixels wide with a
        // frame of 2 leaves 100 - 4 - 4 = 92 for the text.
        EXPECT_GE(field->width() - 2 * frame_px - 4, field->fontMetrics().horizontalAdvance(field->placeholderText()));
    }
}

enum class Preview { Placeholder, TheIcon };

// One step in a sequence of icon paths and the picture expected after it.
struct PreviewCase {
    const char* row;
    const char* file_name;  // inside the test's folder; null for an empty field
    Preview shows;
};

// The content of the file decides, not its name: icon data in icon.dat is shown and a bitmap
// called bitmap.ico is not. Bitmaps are refused under either name, while ICO, PNG and SVG are
// accepted.
TEST_F(EntryDialog, TheIconPreviewFollowsTheIconPathAndFallsBackToThePlaceholder) {
    test::WriteFile(folder_.File(QStringLiteral("real.ico")), test::SolidIconFile(kIconColour));
    test::WriteFile(folder_.File(QStringLiteral("picture.bmp")), test::SolidBitmapFile(kIconColour));
    test::WriteFile(folder_.File(QStringLiteral("bitmap.ico")), test::SolidBitmapFile(kIconColour));
    test::WriteFile(folder_.File(QStringLiteral("png.ico")), test::SolidPngFile(kIconColour));
    test::WriteFile(folder_.File(QStringLiteral("picture.png")), test::SolidPngFile(kIconColour));
    test::WriteFile(folder_.File(QStringLiteral("drawing.svg")), test::SolidSvgFile(kIconColour));
    test::WriteFile(folder_.File(QStringLiteral("icon.dat")), test::SolidIconFile(kIconColour));
    // Opening a pipe waits for a writer that never comes.
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder_.File(QStringLiteral("pipe.ico"))).constData(), 0600), 0);
    // Each row follows the one before, so that a preview left over from it would show.
    const PreviewCase cases[] = {
        {"a real icon", "real.ico", Preview::TheIcon},
        {"a missing file", "gone.ico", Preview::Placeholder},
        {"a real icon again", "real.ico", Preview::TheIcon},
        {"a bitmap", "picture.bmp", Preview::Placeholder},
        {"an icon under another name", "icon.dat", Preview::TheIcon},
        {"a bitmap named as an icon", "bitmap.ico", Preview::Placeholder},
        {"a real icon once more", "real.ico", Preview::TheIcon},
        {"a PNG named as an icon", "png.ico", Preview::TheIcon},
        {"a bitmap before a PNG", "picture.bmp", Preview::Placeholder},
        {"a PNG", "picture.png", Preview::TheIcon},
        {"a bitmap before a drawing", "picture.bmp", Preview::Placeholder},
        {"an SVG drawing", "drawing.svg", Preview::TheIcon},
        {"an icon before a pipe", "real.ico", Preview::TheIcon},
        {"a named pipe", "pipe.ico", Preview::Placeholder},
        {"an icon before emptying", "real.ico", Preview::TheIcon},
        {"an empty path", nullptr, Preview::Placeholder},
    };
    const QImage placeholder = Placeholder();
    for (const PreviewCase& c : cases) {
        SCOPED_TRACE(c.row);
        // The label is read straight after this call with no event loop in between, so the preview
        // has to be updated synchronously when the text changes.
        dialog_->edPathToIcon->setText(c.file_name == nullptr ? QString()
                                                              : folder_.File(QString::fromUtf8(c.file_name)));
        const QImage shown = Shown(*dialog_->imgIcon);
        // The size must be the same for icon and placeholder. Stopping here on a mismatch also
        // keeps the pixel read below inside the image.
        ASSERT_EQ(shown.size(), QSize(32, 32));
        if (c.shows == Preview::Placeholder) {
            EXPECT_EQ(shown, placeholder);
        } else {
            // The middle of the picture is compared, with full opacity, so a blended or
            // half-transparent result would fail.
            EXPECT_EQ(shown.pixel(16, 16), qRgba(qRed(kIconColour), qGreen(kIconColour), qBlue(kIconColour), 255));
            EXPECT_NE(shown, placeholder);
        }
    }
}

// Names the button and field through pointers to members, so the table doesn't depend on a
// particular dialog object.
struct BrowseCase {
    const char* row;
    QPushButton* TfmAddEditEntry::*button;
    QLineEdit* TfmAddEditEntry::*field;
    const char* hint;
    const char* filter;
    const char* default_extension;
};

// Each button is clicked twice: once with a path to choose and once cancelled. The second click
// shows both that the next request starts from the chosen path and that cancelling leaves the
// field alone.
TEST_F(EntryDialog, BrowseButtonsOpenTheFieldsFileAndTakeTheChosenPathOrChangeNothing) {
    const BrowseCase cases[] = {
        {"executable", &TfmAddEditEntry::btBrowseExecutable, &TfmAddEditEntry::edPathToExecutable,
         "Browse for an executable file",
         "All Executable Files (*.exe; *.com; *.bat)|*.exe; *.com; *.bat|All Files (*.*)|*.*", "exe"},
        {"icon", &TfmAddEditEntry::btBrowseIcon, &TfmAddEditEntry::edPathToIcon, "Browse for an icon file",
         "Icon Files (*.ico; *.png; *.svg)|*.ico; *.png; *.svg|All Files (*.*)|*.*", "ico"},
        {"manual", &TfmAddEditEntry::btBrowseManual, &TfmAddEditEntry::edUserManual, "Browse for a user manual",
         "All Files (*.*)|*.*", ""},
    };
    for (const BrowseCase& c : cases) {
        SCOPED_TRACE(c.row);
        QPushButton* button = dialog_.get()->*c.button;
        QLineEdit* field = dialog_.get()->*c.field;
        EXPECT_EQ(button->text(), QStringLiteral("..."));
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(c.hint));
        // The blanks at both ends are deliberate: the request must carry the field's text
        // untrimmed.
        field->setText(QStringLiteral(" C:\\GAMES\\old name "));
        // The fake keeps collecting across rows, so without clearing, index 0 would still be the
        // first row's request.
        files_.requests.clear();
        files_.owners.clear();

        files_.answer = QStringLiteral("/dos/chosen file.txt");
        QTest::mouseClick(button, Qt::LeftButton);
        // An empty answer is how the fake reports a cancelled dialog.
        files_.answer.clear();
        QTest::mouseClick(button, Qt::LeftButton);

        ASSERT_EQ(files_.requests.size(), 2u);
        const FileDialogRequest& first = files_.requests[0];
        EXPECT_EQ(first.FileName, QStringLiteral(" C:\\GAMES\\old name "));
        EXPECT_EQ(first.Filter, QString::fromUtf8(c.filter));
        EXPECT_EQ(first.DefaultExtension, QString::fromUtf8(c.default_extension));
        // The file dialog has to be owned by this dialog, not left without an owner.
        EXPECT_EQ(files_.owners[0], dialog_.get());
        EXPECT_EQ(files_.requests[1].FileName, QStringLiteral("/dos/chosen file.txt"));
        // The cancelled second dialog left the first one's choice.
        EXPECT_EQ(field->text(), QStringLiteral("/dos/chosen file.txt"));
    }
}

using FieldOf = QWidget* (*)(TfmAddEditEntry&);

// One caption: the label's object name, the field it belongs to, its text with the & mark, the key
// pressed with Alt, and whether the field must be filled in.
struct CaptionCase {
    const char* label;
    FieldOf field;
    const char* caption;
    Qt::Key accelerator;
    bool required;
};

TEST_F(EntryDialog, EachCaptionsAcceleratorFocusesItsFieldAndRequiredOnesAreBoldWithAHint) {
    // The fields have different widget types, so each row uses a lambda returning QWidget*. They
    // capture nothing, which lets them convert to the plain function pointer FieldOf.
    const CaptionCase cases[] = {
        {"lbName", [](TfmAddEditEntry& d) -> QWidget* { return d.edName; }, "&Name:", Qt::Key_N, true},
        {"lbGroup", [](TfmAddEditEntry& d) -> QWidget* { return d.cmbGroup; }, "&Group:", Qt::Key_G, true},
        {"lbPathToExecutable", [](TfmAddEditEntry& d) -> QWidget* { return d.edPathToExecutable; },
         "Path to &Executable:", Qt::Key_E, true},
        {"lbParameters", [](TfmAddEditEntry& d) -> QWidget* { return d.edParameters; }, "&Parameters:", Qt::Key_P,
         false},
        {"lbPathToIcon", [](TfmAddEditEntry& d) -> QWidget* { return d.edPathToIcon; }, "Path to &Icon:", Qt::Key_I,
         false},
        {"lbUserManual", [](TfmAddEditEntry& d) -> QWidget* { return d.edUserManual; }, "User &Manual:", Qt::Key_M,
         false},
        {"lbDescription", [](TfmAddEditEntry& d) -> QWidget* { return d.edDescription; }, "&Description:", Qt::Key_D,
         false},
    };
    // Both the Alt shortcuts and hasFocus() depend on the window being active.
    dialog_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog_.get()));
    const QString required_hint = QStringLiteral("This field is required");
    for (const CaptionCase& c : cases) {
        SCOPED_TRACE(c.label);
        auto* label = dialog_->findChild<QLabel*>(QString::fromUtf8(c.label));
        ASSERT_NE(label, nullptr);
        QWidget* field = c.field(*dialog_);
        EXPECT_EQ(label->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(label->font().bold(), c.required);
        EXPECT_EQ(label->toolTip(), c.required ? required_hint : QString());
        EXPECT_EQ(field->toolTip(), c.required ? required_hint : QString());
        // Moves the focus away first, so that the field can only have it afterwards because of the
        // accelerator. OK wouldn't do here, as it is disabled while the fields are empty.
        dialog_->btCancel->setFocus();
        QTest::keyClick(dialog_.get(), c.accelerator, Qt::AltModifier);
        EXPECT_TRUE(field->hasFocus());
    }
}

// Options are checked when OK is clicked. Cycles, memory size and mounts each have a row that
// fails, giving exactly one warning and leaving the dialog open; blanks around a value, as in "
// max ", are accepted.
TEST_F(EntryDialog, OkSaysWhatIsWrongWithTheDOSBoxOptionsAndStaysOpen) {
    struct Case {
        const char* row;
        const char* cycles;
        const char* memory_size;
        const char* drive;
        const char* mount;    // "%1" is the test's folder
        const char* warning;  // null: the dialog closes with OK
    };
    const Case cases[] = {
        {"all right", " max ", "16", "D", "%1", nullptr},
        {"a number of cycles", "3000", "", "", "", nullptr},
        {"cycles that are no number", "fast", "", "", "",
         "The cycles must be \"auto\", \"max\" or a whole number from 1 to 1000000, not \"fast\"."},
        {"too much memory", "", "64", "", "",
         "The memory size must be a whole number of megabytes from 1 to 63, not \"64\"."},
        {"the program's own drive", "", "", "C", "%1",
         "The drive C: of an extra mount is already taken by the application's own drive or another mount."},
        {"a folder that is not there", "", "", "D", "%1/gone", "The folder of drive D: doesn't exist:\r\n%1/gone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // A new dialog for each row keeps earlier mounts and texts out. The required fields must
        // be filled because click() does nothing on a disabled button.
        OpenAnotherWithTheRequiredFields();
        EntryOptionsGroup& group = *dialog_->gbDOSBoxOptions;
        // Options of an unchecked group are ignored, so without this the faulty rows would simply
        // be accepted.
        group.setChecked(true);
        Type(group.cmbCycles, QString::fromUtf8(c.cycles));
        Type(group.edMemorySize, QString::fromUtf8(c.memory_size));
        // An empty drive marks a row without a mount.
        if (*c.drive != 0) {
            group.cmbMountDrive->setCurrentText(QString::fromUtf8(c.drive));
            Type(group.edMountPath, QString::fromUtf8(c.mount).replace(QStringLiteral("%1"), folder_.Path()));
            group.btAddMount->click();
        }
        dialog_->btOk->click();
        if (c.warning == nullptr) {
            EXPECT_TRUE(messages_.shown.empty());
            EXPECT_EQ(finished_, QDialog::Accepted);
            continue;
        }
        ASSERT_EQ(messages_.shown.size(), 1u);
        EXPECT_EQ(messages_.shown[0].Icon, MessageIcon::Warning);
        // replace() is used since some warnings have no "%1", and it leaves those as they are,
        // whereas arg() logs a complaint when there is no place marker.
        EXPECT_EQ(messages_.shown[0].Text, QString::fromUtf8(c.warning).replace(QStringLiteral("%1"), folder_.Path()));
        EXPECT_EQ(finished_, -1);
    }
}

// The limit is 125 because the blank before the parameters uses one of the 126 characters. The
// length is taken after trimming and in bytes rather than letters.
TEST_F(EntryDialog, ParametersLongerThanDOSTakesAreRefusedWithTheLimit) {
    struct Case {
        const char* row;
        QString parameters;
        int refused_length;  // 0: the dialog closes with OK
    };
    // The rows sit on both sides of the limit: 125 passes, also with three blanks around it, and
    // 126 is refused. In the last row 124 letters plus one that takes two make 126, although the
    // field holds only 125 characters.
    const Case cases[] = {
        {"the longest DOS takes", QString(125, u'p'), 0},
        {"the longest, with blanks around it", QStringLiteral("  ") + QString(125, u'p') + QStringLiteral(" "), 0},
        {"one more", QString(126, u'p'), 126},
        {"what DOS cut before", QString(199, u'p'), 199},
        {"a letter outside ASCII takes two", QString(124, u'p') + QStringLiteral("\u00e9"), 126},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        OpenAnotherWithTheRequiredFields();
        dialog_->edParameters->setText(c.parameters);
        dialog_->btOk->click();
        if (c.refused_length == 0) {
            EXPECT_TRUE(messages_.shown.empty());
            EXPECT_EQ(finished_, QDialog::Accepted);
            continue;
        }
        ASSERT_EQ(messages_.shown.size(), 1u);
        EXPECT_EQ(messages_.shown[0].Icon, MessageIcon::Warning);
        EXPECT_EQ(messages_.shown[0].Text,
                  QStringLiteral("The parameters are too long for DOS: it keeps 126 characters after the program's "
                                 "name, the blank before the parameters included, so they may have at most 125; "
                                 "these have %1 (a character outside ASCII counts as two or more).")
                      .arg(c.refused_length));
        EXPECT_EQ(finished_, -1);
        // The user is taken to the field to shorten, just as a missing program file leads to the
        // path field.
        EXPECT_EQ(dialog_->focusWidget(), dialog_->edParameters);
    }
}

// The check mark decides whether the options are visible, whether they count and how tall the
// dialog is.
TEST_F(EntryDialog, TheOptionsAreHiddenAndIgnoredUntilTheGroupIsChecked) {
    EntryOptionsGroup& group = *dialog_->gbDOSBoxOptions;
    const QSize plain = dialog_->size();
    EXPECT_FALSE(group.isChecked());
    EXPECT_FALSE(group.cmbCycles->isVisible());
    // This text would be refused on OK. It is set while the group is unchecked, to show that
    // Options() stays empty whatever the fields hold.
    group.cmbCycles->setEditText(QStringLiteral("fast"));
    EXPECT_TRUE(group.Options().IsEmpty());
    group.setChecked(true);
    EXPECT_TRUE(group.cmbMachine->isVisible());
    EXPECT_GT(dialog_->height(), plain.height());
    // The text survived being ignored and comes back exactly as entered: Options() only reads the
    // fields and doesn't judge them.
    EXPECT_EQ(group.Options().Cycles, QStringLiteral("fast"));
    group.setChecked(false);
    // Unchecking has to give back all the space, so that toggling the group doesn't leave the
    // dialog larger than it started.
    EXPECT_EQ(dialog_->size(), plain);
}

}  // namespace
}  // namespace lanvrick
