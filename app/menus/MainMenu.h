#pragma once

#include <QObject>
#include <QStringList>

#include <unordered_map>

class CommandRouter;
class QAction;
class QKeySequence;
class QMenu;
class QMenuBar;

// The main menu, built from the menu table into a menu bar. Every item asks
// the command router whether it is enabled and checked: when its menu opens
// (after the item's opening step) and before its shortcut is matched in its
// window, so a shortcut never runs a command its rule refuses and never
// misses one that became allowed.
class MainMenu : public QObject {
    Q_OBJECT

public:
    MainMenu(QMenuBar* bar, const CommandRouter& router);
    ~MainMenu() override;

    // The item of a command; nullptr for an id the table does not hold.
    QAction* Action(int id) const;
    // A top-level menu by its title as the table gives it.
    QMenu* Menu(const char* title) const;

    // Every item, whatever menu it is in; no menu opens, so no opening step
    // runs.
    void Refresh();

    // The recent-job entries of the File menu, newest first; with none the
    // first entry stays as a disabled placeholder.
    void SetRecentFiles(const QStringList& paths);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMenu* MenuFor(const char* title, const char* submenu);
    void AddCommand(QMenu* menu, int id, const char* text, bool checkable);
    void AddRecentEntries(QMenu* menu);
    void RefreshAction(int id, QAction* action) const;
    void RefreshMenu(const QMenu* menu) const;
    void RefreshShortcut(const QKeySequence& pressed) const;

    QMenuBar* bar_;
    const CommandRouter& router_;
    std::unordered_map<int, QAction*> actions_;
    std::unordered_map<std::string, QMenu*> menus_;
    QString recentPlaceholderText_;
};
