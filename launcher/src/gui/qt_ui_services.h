// The real Qt dialogs behind the user-interface seams.
#pragma once

#include <QWidget>

#include "core/user_messages.h"
#include "gui/ui_services.h"

namespace lanvrick {

// The real dialogs behind the seams.

class QtUserMessages : public UserMessages {
public:
    // Message boxes are owned by the active window (the main window or a dialog).
    MessageAnswer ShowMessage(const QString& caption, MessageIcon icon, const QString& text,
                              MessageButtons buttons) override;
    // Quits the event loop as soon as it runs; the window asks for this while it is being made.
    void EndProgram() override;
};

class QtFileDialogs : public FileDialogs {
public:
    QString OpenFile(QWidget* owner, const FileDialogRequest& request) override;
    QString SaveFile(QWidget* owner, const FileDialogRequest& request) override;
};

class QtFolderBrowser : public FolderBrowser {
public:
    QString ChooseFolder(QWidget* owner, const QString& title, const QString& start_folder) override;
};

class QtInputBox : public InputBox {
public:
    bool Ask(QWidget* owner, const QString& caption, const QString& prompt, QString& text) override;
};

}  // namespace lanvrick
