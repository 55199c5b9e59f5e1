// The main window's placement, view and column widths taken from and given to the settings.
#include <QAction>

#include "gui/uMain.h"
#include "gui/window_placement.h"

namespace lanvrick {
namespace {

// The settings' column widths in column order.
constexpr int WindowSettings::*kColumnWidths[EntryListModel::kColumnCount] = {
    &WindowSettings::NameColumnWidth, &WindowSettings::PathColumnWidth, &WindowSettings::ParametersColumnWidth,
    &WindowSettings::UserManualColumnWidth, &WindowSettings::DescriptionColumnWidth};

}  // namespace

void TfmMain::ApplyWindowSettings() {
    const WindowSettings& window = session_.Window();
    // A position saved on a screen that has gone would open the window where nobody sees it.
    setGeometry(PlaceSavedWindow(window.Left, window.Top, window.Width, window.Height, services_.Screen.ScreenAreas()));
    if (window.Maximized) {
        setWindowState(windowState() | Qt::WindowMaximized);
    }
    for (int column = 0; column < EntryListModel::kColumnCount; ++column) {
        lvMain->SetColumnWidth(column, window.*kColumnWidths[column]);
    }
    // Any other number leaves the view of the design and is kept to be written back.
    SetViewStyle(window.ViewIndex);
    if (!window.ShowToolbar) {
        actions_.actToolbar->setChecked(false);
    }
    if (!window.ShowStatusBar) {
        actions_.actStatusBar->setChecked(false);
    }
}

void TfmMain::CollectWindowSettings() {
    WindowSettings& window = session_.Window();
    const QRect normal = normalGeometry();
    const QRect restored = (isMaximized() && !normal.isEmpty()) ? normal : geometry();
    window.Left = restored.x();
    window.Top = restored.y();
    window.Width = restored.width();
    window.Height = restored.height();
    window.Maximized = isMaximized();
    for (int column = 0; column < EntryListModel::kColumnCount; ++column) {
        window.*kColumnWidths[column] = lvMain->ColumnWidth(column);
    }
    window.ViewIndex = view_index_;
    window.ShowToolbar = actions_.actToolbar->isChecked();
    window.ShowStatusBar = actions_.actStatusBar->isChecked();
}

}  // namespace lanvrick
