#pragma once

#include <QAction>
#include <QWidget>

// The menu item of a command in a window's menus; null when it has none.
inline QAction* FindMenuItem(const QWidget& window, int id)
{
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->data().toInt() == id && !action->menu())
            return action;
    }
    return nullptr;
}
