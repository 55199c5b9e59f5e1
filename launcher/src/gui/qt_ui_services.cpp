#include "gui/qt_ui_services.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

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
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons BoxButtons(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok: return QMessageBox::Ok;
    case MessageButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::RetrySaveAsDiscard: return QMessageBox::Retry | QMessageBox::Save | QMessageBox::Discard;
    }
    return QMessageBox::Ok;
}

MessageAnswer AnswerOf(int button) {
    switch (button) {
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    case QMessageBox::Cancel: return MessageAnswer::Cancel;
    case QMessageBox::Retry: return MessageAnswer::Retry;
    case QMessageBox::Save: return MessageAnswer::SaveAs;
    case QMessageBox::Discard: return MessageAnswer::Discard;
    default: return MessageAnswer::Ok;
    }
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
    dialog.setDefaultSuffix(request.DefaultExtension);
    if (!request.FileName.isEmpty()) {
        dialog.selectFile(request.FileName);
    }
    if (dialog.exec() != QDialog::Accepted) {
        return QString();
    }
    return dialog.selectedFiles().value(0);
}

}  // namespace

MessageAnswer QtUserMessages::ShowMessage(const QString& caption, MessageIcon icon, const QString& text,
                                          MessageButtons buttons) {
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(BoxIcon(icon), caption, shown, BoxButtons(buttons), ActiveOwner());
    // Paths and names are shown as they are, never read as markup.
    box.setTextFormat(Qt::PlainText);
    if (buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel) {
        box.setDefaultButton(QMessageBox::No);
    } else if (buttons == MessageButtons::RetrySaveAsDiscard) {
        box.button(QMessageBox::Save)->setText(QStringLiteral("Save &As..."));
        box.setDefaultButton(QMessageBox::Retry);
    }
    return AnswerOf(box.exec());
}

void QtUserMessages::EndProgram() {
    if (QCoreApplication* application = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(application, &QCoreApplication::quit, Qt::QueuedConnection);
    }
}

QString QtFileDialogs::OpenFile(QWidget* owner, const FileDialogRequest& request) {
    return RunFileDialog(owner, request, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
}

QString QtFileDialogs::SaveFile(QWidget* owner, const FileDialogRequest& request) {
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
