// Message boxes, file dialogs, folder browser and input box as real Qt dialogs.
#include "gui/qt_ui_services.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <vector>

#include "core/system_paths.h"
#include "gui/file_dialog_filter.h"

namespace lanvrick {
namespace {

QMessageBox::Icon BoxIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Confirmation: return QMessageBox::Question;
    }
    // Reached only by a value outside the enum. Leaving out a default case lets the compiler warn
    // when a new icon is not handled.
    return QMessageBox::NoIcon;
}

// One button of a box: the standard button that carries it (its role decides where it stands and
// whether Esc presses it), its own text when it has one, and the answer it gives.
struct BoxButton {
    QMessageBox::StandardButton Standard;
    const char* Text;
    MessageAnswer Answer;
};

struct BoxLayout {
    std::vector<BoxButton> Buttons;
    QMessageBox::StandardButton Default = QMessageBox::NoButton;
};

BoxLayout LayoutOf(MessageButtons buttons) {
    using Box = QMessageBox;
    switch (buttons) {
    case MessageButtons::Ok: break;
    case MessageButtons::YesNo:
        return {{{Box::Yes, nullptr, MessageAnswer::Yes}, {Box::No, nullptr, MessageAnswer::No}}, Box::No};
    case MessageButtons::YesNoCancel:
        return {{{Box::Yes, nullptr, MessageAnswer::Yes},
                 {Box::No, nullptr, MessageAnswer::No},
                 {Box::Cancel, nullptr, MessageAnswer::Cancel}},
                Box::No};
    case MessageButtons::RetrySaveAsDiscard:
        return {{{Box::Retry, nullptr, MessageAnswer::Retry},
                 {Box::Save, "Save &As...", MessageAnswer::SaveAs},
                 {Box::Discard, nullptr, MessageAnswer::Discard}},
                Box::Retry};
    case MessageButtons::RunAnywayCancel:
        return {{{Box::Ok, "&Run Anyway", MessageAnswer::RunAnyway}, {Box::Cancel, nullptr, MessageAnswer::Cancel}},
                Box::Cancel};
    case MessageButtons::ReadOnlyQuit:
        return {{{Box::Open, "Open &Read-Only", MessageAnswer::ReadOnly}, {Box::Close, "&Quit", MessageAnswer::Quit}},
                Box::Open};
    case MessageButtons::KeepMineTakeTheirsSaveAsCancel:
        return {{{Box::Save, "&Keep Mine", MessageAnswer::KeepMine},
                 {Box::Discard, "&Take Theirs", MessageAnswer::TakeTheirs},
                 {Box::Apply, "Save &As...", MessageAnswer::SaveAs},
                 {Box::Cancel, nullptr, MessageAnswer::Cancel}},
                Box::Save};
    }
    return {{{Box::Ok, nullptr, MessageAnswer::Ok}}, Box::NoButton};
}

// A modal dialog on top owns the box; otherwise the window the user is working in.
QWidget* ActiveOwner() {
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    return QApplication::activeWindow();
}

// The chosen path, or an empty text when the user cancelled.
QString RunFileDialog(QWidget* owner, const FileDialogRequest& request, QFileDialog::AcceptMode accept,
                      QFileDialog::FileMode mode) {
    QFileDialog dialog(owner, request.Title);
    dialog.setAcceptMode(accept);
    dialog.setFileMode(mode);
    dialog.setNameFilters(QtNameFilters(request.Filter));
    // Added when the user types a name without an extension, so "games" with the extension "txt"
    // becomes "games.txt".
    dialog.setDefaultSuffix(request.DefaultExtension);
    // For a save this offers the earlier name, such as the path whose save has just failed.
    if (!request.FileName.isEmpty()) {
        dialog.selectFile(request.FileName);
    }
    if (dialog.exec() != QDialog::Accepted) {
        return QString();
    }
    // value(0) gives an empty text instead of failing if the list should be empty.
    return dialog.selectedFiles().value(0);
}

}  // namespace

MessageAnswer QtUserMessages::ShowMessage(const QString& caption, MessageIcon icon, const QString& text,
                                          MessageButtons buttons) {
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const BoxLayout layout = LayoutOf(buttons);
    QMessageBox::StandardButtons standard = QMessageBox::NoButton;
    for (const BoxButton& button : layout.Buttons) {
        standard |= button.Standard;
    }
    QMessageBox box(BoxIcon(icon), caption, shown, standard, ActiveOwner());
    // Paths and names are shown as they are, never read as markup.
    box.setTextFormat(Qt::PlainText);
    for (const BoxButton& button : layout.Buttons) {
        if (button.Text) {
            box.button(button.Standard)->setText(QString::fromUtf8(button.Text));
        }
    }
    if (layout.Default != QMessageBox::NoButton) {
        box.setDefaultButton(layout.Default);
    }
    const int pressed = box.exec();
    for (const BoxButton& button : layout.Buttons) {
        if (button.Standard == pressed) {
            return button.Answer;
        }
    }
    return MessageAnswer::Ok;
}

void QtUserMessages::EndProgram() {
    if (QCoreApplication* application = QCoreApplication::instance()) {
        // Queued, so quit runs only when control is back in the event loop and the calling code
        // can finish first. Without an application object nothing happens.
        QMetaObject::invokeMethod(application, &QCoreApplication::quit, Qt::QueuedConnection);
    }
}

QString QtFileDialogs::OpenFile(QWidget* owner, const FileDialogRequest& request) {
    return RunFileDialog(owner, request, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
}

QString QtFileDialogs::SaveFile(QWidget* owner, const FileDialogRequest& request) {
    // AnyFile allows a name that does not exist yet; opening, by contrast, asks for an existing
    // file.
    return RunFileDialog(owner, request, QFileDialog::AcceptSave, QFileDialog::AnyFile);
}

QString QtFolderBrowser::ChooseFolder(QWidget* owner, const QString& title, const QString& start_folder) {
    // With nothing to preselect the browser starts at the top of the user's own files.
    const QString start = start_folder.isEmpty() ? UserHomeFolder() : start_folder;
    return QFileDialog::getExistingDirectory(owner, title, start, QFileDialog::ShowDirsOnly);
}

namespace {

// The width a title bar needs to show `caption` whole.
int TitleBarWidth(const QWidget& window, const QString& caption) {
    QFont title_font = window.font();
    title_font.setBold(true);
    const QFontMetrics title(title_font);
    // The window manager's icon and its three buttons, each about as wide as the bar is high.
    const int bar_height_px = title.height() + 8;
    return title.horizontalAdvance(caption) + 4 * bar_height_px + 16;
}

}  // namespace

bool QtInputBox::Ask(QWidget* owner, const QString& caption, const QString& prompt, QString& text) {
    QInputDialog box(owner);
    box.setWindowTitle(caption);
    box.setLabelText(prompt);
    box.setTextValue(text);
    // A box only as wide as its field has its caption cut short in the title bar ("Edit G... Name").
    // It lays itself out when shown, and is widened then.
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    box.resize(std::max(box.width(), TitleBarWidth(box, caption)), box.height());
    if (box.exec() != QDialog::Accepted) {
        return false;
    }
    text = box.textValue();
    return true;
}

}  // namespace lanvrick
