#pragma once

#include <QString>

#include <functional>
#include <memory>

class CommandRouter;
class QMenu;

// The view's context menus: 172 when nothing is selected, 183 for a
// selection. Each is built anew for one click, its items enabled by the
// command rules, and runs the chosen command through the router.
class ViewContextMenu {
public:
    static constexpr int kNoSelection = 172;
    static constexpr int kSelection = 183;

    // The menu for a right click with `selectedCount` items selected.
    static int MenuFor(int selectedCount) { return selectedCount < 1 ? kNoSelection : kSelection; }

    // The popup of the menu, its items enabled by the commands'
    // context-menu rules (which never look at the text editor), after each
    // item's context-menu opening step, and checked as the router says.
    static std::unique_ptr<QMenu> Build(int menuId, const CommandRouter& router);
};
