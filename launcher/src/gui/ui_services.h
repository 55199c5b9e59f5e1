// What the windows ask of the desktop (file dialogs, folder browser, input box), as seams.
#pragma once

#include <QString>

class QWidget;

namespace lanvrick {

// What the windows ask of the desktop besides message boxes and processes, passed in so that
// tests can answer in place of a person. The program uses real Qt dialogs.

struct FileDialogRequest {
    QString Title;
    QString FileName;          // the field's current text
    QString Filter;            // in the "Description|pattern|Description|pattern" form
    QString DefaultExtension;  // without the dot; empty for none
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // An open-file dialog (existing path and file, read-only box hidden, resizable); the chosen
    // full path, or an empty text when the user cancelled.
    virtual QString OpenFile(QWidget* owner, const FileDialogRequest& request) = 0;
    // A save-file dialog (asks before an existing file is replaced); the chosen full path, or an
    // empty text when the user cancelled.
    virtual QString SaveFile(QWidget* owner, const FileDialogRequest& request) = 0;
};

class FolderBrowser {
public:
    virtual ~FolderBrowser() = default;
    // The system's folder browser with `title` above the tree and `start_folder` preselected
    // (empty: nothing preselected); the chosen folder, or an empty text when cancelled.
    virtual QString ChooseFolder(QWidget* owner, const QString& title, const QString& start_folder) = 0;
};

class InputBox {
public:
    virtual ~InputBox() = default;
    // The one-line input box; true with `text` replaced on OK, false (text untouched) on Cancel.
    virtual bool Ask(QWidget* owner, const QString& caption, const QString& prompt, QString& text) = 0;
};

}  // namespace lanvrick
