#pragma once

#include <QMenu>

#include <span>

// One row of a popup: a command (its text may carry an accelerator after a
// tab) or, with id 0, a separator.
struct MenuExRow {
    int id;
    const char* text;
};

// A popup built from a table; each action's data is its command id. The
// owner connects triggered() and reads the id from the action.
class CFLMenuEx : public QMenu {
    Q_OBJECT

public:
    // Menu 138, the alignment popup.
    static constexpr int kAlignMenu = 138;

    explicit CFLMenuEx(QWidget* parent = nullptr);

    // Fills the menu from the table of menu `menuId`; false for a menu the
    // program does not have (the menu stays empty).
    bool LoadMenu(int menuId);
    void AddRows(std::span<const MenuExRow> rows);
    // The action of a command; NULL when the menu has none.
    QAction* FindCommand(int id) const;

    // The pictures of menu 138's commands, into the program's table.
    static void RegisterAlignMenuBitmaps();
};

// Gives the popup and its submenus the program's own item drawing
// (MenuExStyle).
void MakePopupOwnerDrawn(QMenu* popup);
