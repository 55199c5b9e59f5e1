// The main window's search box and which entries it lets through.
#include <QAction>
#include <QLineEdit>
#include <QShortcut>
#include <QToolBar>

#include "gui/main_window_texts.h"
#include "gui/uMain.h"
#include "gui/window_shortcuts_first.h"

namespace lanvrick {

// Adds the search box to the tool bar and decides which entries its text lets through. Every
// change of the text refills the current group's list, which calls MatchesSearch for that group's
// entries. The box must exist before any list is filled, because MatchesSearch reads it.
void TfmMain::CreateSearchBox() {
    tbMain->addSeparator();
    edSearch = new QLineEdit(tbMain);
    edSearch->setObjectName(QStringLiteral("edSearch"));
    edSearch->setPlaceholderText(QString::fromUtf8(MainStrs::SearchPlaceholder));
    edSearch->setToolTip(QString::fromUtf8(MainStrs::SearchHint));
    edSearch->setStatusTip(QString::fromUtf8(MainStrs::SearchHint));
    edSearch->setClearButtonEnabled(true);
    edSearch->setMaximumWidth(200);
    tbMain->addWidget(edSearch);
    edSearch->installEventFilter(new WindowShortcutsFirst(this));

    auto* find = new QAction(this);
    find->setObjectName(QStringLiteral("actFind"));
    find->setShortcut(QKeySequence::Find);
    // The window has to own the action for its shortcut to work, as it is placed in no menu here.
    addAction(find);
    connect(find, &QAction::triggered, this, [this] {
        edSearch->setFocus(Qt::ShortcutFocusReason);
        edSearch->selectAll();
    });
    auto* clear = new QShortcut(QKeySequence(Qt::Key_Escape), edSearch, nullptr, nullptr, Qt::WidgetShortcut);
    connect(clear, &QShortcut::activated, this, [this] {
        // Clearing a non-empty box emits textChanged, so the full list is back before the focus
        // moves to it.
        edSearch->clear();
        lvMain->CurrentView()->setFocus();
    });
    connect(edSearch, &QLineEdit::textChanged, this, [this] { FillEntryList(CurrentGroup()); });
}

bool TfmMain::MatchesSearch(const TAppEntry& entry) const {
    // Spaces around the text do not count: " chess " finds "Chess Master", and spaces alone let
    // every entry through.
    const QString text = edSearch->text().trimmed();
    return text.isEmpty() || entry.Name.contains(text, Qt::CaseInsensitive) ||
           entry.Description.contains(text, Qt::CaseInsensitive);
}

}  // namespace lanvrick
