/*
 * Turns the rows of the menu table into menus and actions and keeps their enabled and checked
 * states in step with the command router. The constructor fills two maps, one from command id to
 * action and one from titles to menu, and the later calls work from these maps instead of the
 * table. States are read again when a top-level menu opens, when a key is about to be matched,
 * after a command has run and when Refresh is called.
 */
#include "app/menus/MainMenu.h"

#include "app/frame/CommandRouter.h"
#include "app/menus/MainMenuTable.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <string>

namespace {

// Menu texts are shown literally: an ampersand in a path is not a mnemonic.
QString EscapeMnemonics(QString text) { return text.replace(QLatin1Char('&'), QStringLiteral("&&")); }

}  // namespace

// The router is kept by reference and used in every refresh, so it must outlive this object.
MainMenu::MainMenu(QMenuBar* bar, const CommandRouter& router)
    : bar_(bar), router_(router)
{
    for (const MainMenuRow& row : MainMenuTable()) {
        QMenu* menu = MenuFor(row.menu, row.submenu);
        if (row.id == 0)
            menu->addSeparator();
        else if (row.id == kRecentFileFirstId) {
            // Kept because the first path given to SetRecentFiles overwrites the text of this
            // entry.
            recentPlaceholderText_ = QString::fromUtf8(row.text);
            AddRecentEntries(menu);
        } else
            AddCommand(menu, row.id, row.text, row.checkable);
    }
    // Comes after the loop because it needs the recent-entry actions; its closing Refresh also
    // gives every other item its first state.
    SetRecentFiles({});
    qApp->installEventFilter(this);
}

MainMenu::~MainMenu() = default;

QMenu* MainMenu::MenuFor(const char* title, const char* submenu)
{
    // The line break keeps the two titles apart: "&Bestand" alone gives "&Bestand\n", the form
    // that Menu() looks up.
    const std::string key = std::string(title) + '\n' + (submenu ? submenu : "");
    if (const auto found = menus_.find(key); found != menus_.end())
        return found->second;
    // Asking for the parent first creates it if the submenu's row is the first of that menu.
    QMenu* menu = submenu ? MenuFor(title, nullptr)->addMenu(QString::fromUtf8(submenu))
                          : bar_->addMenu(QString::fromUtf8(title));
    // Only top-level menus are connected, since RefreshMenu descends into the submenus itself.
    if (!submenu)
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { RefreshMenu(menu); });
    menus_.emplace(key, menu);
    return menu;
}

void MainMenu::AddCommand(QMenu* menu, int id, const char* text, bool checkable)
{
    const QString full = QString::fromUtf8(text);
    const qsizetype tab = full.indexOf(QLatin1Char('\t'));
    // "&Opslaan\tCtrl+S" becomes the label "&Opslaan" and the shortcut Ctrl+S.
    QAction* action = menu->addAction(tab < 0 ? full : full.left(tab));
    if (tab >= 0)
        action->setShortcut(QKeySequence(full.mid(tab + 1), QKeySequence::PortableText));
    action->setCheckable(checkable);
    action->setData(id);
    // Qt flips a checkable action before it sends triggered, so the state is read from the router
    // again once the command has run.
    connect(action, &QAction::triggered, this, [this, id, action] {
        router_.Run(id);
        RefreshAction(id, action);
    });
    actions_.emplace(id, action);
}

void MainMenu::AddRecentEntries(QMenu* menu)
{
    for (int i = 0; i < kRecentFileCount; ++i)
        AddCommand(menu, kRecentFileFirstId + i, "", false);
}

QAction* MainMenu::Action(int id) const
{
    const auto found = actions_.find(id);
    return found == actions_.end() ? nullptr : found->second;
}

QMenu* MainMenu::Menu(const char* title) const
{
    const auto found = menus_.find(std::string(title) + '\n');
    return found == menus_.end() ? nullptr : found->second;
}

void MainMenu::Refresh()
{
    for (const auto& [id, action] : actions_)
        RefreshAction(id, action);
}

void MainMenu::RefreshAction(int id, QAction* action) const
{
    action->setEnabled(router_.IsEnabled(id));
    if (action->isCheckable())
        action->setChecked(router_.IsChecked(id));
}

void MainMenu::RefreshMenu(const QMenu* menu) const
{
    for (QAction* action : menu->actions()) {
        // A separator has no data, which reads as 0, and is passed over.
        if (const QMenu* submenu = action->menu())
            RefreshMenu(submenu);
        else if (const int id = action->data().toInt()) {
            router_.PrepareForMenu(id);
            RefreshAction(id, action);
        }
    }
}

void MainMenu::RefreshShortcut(const QKeySequence& pressed) const
{
    for (const auto& [id, action] : actions_) {
        if (action->shortcut() == pressed)
            RefreshAction(id, action);
    }
}

void MainMenu::SetRecentFiles(const QStringList& paths)
{
    for (int i = 0; i < kRecentFileCount; ++i) {
        QAction* action = Action(kRecentFileFirstId + i);
        // The path is filled in last, so a "%1" inside it is not taken for a placeholder.
        if (i < paths.size())
            action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(EscapeMnemonics(paths[i])));
        else if (i == 0)
            action->setText(recentPlaceholderText_);
        // Entries without a path are hidden, not removed, so their actions stay valid; paths
        // beyond the fifth are ignored.
        action->setVisible(i < paths.size() || i == 0);
    }
    Refresh();
}

bool MainMenu::eventFilter(QObject* watched, QEvent* event)
{
    // Qt sends the override question to the focus widget just before it
    // matches a key against the shortcuts, and matches only enabled items.
    // Only the items of that key are asked: the rules read the page, work
    // that every key typed into the text need not pay for.
    if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->window() == bar_->window()) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        // Without the keypad flag, Ctrl with a digit on the keypad compares equal to Ctrl with the
        // same digit in the main row.
        RefreshShortcut(QKeySequence(key->keyCombination().key() | (key->modifiers() & ~Qt::KeypadModifier)));
    }
    return QObject::eventFilter(watched, event);
}
