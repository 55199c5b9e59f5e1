// Every command of the main window, for the menus, the tool bar and the context menus.
#pragma once

#include <QString>

class QAction;
class QActionGroup;
class QWidget;

namespace lanvrick {

// A hint of the form "tool tip|status-bar text"; a hint without a bar gives both.
struct HintParts {
    QString ToolTip;
    QString StatusText;
};
HintParts SplitHint(const QString& hint);

// Every command of the main window, reachable from the menus, the tool bar and the context menus.
struct MainActions {
    QAction* actAddNewEntry = nullptr;
    QAction* actEditEntry = nullptr;
    QAction* actDeleteEntry = nullptr;
    QAction* actRunApplication = nullptr;
    QAction* actEditGroupName = nullptr;
    QAction* actDeleteGroup = nullptr;
    QAction* actSettings = nullptr;
    QAction* actLargeIcons = nullptr;
    QAction* actSmallIcons = nullptr;
    QAction* actList = nullptr;
    QAction* actDetails = nullptr;
    QAction* actExit = nullptr;
    QAction* actToolbar = nullptr;
    QAction* actStatusBar = nullptr;
    QAction* actOpenManual = nullptr;
    QAction* actRunDOSBox = nullptr;
    QAction* actHelpContents = nullptr;
    QAction* actCompanyHomePage = nullptr;
    QAction* actProgramHomePage = nullptr;
    QAction* actAbout = nullptr;
    QAction* actHideToolbar = nullptr;
    // The four view commands, one checked at a time.
    QActionGroup* ViewGroup = nullptr;

    // The view command of a view style 0 to 3, or nullptr for any other number.
    QAction* ViewAction(int view_index) const;
};

// Creates the commands as children of `owner`, which takes their shortcuts, with their
// captions, hints, pictures, check marks and enabled states at start.
MainActions CreateMainActions(QWidget* owner);

}  // namespace lanvrick
