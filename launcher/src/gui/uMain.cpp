// The main window built: menus, tool bar, client area, commands bound, start-up, dialogs.
#include "gui/uMain.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/uResStrs.h"
#include "gui/command_guard.h"
#include "gui/frame_on_screen.h"
#include "gui/home_pages.h"
#include "gui/launcher_pictures.h"
#include "gui/main_window_texts.h"
#include "gui/uAbout.h"
#include "gui/uSettings.h"

namespace lanvrick {
namespace {

// Puts the main window together and routes its commands. The constructor makes the actions, then
// the menus, tool bar and client area that show them, then connects the signals, and runs StartUp
// last, when there are widgets for it to fill. The order matters: the client area takes the entry
// menu made with the menus, and the connections need the tool bar, tabs and list to exist.
// Commands reach their methods through Bind and RunCommand. The destructor gathers the window
// settings and shuts the session down, provided the start-up succeeded.
constexpr int kDesignWidth = 544;
constexpr int kDesignHeight = 336;
constexpr int kCoolBarSpacing = 2;

}  // namespace

// Members are initialised in the order the class declares them, not the order written here. The
// runner is built from the session's settings and catalogue and the model from the images, so
// session_ has to stay declared before runner_, and images_ before model_.
TfmMain::TfmMain(const SystemPaths& paths, MainServices services, QWidget* parent)
    : QMainWindow(parent),
      services_(services),
      session_(paths, services.Messages),
      runner_(session_.Settings(), session_.Catalogue(),
              {services.Starter, services.Console, services.Documents, services.Screen}, services.Messages),
      model_(images_) {
    setObjectName(QStringLiteral("fmMain"));
    setWindowTitle(QString::fromUtf8(MainStrs::ApplicationTitle));
    setWindowIcon(ProgramIcon());
    resize(kDesignWidth, kDesignHeight);
    // The cool bar has its own context menu; the window offers none for its tool bar area.
    setContextMenuPolicy(Qt::NoContextMenu);
    actions_ = CreateMainActions(this);
    CreateMenus();
    CreateToolBar();
    CreateClientArea();
    ConnectCommands();
    images_.AddPlaceholder(PlaceholderIcon());
    installEventFilter(new FrameOnScreen(this, services_.Screen));
    StartUp();
}

TfmMain::~TfmMain() {
    // A refused start-up has already shut the session down, so there is nothing to gather or
    // write.
    if (!started_up_) {
        return;
    }
    // Nothing may escape a destructor; a failure is told like any other.
    RunCommand(services_.Messages, [this] {
        // The window settings have to be gathered before ShutDown, and the widgets they come from
        // still exist in the destructor's body.
        CollectWindowSettings();
        session_.ShutDown();
    });
}

// The menus, the entry menu and the tool bar share the same action objects, so enabling or
// checking an action once shows in each place that holds it.
void TfmMain::CreateMenus() {
    const MainActions& a = actions_;
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("mmMain"));
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("miFile"));
    file->addAction(a.actExit);

    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("miEdit"));
    edit->addActions({a.actAddNewEntry, a.actEditEntry, a.actDeleteEntry});
    edit->addSeparator();
    edit->addActions({a.actEditGroupName, a.actDeleteGroup});
    edit->addSeparator();
    edit->addAction(a.actSettings);

    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("miView"));
    view->addActions({a.actToolbar, a.actStatusBar});
    view->addSeparator();
    view->addActions({a.actLargeIcons, a.actSmallIcons, a.actList, a.actDetails});

    QMenu* run = bar->addMenu(QStringLiteral("&Run"));
    run->setObjectName(QStringLiteral("miRun"));
    run->addActions({a.actRunApplication, a.actOpenManual});
    run->addSeparator();
    run->addAction(a.actRunDOSBox);
    run->setDefaultAction(a.actRunApplication);

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("miHelp"));
    help->addAction(a.actHelpContents);
    help->addSeparator();
    help->addActions({a.actCompanyHomePage, a.actProgramHomePage});
    help->addSeparator();
    help->addAction(a.actAbout);

    pmEntry = new QMenu(this);
    pmEntry->setObjectName(QStringLiteral("pmEntry"));
    pmEntry->addAction(a.actRunApplication);
    pmEntry->addSeparator();
    pmEntry->addActions({a.actAddNewEntry, a.actEditEntry, a.actDeleteEntry});
    pmEntry->setDefaultAction(a.actRunApplication);
}

void TfmMain::CreateToolBar() {
    const MainActions& a = actions_;
    tbMain = new QToolBar(this);
    tbMain->setObjectName(QStringLiteral("tbMain"));
    tbMain->setMovable(false);
    tbMain->setFloatable(false);
    tbMain->setToolButtonStyle(Qt::ToolButtonIconOnly);
    tbMain->addActions({a.actAddNewEntry, a.actEditEntry, a.actDeleteEntry});
    tbMain->addSeparator();
    tbMain->addAction(a.actRunApplication);
    tbMain->addSeparator();
    tbMain->addActions({a.actLargeIcons, a.actSmallIcons, a.actList, a.actDetails});
    CreateSearchBox();
    addToolBar(Qt::TopToolBarArea, tbMain);

    pmCoolBar = new QMenu(this);
    pmCoolBar->setObjectName(QStringLiteral("pmCoolBar"));
    pmCoolBar->addAction(a.actHideToolbar);
    tbMain->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives the position in the tool bar's own coordinates, while popup needs screen
    // ones.
    connect(tbMain, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { pmCoolBar->popup(tbMain->mapToGlobal(position)); });

    statusBar()->setObjectName(QStringLiteral("sbMain"));
    statusBar()->setSizeGripEnabled(true);
}

void TfmMain::CreateClientArea() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("pnClient"));
    auto* layout = new QGridLayout(client);
    layout->setContentsMargins(0, kCoolBarSpacing, 0, 0);

    pnNoEntries = new QLabel(QString::fromUtf8(MainStrs::NoEntries), client);
    pnNoEntries->setObjectName(QStringLiteral("pnNoEntries"));
    pnNoEntries->setAlignment(Qt::AlignCenter);
    pnNoEntries->setFrameShape(QFrame::StyledPanel);
    // Takes the keys while the list is hidden, so that the search box is not the only place.
    pnNoEntries->setFocusPolicy(Qt::StrongFocus);
    // The panel and the tab control share cell 0, 0, so they overlap rather than sit side by side;
    // the one created later lies on top.
    layout->addWidget(pnNoEntries, 0, 0);

    // Over the panel and filling it; hidden while there is no group.
    pnTabControl = new QWidget(client);
    pnTabControl->setObjectName(QStringLiteral("pnTabControl"));
    // A plain child widget paints no background of its own, so without this the panel below could
    // show through.
    pnTabControl->setAutoFillBackground(true);
    auto* tab_layout = new QVBoxLayout(pnTabControl);
    tab_layout->setContentsMargins(0, 0, 0, 0);
    tab_layout->setSpacing(0);
    tcMain = new GroupTabBar(pnTabControl);
    lvMain = new EntryListView(model_, pnTabControl);
    lvMain->SetEntryMenu(pmEntry);
    tab_layout->addWidget(tcMain);
    tab_layout->addWidget(lvMain, 1);
    layout->addWidget(pnTabControl, 0, 0);
    ShowTabControl(false);
    setCentralWidget(client);
}

// triggered fires when the action is chosen, not on setChecked, so setting a check mark in code
// runs no command. The command is moved into the lambda and lives as long as the connection.
void TfmMain::Bind(QAction* action, std::function<void()> command) {
    connect(action, &QAction::triggered, this,
            [this, command = std::move(command)] { RunCommand(services_.Messages, command); });
}

void TfmMain::ConnectCommands() {
    const MainActions& a = actions_;
    Bind(a.actAddNewEntry, [this] { actAddNewEntryExecute(); });
    Bind(a.actEditEntry, [this] { actEditEntryExecute(); });
    Bind(a.actDeleteEntry, [this] { actDeleteEntryExecute(); });
    Bind(a.actRunApplication, [this] { actRunApplicationExecute(); });
    Bind(a.actOpenManual, [this] { actOpenManualExecute(); });
    Bind(a.actEditGroupName, [this] { actEditGroupNameExecute(); });
    Bind(a.actDeleteGroup, [this] { actDeleteGroupExecute(); });
    Bind(a.actSettings, [this] { actSettingsExecute(); });
    Bind(a.actLargeIcons, [this] { SetViewStyle(0); });
    Bind(a.actSmallIcons, [this] { SetViewStyle(1); });
    Bind(a.actList, [this] { SetViewStyle(2); });
    Bind(a.actDetails, [this] { SetViewStyle(3); });
    // close() goes through closeEvent like the window's own close button, so a changed catalogue
    // is dealt with on this way out too.
    Bind(a.actExit, [this] { close(); });
    Bind(a.actRunDOSBox, [this] { runner_.RunDOSBoxPlain(); });
    Bind(a.actHelpContents, [this] { runner_.OpenHelpContents(); });
    Bind(a.actCompanyHomePage, [this] { services_.Documents.OpenDocument(QString::fromUtf8(CompanyHomePage)); });
    Bind(a.actProgramHomePage, [this] { services_.Documents.OpenDocument(QString::fromUtf8(ProgramHomePage)); });
    Bind(a.actAbout, [this] { actAboutExecute(); });
    // Toggling the View menu's action instead of hiding the bar directly keeps the check mark and
    // the bar in step: toggle() emits toggled, and the connection below hides the bar.
    Bind(a.actHideToolbar, [this] { actions_.actToolbar->toggle(); });
    // Connected to toggled, not triggered, so that a change made in code also shows or hides the
    // bar.
    connect(a.actToolbar, &QAction::toggled, tbMain, &QWidget::setVisible);
    connect(a.actStatusBar, &QAction::toggled, statusBar(), &QWidget::setVisible);

    connect(tcMain, &QTabBar::currentChanged, this,
            [this](int tab) { RunCommand(services_.Messages, [&] { tcMainChange(tab); }); });
    connect(tcMain, &GroupTabBar::TabDropped, this,
            [this](int from, int to) { RunCommand(services_.Messages, [&] { tcMainDragDrop(from, to); }); });
    connect(lvMain, &EntryListView::HeaderClicked, this,
            [this](int column) { RunCommand(services_.Messages, [&] { lvMainColumnClick(column); }); });
    connect(lvMain, &EntryListView::ItemDoubleClicked, this,
            [this] { RunCommand(services_.Messages, [&] { lvMainDblClick(); }); });
    connect(lvMain, &EntryListView::SelectionChanged, this,
            [this] { RunCommand(services_.Messages, [&] { UpdateCommandStates(); }); });
}

void TfmMain::StartUp() {
    // When the screen size is unknown, the design size of 544 by 336 stands in for it.
    const QSize screen = services_.Screen.PrimaryScreenSize().value_or(QSize(kDesignWidth, kDesignHeight));
    // Returning here leaves started_up_ false, which tells the owner not to show the window and
    // the destructor to do nothing.
    if (!session_.StartUp(screen.width(), screen.height())) {
        return;
    }
    started_up_ = true;
    if (session_.ReadOnly()) {
        setWindowTitle(windowTitle() + QString::fromUtf8(MainStrs::ReadOnlyTitleSuffix));
    }
    ApplyWindowSettings();
    if (!session_.Catalogue().GroupNames().isEmpty()) {
        // Tabs and list both start at group 0. With no groups the tabs are not set, but the list
        // is still filled through the call below.
        SetTabsFromGroups(0);
    }
    UpdateGroupCommands();
    FillEntryList(0);
    FocusEntryList();
    if (session_.Settings().DOSBoxFolderFound()) {
        statusBar()->showMessage(FormatResStr(MainStrs::DOSBoxFound, {session_.Settings().Options().DOSBoxFolder}));
    }
}

// The dialog works on its own copy of the options: Fill shows the current ones, and the settings
// are saved from Values only after OK. Cancel changes nothing.
void TfmMain::actSettingsExecute() {
    TfmSettings settings(this, services_.Folders);
    settings.Fill(session_.Settings().Options());
    if (settings.exec() == QDialog::Accepted) {
        session_.Settings().SaveLauncherSettings(settings.Values());
    }
}

// The box lives on the stack and exec blocks until it closes, so it cannot outlast the opener it
// refers to.
void TfmMain::actAboutExecute() {
    TfmAbout about(this, services_.Documents);
    about.exec();
}

}  // namespace lanvrick
