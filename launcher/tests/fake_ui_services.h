// Fakes of the file dialogs and the folder browser that record what was asked.
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "gui/ui_services.h"

namespace lanvrick::test {

// Records every file dialog asked for and answers with `answer` (empty: cancelled).
class FakeFileDialogs : public FileDialogs {
public:
    QString OpenFile(QWidget* owner, const FileDialogRequest& request) override {
        owners.push_back(owner);
        requests.push_back(request);
        return answer;
    }
    QString SaveFile(QWidget*, const FileDialogRequest& request) override {
        save_requests.push_back(request);
        if (on_save) {
            on_save();
        }
        return save_answer;
    }
    std::vector<QWidget*> owners;
    std::vector<FileDialogRequest> requests;
    QString answer;
    std::vector<FileDialogRequest> save_requests;
    QString save_answer;
    std::function<void()> on_save;  // what happens while the save dialog is open
};

struct FolderRequest {
    QString Title;
    QString StartFolder;
};

// Records every folder browser asked for and answers with `answer` (empty: cancelled).
class FakeFolderBrowser : public FolderBrowser {
public:
    QString ChooseFolder(QWidget*, const QString& title, const QString& start_folder) override {
        requests.push_back({title, start_folder});
        return answer;
    }
    std::vector<FolderRequest> requests;
    QString answer;
};

}  // namespace lanvrick::test
