// The real message boxes and file dialogs: their buttons, owners and the filters' form.
#include "gui/qt_ui_services.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QFileDialog>
#include <QFont>
#include <QFontMetrics>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "gui/file_dialog_filter.h"
#include "modal_answerer.h"
#include "test_support.h"

namespace lanvrick {
namespace {

// Opens real Qt message boxes, file dialogs and input boxes through the launcher's own classes and
// answers them from within. Each such call blocks in the dialog's event loop, so a ModalAnswerer
// has to exist before the call. Its timer fires inside that loop, and its callback first records
// what the dialog shows and then closes it. Only then does the call return, and the test compares
// the record with what it expects. The tests of name filters and of ending the program open no
// dialog.
struct MessageCase {
    const char* row;
    const char* caption;
    MessageIcon icon;
    MessageButtons buttons;
    QMessageBox::StandardButton pressed;  // NoButton: the Esc key; Default: the Enter key
    QMessageBox::Icon shown_icon;
    QMessageBox::StandardButtons shown_buttons;
    MessageAnswer answer;
};

// Copies taken while the box is open, because the box is out of reach once ShowMessage has
// returned.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    Qt::TextFormat format = Qt::AutoText;
    QWidget* owner = nullptr;
    QMessageBox::StandardButton default_button = QMessageBox::NoButton;
};

// Shows a box through the seam and answers it with `pressed`, recording what it looked like.
MessageAnswer AnswerBox(const MessageCase& c, const QString& text, SeenBox& seen) {
    // Has to be created before ShowMessage, which does not return until the box is answered. The
    // callback runs inside that call, so the locals it captures by reference are still alive.
    test::ModalAnswerer<QMessageBox> person([&](QMessageBox& box) {
        // Recorded before any key or click, since the answer closes the box.
        seen = {box.windowTitle(),
                box.text(),
                box.icon(),
                box.standardButtons(),
                box.textFormat(),
                box.parentWidget(),
                box.standardButton(box.defaultButton())};
        if (c.pressed == QMessageBox::NoButton) {
            // Sent as a key to the box itself, so that Qt picks the button that Esc stands for.
            // That choice is what the Esc rows check.
            QTest::keyClick(&box, Qt::Key_Escape);
        } else if (c.pressed == QMessageBox::Default) {
            QTest::keyClick(&box, Qt::Key_Return);
        } else {
            // button() returns null for a button the box lacks, so `pressed` in a row must be
            // among its `shown_buttons`.
            box.button(c.pressed)->click();
        }
    });
    QtUserMessages messages;
    const MessageAnswer answer = messages.ShowMessage(QString::fromUtf8(c.caption), c.icon, text, c.buttons);
    // Fails if ShowMessage came back without a QMessageBox having been answered, in which case
    // `seen` holds only its defaults.
    EXPECT_TRUE(person.Answered());
    return answer;
}

TEST(QtUserMessages, ShowsEachKindOfBoxAndReturnsTheButtonPressed) {
    const auto yes_no = QMessageBox::Yes | QMessageBox::No;
    const auto yes_no_cancel = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    // Standard buttons stand in for the launcher's own answers: Save gives SaveAs, Ok gives
    // RunAnyway, Open gives ReadOnly and Close gives Quit.
    const auto retry_save_discard = QMessageBox::Retry | QMessageBox::Save | QMessageBox::Discard;
    const auto ok_cancel = QMessageBox::Ok | QMessageBox::Cancel;
    const auto open_close = QMessageBox::Open | QMessageBox::Close;
    // Besides the plain clicks, the rows fix what the keys choose. Enter gives No in both kinds of
    // question, Retry after a failed save, Cancel for a long name and ReadOnly when open
    // elsewhere. Esc gives No for two answers, Cancel for three and for a long name, and Quit when
    // open elsewhere. A failed save has no row for Esc.
    const MessageCase cases[] = {
        {"error", "Error", MessageIcon::Error, MessageButtons::Ok, QMessageBox::Ok, QMessageBox::Critical,
         QMessageBox::Ok, MessageAnswer::Ok},
        {"warning", "Warning", MessageIcon::Warning, MessageButtons::Ok, QMessageBox::Ok, QMessageBox::Warning,
         QMessageBox::Ok, MessageAnswer::Ok},
        {"information", "Information", MessageIcon::Information, MessageButtons::Ok, QMessageBox::Ok,
         QMessageBox::Information, QMessageBox::Ok, MessageAnswer::Ok},
        {"question, yes", "Confirmation", MessageIcon::Confirmation, MessageButtons::YesNo, QMessageBox::Yes,
         QMessageBox::Question, yes_no, MessageAnswer::Yes},
        {"question, no", "Confirmation", MessageIcon::Confirmation, MessageButtons::YesNo, QMessageBox::No,
         QMessageBox::Question, yes_no, MessageAnswer::No},
        {"question, Esc is no", "Confirmation", MessageIcon::Confirmation, MessageButtons::YesNo, QMessageBox::NoButton,
         QMessageBox::Question, yes_no, MessageAnswer::No},
        {"three answers, yes", "Confirmation", MessageIcon::Confirmation, MessageButtons::YesNoCancel, QMessageBox::Yes,
         QMessageBox::Question, yes_no_cancel, MessageAnswer::Yes},
        {"three answers, no", "Confirmation", MessageIcon::Confirmation, MessageButtons::YesNoCancel, QMessageBox::No,
         QMessageBox::Question, yes_no_cancel, MessageAnswer::No},
        {"three answers, cancel", "Confirmation", MessageIcon::Confirmation, MessageButtons::YesNoCancel,
         QMessageBox::Cancel, QMessageBox::Question, yes_no_cancel, MessageAnswer::Cancel},
        {"three answers, Esc is cancel", "Confirmation", MessageIcon::Confirmation, MessageButtons::YesNoCancel,
         QMessageBox::NoButton, QMessageBox::Question, yes_no_cancel, MessageAnswer::Cancel},
        {"question, Enter is no", "Confirmation", MessageIcon::Confirmation, MessageButtons::YesNo,
         QMessageBox::Default, QMessageBox::Question, yes_no, MessageAnswer::No},
        {"three answers, Enter is no", "Confirmation", MessageIcon::Confirmation, MessageButtons::YesNoCancel,
         QMessageBox::Default, QMessageBox::Question, yes_no_cancel, MessageAnswer::No},
        {"failed save, Enter is retry", "Error", MessageIcon::Error, MessageButtons::RetrySaveAsDiscard,
         QMessageBox::Default, QMessageBox::Critical, retry_save_discard, MessageAnswer::Retry},
        {"failed save, retry", "Error", MessageIcon::Error, MessageButtons::RetrySaveAsDiscard, QMessageBox::Retry,
         QMessageBox::Critical, retry_save_discard, MessageAnswer::Retry},
        {"failed save, save as", "Error", MessageIcon::Error, MessageButtons::RetrySaveAsDiscard, QMessageBox::Save,
         QMessageBox::Critical, retry_save_discard, MessageAnswer::SaveAs},
        {"failed save, discard", "Error", MessageIcon::Error, MessageButtons::RetrySaveAsDiscard, QMessageBox::Discard,
         QMessageBox::Critical, retry_save_discard, MessageAnswer::Discard},
        {"long name, run anyway", "Warning", MessageIcon::Warning, MessageButtons::RunAnywayCancel, QMessageBox::Ok,
         QMessageBox::Warning, ok_cancel, MessageAnswer::RunAnyway},
        {"long name, cancel", "Warning", MessageIcon::Warning, MessageButtons::RunAnywayCancel, QMessageBox::Cancel,
         QMessageBox::Warning, ok_cancel, MessageAnswer::Cancel},
        {"long name, Enter is cancel", "Warning", MessageIcon::Warning, MessageButtons::RunAnywayCancel,
         QMessageBox::Default, QMessageBox::Warning, ok_cancel, MessageAnswer::Cancel},
        {"long name, Esc is cancel", "Warning", MessageIcon::Warning, MessageButtons::RunAnywayCancel,
         QMessageBox::NoButton, QMessageBox::Warning, ok_cancel, MessageAnswer::Cancel},
        {"open elsewhere, read-only", "Confirmation", MessageIcon::Confirmation, MessageButtons::ReadOnlyQuit,
         QMessageBox::Open, QMessageBox::Question, open_close, MessageAnswer::ReadOnly},
        {"open elsewhere, quit", "Confirmation", MessageIcon::Confirmation, MessageButtons::ReadOnlyQuit,
         QMessageBox::Close, QMessageBox::Question, open_close, MessageAnswer::Quit},
        {"open elsewhere, Enter is read-only", "Confirmation", MessageIcon::Confirmation, MessageButtons::ReadOnlyQuit,
         QMessageBox::Default, QMessageBox::Question, open_close, MessageAnswer::ReadOnly},
        {"open elsewhere, Esc is quit", "Confirmation", MessageIcon::Confirmation, MessageButtons::ReadOnlyQuit,
         QMessageBox::NoButton, QMessageBox::Question, open_close, MessageAnswer::Quit},
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.row);
        SeenBox seen;
        // One text tries several things at once: CR LF, which must arrive as a bare LF, and tags,
        // a backslash and an ampersand, which must arrive as they are.
        EXPECT_EQ(AnswerBox(c, QStringLiteral("File '<b>C:\\a&b</b>' doesn't exist.\r\nPlease"), seen), c.answer);
        EXPECT_EQ(seen.title, QString::fromUtf8(c.caption));
        EXPECT_EQ(seen.icon, c.shown_icon);
        EXPECT_EQ(seen.buttons, c.shown_buttons);
        // Line breaks as this system writes them, and a name that looks like markup shown as it is.
        EXPECT_EQ(seen.text, QStringLiteral("File '<b>C:\\a&b</b>' doesn't exist.\nPlease"));
        // With Qt's default, AutoText, the "<b>" could make Qt take the text for rich text and
        // swallow the tags.
        EXPECT_EQ(seen.format, Qt::PlainText);
    }
}

TEST(QtUserMessages, ButtonsThatAnswerSomethingOfTheirOwnSaySo) {
    struct Case {
        MessageButtons buttons;
        QStringList texts;
    };
    // The ampersands are part of a button's text and mark its shortcut letter, so "Save &As..."
    // answers to Alt+A.
    const Case cases[] = {
        {MessageButtons::RetrySaveAsDiscard, {"Retry", "Save &As...", "Discard"}},
        {MessageButtons::RunAnywayCancel, {"&Run Anyway", "Cancel"}},
        {MessageButtons::ReadOnlyQuit, {"Open &Read-Only", "&Quit"}},
    };
    for (const Case& c : cases) {
        QStringList seen;
        test::ModalAnswerer<QMessageBox> person([&](QMessageBox& box) {
            for (QAbstractButton* button : box.buttons()) {
                seen.append(button->text());
            }
            QTest::keyClick(&box, Qt::Key_Escape);
            // Esc closes a box only if Qt finds a button for it. Where it finds none the box is
            // still open, and a click on any button ends it, since otherwise ShowMessage would
            // never return.
            if (box.isVisible()) {
                box.buttons().first()->click();
            }
        });
        QtUserMessages messages;
        messages.ShowMessage(QStringLiteral("Caption"), MessageIcon::Warning, QStringLiteral("text"), c.buttons);
        // The order of the buttons is not under test, so both lists are sorted. The expected one
        // is copied first because the cases are const.
        seen.sort();
        QStringList expected = c.texts;
        expected.sort();
        EXPECT_EQ(seen, expected);
    }
}

TEST(QtUserMessages, TheBoxBelongsToTheDialogOnTop) {
    QDialog dialog;
    dialog.setModal(true);
    // show() returns at once, unlike exec(), so the dialog is up and modal while the test goes on
    // to open the box over it. It is no QMessageBox, so the answerer passes it over. It would be
    // closed as a wrong dialog only after more than 300 polls of 10 ms, about 3 seconds.
    dialog.show();
    const MessageCase c{"owned",
                        "Warning",
                        MessageIcon::Warning,
                        MessageButtons::Ok,
                        QMessageBox::Ok,
                        QMessageBox::Warning,
                        QMessageBox::Ok,
                        MessageAnswer::Ok};
    SeenBox seen;
    AnswerBox(c, QStringLiteral("text"), seen);
    // ShowMessage is given no owner, so the box can have this parent only if QtUserMessages found
    // the dialog by itself.
    EXPECT_EQ(seen.owner, &dialog);
}

TEST(QtUserMessages, EndingTheProgramEndsTheEventLoopAsSoonAsItRuns) {
    QtUserMessages messages;
    // Called before the event loop runs. A plain QCoreApplication::quit() at this point would have
    // no effect on the exec() below, so the request has to last until the loop starts.
    messages.EndProgram();
    QTimer too_late;
    too_late.setSingleShot(true);
    // A way out for a loop that does not end: after 5 seconds exec() returns 7, and the comparison
    // with 0 fails instead of the test hanging.
    QObject::connect(&too_late, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    too_late.start(5000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

// `filter` holds descriptions and patterns in turn, parted by "|", and `expected` has one string
// for each pair that is kept.
struct FilterCase {
    const char* row;
    const char* filter;
    QStringList expected;
};

TEST(QtNameFilters, TurnsTheLaunchersFiltersIntoQtsForm) {
    // Semicolons become blanks, and "*.*" becomes "*", because in Qt "*.*" matches only names with
    // a dot in them. "Manuals|*.txt|Lost" splits into three parts, so "Lost" has no patterns and
    // is dropped. "Nothing|; ;" has only separators for patterns, so the whole pair goes and
    // "Text" remains.
    const FilterCase cases[] = {
        {"executables",
         "All Executable Files (*.exe; *.com; *.bat)|*.exe; *.com; *.bat|All Files (*.*)|*.*",
         {QStringLiteral("All Executable Files (*.exe *.com *.bat)"), QStringLiteral("All Files (*)")}},
        {"icons",
         "Icon Files (*.ico)|*.ico|All Files (*.*)|*.*",
         {QStringLiteral("Icon Files (*.ico)"), QStringLiteral("All Files (*)")}},
        {"all files", "All Files (*.*)|*.*", {QStringLiteral("All Files (*)")}},
        {"a description without its patterns in brackets",
         "Manuals|*.txt;*.doc",
         {QStringLiteral("Manuals (*.txt *.doc)")}},
        {"a trailing description without patterns", "Manuals|*.txt|Lost", {QStringLiteral("Manuals (*.txt)")}},
        {"empty patterns", "Nothing|; ;|Text|*.txt", {QStringLiteral("Text (*.txt)")}},
        {"no filter", "", {}},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(QtNameFilters(QString::fromUtf8(c.filter)), c.expected);
    }
}

// The dialogs run on a real folder, because opening a file accepts only one that exists.
class RealFileDialogs : public ::testing::Test {
protected:
    RealFileDialogs() {
        test::WriteFile(folder_.File(QStringLiteral("KEEN.EXE")), QByteArrayLiteral("MZ"));
        test::WriteFile(folder_.File(QStringLiteral("KEEN.TXT")), QByteArrayLiteral("manual"));
    }
    test::TempFolder folder_;
};

TEST_F(RealFileDialogs, TheOpenDialogStartsOnTheFieldsFileAndReturnsTheChosenOne) {
    // The two modes start as the opposite of what is expected, so a record that was never filled
    // cannot pass.
    struct Seen {
        QString title;
        QStringList filters;
        QString suffix;
        QFileDialog::FileMode mode = QFileDialog::AnyFile;
        QFileDialog::AcceptMode accept_mode = QFileDialog::AcceptSave;
        QStringList preselected;
    } seen;
    // A file the filter shows: one it hides cannot be selected once the folder is listed.
    const QString chosen = folder_.File(QStringLiteral("keen.ico"));
    test::WriteFile(chosen, QByteArrayLiteral("icon"));
    test::ModalAnswerer<QFileDialog> person([&](QFileDialog& dialog) {
        // Read before selectFile() below, which would replace the preselected file.
        seen = {dialog.windowTitle(), dialog.nameFilters(), dialog.defaultSuffix(),
                dialog.fileMode(),    dialog.acceptMode(),  dialog.selectedFiles()};
        dialog.selectFile(chosen);
        // The dialog takes a selection only once its folder has been listed (in a thread of its
        // own); a person sees the file selected before pressing the button.
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.selectedFiles() == QStringList{chosen}; }));
        // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // file dialog's own version still runs.
        static_cast<QDialog&>(dialog).accept();  // as the dialog's own button does
    });
    QtFileDialogs dialogs;
    const FileDialogRequest request{QStringLiteral("Open"), folder_.File(QStringLiteral("KEEN.EXE")),
                                    QStringLiteral("Icon Files (*.ico)|*.ico|All Files (*.*)|*.*"),
                                    QStringLiteral("ico")};
    EXPECT_EQ(dialogs.OpenFile(nullptr, request), chosen);
    // Stops here if no dialog was answered, since the comparisons below would then only be reading
    // defaults.
    ASSERT_TRUE(person.Answered());
    EXPECT_EQ(seen.title, QStringLiteral("Open"));
    // Compared with the converter's own result, as the exact form of the filters is checked in the
    // test of QtNameFilters.
    EXPECT_EQ(seen.filters, QtNameFilters(request.Filter));
    EXPECT_EQ(seen.suffix, QStringLiteral("ico"));
    EXPECT_EQ(seen.mode, QFileDialog::ExistingFile);
    EXPECT_EQ(seen.accept_mode, QFileDialog::AcceptOpen);
    // The dialog must open on the full path from the request, KEEN.EXE, though its first filter
    // shows only icons.
    EXPECT_EQ(seen.preselected, QStringList{request.FileName});
}

TEST_F(RealFileDialogs, ACancelledOpenDialogReturnsNothing) {
    test::ModalAnswerer<QFileDialog> person([](QFileDialog& dialog) { dialog.reject(); });
    QtFileDialogs dialogs;
    // A cancelled dialog gives an empty string. Qt counts a null and an empty QString as equal, so
    // either passes.
    EXPECT_EQ(dialogs.OpenFile(nullptr, {QStringLiteral("Open"), folder_.File(QStringLiteral("KEEN.EXE")),
                                         QStringLiteral("All Files (*.*)|*.*"), QString()}),
              QString());
    EXPECT_TRUE(person.Answered());
}

TEST_F(RealFileDialogs, TheFolderBrowserShowsItsTitleLiterallyAndStartsInTheFolder) {
    // A subfolder, so that the folder returned cannot be mistaken for the one the browser started
    // in.
    const QString chosen = folder_.File(QStringLiteral("picked"));
    QDir().mkpath(chosen);
    QString title;
    QString start;
    test::ModalAnswerer<QFileDialog> person([&](QFileDialog& dialog) {
        title = dialog.windowTitle();
        start = dialog.directory().absolutePath();
        // Going into the folder is enough: nothing in it is selected, and accepting returns the
        // folder that is open.
        dialog.setDirectory(chosen);
        static_cast<QDialog&>(dialog).accept();  // as the dialog's own button does
    });
    QtFolderBrowser browser;
    EXPECT_EQ(browser.ChooseFolder(nullptr, QStringLiteral("&Select DOSBox directory:"), folder_.Path()), chosen);
    ASSERT_TRUE(person.Answered());
    // The ampersand must stay in the title: it marks a shortcut in labels and buttons, but here it
    // is plain text.
    EXPECT_EQ(title, QStringLiteral("&Select DOSBox directory:"));
    EXPECT_EQ(start, folder_.Path());
}

TEST_F(RealFileDialogs, ACancelledFolderBrowserReturnsNothing) {
    test::ModalAnswerer<QFileDialog> person([](QFileDialog& dialog) { dialog.reject(); });
    QtFolderBrowser browser;
    // Cancelling must also give an empty string when there is no folder to start in.
    EXPECT_EQ(browser.ChooseFolder(nullptr, QStringLiteral("Folder"), QString()), QString());
    EXPECT_TRUE(person.Answered());
}

// Both rows type "Strategy", so `text_after` shows whether the typed text was taken over or
// dropped.
struct InputCase {
    const char* row;
    bool confirmed;
    const char* text_after;
};

TEST(QtInputBox, ReplacesTheTextOnlyWhenConfirmed) {
    const InputCase cases[] = {
        {"OK takes the typed text", true, "Strategy"},
        {"Cancel keeps the text", false, "Games"},
    };
    for (const InputCase& c : cases) {
        SCOPED_TRACE(c.row);
        QString caption;
        QString prompt;
        QString offered;
        int room_for_caption_px = 0;
        test::ModalAnswerer<QInputDialog> person([&](QInputDialog& dialog) {
            caption = dialog.windowTitle();
            // A title bar holds the window manager's icon and three buttons, each about as wide as
            // the bar is high, beside the caption in a bold face.
            QFont bold = dialog.font();
            bold.setBold(true);
            const QFontMetrics title(bold);
            // What is left of the width after four squares for icon and buttons and after the
            // caption. With a title 16 px high each square is 16 + 8 = 24 px, 96 px in all, so a
            // caption of 150 px needs a dialog at least 246 px wide. A negative result means that
            // the caption would be cut off.
            room_for_caption_px =
                dialog.width() - 4 * (title.height() + 8) - title.horizontalAdvance(dialog.windowTitle());
            prompt = dialog.labelText();
            // Read before the new text is set, so this is the text the caller passed in.
            offered = dialog.textValue();
            dialog.setTextValue(QStringLiteral("Strategy"));
            c.confirmed ? dialog.accept() : dialog.reject();
        });
        QtInputBox box;
        // Goes in as the text offered and comes out as the result. On Cancel, Ask must return
        // false and leave it alone, although the dialog already holds "Strategy".
        QString text = QStringLiteral("Games");
        EXPECT_EQ(box.Ask(nullptr, QStringLiteral("Edit Group Name"), QStringLiteral("Enter a new name:"), text),
                  c.confirmed);
        EXPECT_EQ(text, QString::fromUtf8(c.text_after));
        EXPECT_EQ(caption, QStringLiteral("Edit Group Name"));
        EXPECT_EQ(prompt, QStringLiteral("Enter a new name:"));
        EXPECT_EQ(offered, QStringLiteral("Games"));
        EXPECT_GE(room_for_caption_px, 0) << "the caption is shown whole in the title bar";
    }
}

}  // namespace
}  // namespace lanvrick
