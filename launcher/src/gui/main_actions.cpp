// The main window's commands made from one table of captions, keys, hints and pictures.
#include "gui/main_actions.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QList>
#include <QWidget>
#include <optional>

#include "gui/launcher_pictures.h"

namespace lanvrick {
namespace {

// Turns a table of rows into the window's QAction objects and stores each in the MainActions
// member its row points to. CreateMainActions walks the table, CreateAction builds one action from
// a row, and SplitHint divides its hint text. The four view actions are joined in an exclusive
// group afterwards, once their pointers are set. A row's Check value says whether its action can
// be checked at all and, if so, how it starts.
enum class Check { None, Checked, Unchecked };

struct ActionRow {
    // A pointer to member, so that the loop in CreateMainActions can assign each field without
    // naming it.
    QAction* MainActions::*Member;
    const char* Name;
    const char* Caption;
    // Tooltip and status text separated by a bar, or a single text that serves as both.
    const char* Hint;
    // The first key is the primary shortcut; an empty list means none.
    QList<QKeySequence> Shortcuts;
    // The starting state only; nothing in this code changes it later.
    bool Enabled;
    Check CheckState;
    std::optional<CommandPicture> Picture;
};

// Must stay above kActionRows: objects in one source file are initialized in order, and the rows
// copy this list.
const QList<QKeySequence> kNoShortcut;

// Enter is both the main key and the keypad's, which Qt tells apart.
const ActionRow kActionRows[] = {
    {&MainActions::actAddNewEntry,
     "actAddNewEntry",
     "&Add New Entry...",
     "Add New Entry|Add a new application entry",
     {QKeySequence(Qt::CTRL | Qt::Key_A)},
     true,
     Check::None,
     CommandPicture::AddEntry},
    {&MainActions::actEditEntry,
     "actEditEntry",
     "&Edit Entry...",
     "Edit Entry|Edit the application entry",
     {QKeySequence(Qt::CTRL | Qt::Key_E)},
     false,
     Check::None,
     CommandPicture::EditEntry},
    {&MainActions::actDeleteEntry,
     "actDeleteEntry",
     "&Delete Entry",
     "Delete Entry|Delete the application entry",
     {QKeySequence(Qt::Key_Delete)},
     false,
     Check::None,
     CommandPicture::DeleteEntry},
    {&MainActions::actRunApplication,
     "actRunApplication",
     "&Run Application",
     "Run Application|Run the selected application",
     {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)},
     false,
     Check::None,
     CommandPicture::Run},
    {&MainActions::actEditGroupName, "actEditGroupName", "Edit &Group Name...",
     "Edit Group Name|Edit the name of the current group", kNoShortcut, false, Check::None, std::nullopt},
    {&MainActions::actDeleteGroup, "actDeleteGroup", "Dele&te Group",
     "Delete Group|Delete the current group completely with all of its items", kNoShortcut, false, Check::None,
     std::nullopt},
    {&MainActions::actSettings, "actSettings", "&Settings...", "Define the program settings", kNoShortcut, true,
     Check::None, std::nullopt},
    {&MainActions::actLargeIcons,
     "actLargeIcons",
     "Lar&ge Icons",
     "Large Icons|Use large icons for the applications list",
     {QKeySequence(Qt::Key_F9)},
     true,
     Check::Checked,
     CommandPicture::LargeIcons},
    {&MainActions::actSmallIcons,
     "actSmallIcons",
     "S&mall Icons",
     "Small Icons|Use small icons for the applications list",
     {QKeySequence(Qt::Key_F10)},
     true,
     Check::Unchecked,
     CommandPicture::SmallIcons},
    {&MainActions::actList,
     "actList",
     "&List",
     "List|Show applications in a list",
     {QKeySequence(Qt::Key_F11)},
     true,
     Check::Unchecked,
     CommandPicture::List},
    {&MainActions::actDetails,
     "actDetails",
     "&Details",
     "Details|Show detailed information about applications",
     {QKeySequence(Qt::Key_F12)},
     true,
     Check::Unchecked,
     CommandPicture::Details},
    {&MainActions::actExit,
     "actExit",
     "E&xit",
     "Quit the application",
     {QKeySequence(Qt::ALT | Qt::Key_X)},
     true,
     Check::None,
     std::nullopt},
    {&MainActions::actToolbar, "actToolbar", "&Toolbar", "Show or hide the toolbar", kNoShortcut, true, Check::Checked,
     std::nullopt},
    {&MainActions::actStatusBar, "actStatusBar", "&Status Bar", "Show or hide the status bar", kNoShortcut, true,
     Check::Checked, std::nullopt},
    {&MainActions::actOpenManual, "actOpenManual", "&Open Manual", "Open a user manual for the selected application",
     kNoShortcut, false, Check::None, std::nullopt},
    {&MainActions::actRunDOSBox, "actRunDOSBox", "&DOSBox", "Run DOSBox in the default state", kNoShortcut, true,
     Check::None, std::nullopt},
    {&MainActions::actHelpContents,
     "actHelpContents",
     "&Contents",
     "Display the table of contents for the program help",
     {QKeySequence(Qt::Key_F1)},
     true,
     Check::None,
     std::nullopt},
    {&MainActions::actCompanyHomePage, "actCompanyHomePage", "&Quendar Software Home Page",
     "Visit the company's home page", kNoShortcut, true, Check::None, std::nullopt},
    {&MainActions::actProgramHomePage, "actProgramHomePage", "&Lanvrick Home Page", "Visit the program home page",
     kNoShortcut, true, Check::None, std::nullopt},
    {&MainActions::actAbout, "actAbout", "&About Lanvrick",
     "Display the program information, version number, and copyright", kNoShortcut, true, Check::None, std::nullopt},
    {&MainActions::actHideToolbar, "actHideToolbar", "&Hide Toolbar", "Hide the toolbar", kNoShortcut, true,
     Check::None, std::nullopt},
};

QAction* CreateAction(QWidget* owner, const ActionRow& row) {
    // The owner is the parent as well, so it deletes the action.
    auto* action = new QAction(QString::fromUtf8(row.Caption), owner);
    action->setObjectName(QString::fromUtf8(row.Name));
    const HintParts hint = SplitHint(QString::fromUtf8(row.Hint));
    action->setToolTip(hint.ToolTip);
    action->setStatusTip(hint.StatusText);
    action->setShortcuts(row.Shortcuts);
    action->setEnabled(row.Enabled);
    if (row.CheckState != Check::None) {
        action->setCheckable(true);
        // No slot can be connected yet, so setting the starting state triggers no handler.
        action->setChecked(row.CheckState == Check::Checked);
    }
    if (row.Picture) {
        action->setIcon(CommandIcon(*row.Picture));
    }
    // Adding the action to the widget lets its shortcuts work even when no menu or tool bar holds
    // it.
    owner->addAction(action);
    return action;
}

}  // namespace

// "Edit Entry|Edit the application entry" gives the tooltip "Edit Entry" and the rest as status
// text, while "Quit the application" fills both. Only the first bar divides; later ones stay in
// the status text.
HintParts SplitHint(const QString& hint) {
    const qsizetype bar = hint.indexOf(u'|');
    if (bar < 0) {
        return {hint, hint};
    }
    return {hint.left(bar), hint.mid(bar + 1)};
}

// Maps 0 to 3 to the views in the order of their table rows. Other indexes give null, so a caller
// with an unchecked index must test the result.
QAction* MainActions::ViewAction(int view_index) const {
    switch (view_index) {
    case 0: return actLargeIcons;
    case 1: return actSmallIcons;
    case 2: return actList;
    case 3: return actDetails;
    default: return nullptr;
    }
}

MainActions CreateMainActions(QWidget* owner) {
    MainActions actions;
    for (const ActionRow& row : kActionRows) {
        // The member access binds tighter than ".*", so this reads as actions.*(row.Member).
        actions.*row.Member = CreateAction(owner, row);
    }
    actions.ViewGroup = new QActionGroup(owner);
    // Checking one view unchecks the others. The table therefore starts with just one of the four
    // checked, actLargeIcons.
    actions.ViewGroup->setExclusive(true);
    // The bound must match the cases of ViewAction; a fifth pass would hand addAction a null
    // pointer. ViewAction reads the members, so this cannot run before the table loop.
    for (int view = 0; view < 4; ++view) {
        actions.ViewGroup->addAction(actions.ViewAction(view));
    }
    // The result holds plain pointers, so copies refer to the same actions and are valid only as
    // long as the owner keeps them alive.
    return actions;
}

}  // namespace lanvrick
