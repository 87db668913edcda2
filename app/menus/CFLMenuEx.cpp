/*
 * Fills the align menu from a fixed table, enters its pictures in the program's bitmap table and
 * gives popups the owner-drawn style. These are separate steps: LoadMenu neither registers
 * pictures nor sets the style. The command id kept as each action's data is what FindCommand
 * searches by.
 */
#include "app/menus/CFLMenuEx.h"

#include "app/menus/CFLMenuBitmap.h"
#include "app/menus/MenuExStyle.h"

namespace {

// The rows stand in menu order; id 0 makes a separator, and its text is not read.
constexpr MenuExRow kAlignMenuRows[] = {
    {32912, "&Links uitlijnen"},
    {1235, "&Rechts uitlijnen"},
    {1236, "&Boven uitlijnen"},
    {1237, "&Onder uitlijnen"},
    {1238, "&Midden uitlijnen, horizontaal"},
    {1239, "M&idden uitlijnen, verticaal"},
    {0, nullptr},
    {1240, "&Centreren, horizontaal"},
    {1241, "C&entreren, verticaal"},
    {1242, "Ce&ntreren op pagina"},
    {0, nullptr},
    {33023, "Ruimte uitlijnen - hori&zontaal"},
    {33027, "Ruimte &uitlijnen - verticaal"},
    {0, nullptr},
    {1243, "Bree&dte uitlijnen"},
    {1244, "&Hoogte uitlijnen"},
    {0, nullptr},
    {1245, "Naar &voren"},
    {1246, "Naar &achteren"},
    {1247, "Naar voor&grond"},
    {1248, "Naar ach&tergrond"},
};

struct BitmapRow {
    int commandId;
    int bitmapId;
};

// Each command of the align menu has its row here. The order is free, as pictures are found by id.
constexpr BitmapRow kAlignMenuBitmaps[] = {
    {1235, 282},  {1236, 283},  {1237, 277}, {32912, 281}, {1238, 278}, {1239, 279},
    {33023, 440}, {33027, 441}, {1240, 286}, {1241, 288},  {1242, 287}, {1243, 291},
    {1244, 280},  {1245, 284},  {1246, 289}, {1247, 285},  {1248, 290},
};

}  // namespace

CFLMenuEx::CFLMenuEx(QWidget* parent) : QMenu(parent) {}

bool CFLMenuEx::LoadMenu(int menuId)
{
    // Refused before a row is added, so an unknown id leaves the menu unchanged. Loading the align
    // menu twice would append its rows twice.
    if (menuId != kAlignMenu)
        return false;
    AddRows(kAlignMenuRows);
    return true;
}

void CFLMenuEx::AddRows(std::span<const MenuExRow> rows)
{
    for (const MenuExRow& row : rows) {
        QAction* action = row.id == 0 ? addSeparator() : addAction(QString::fromUtf8(row.text));
        action->setData(row.id);
    }
}

QAction* CFLMenuEx::FindCommand(int id) const
{
    for (QAction* action : actions()) {
        // Separators carry 0 as their data, so without this test a search for 0 would return one.
        // Submenus are not searched.
        if (!action->isSeparator() && action->data().toInt() == id)
            return action;
    }
    return nullptr;
}

void CFLMenuEx::RegisterAlignMenuBitmaps()
{
    // Calling this again is harmless: AddBitmap refuses a command that already has a picture.
    for (const BitmapRow& row : kAlignMenuBitmaps)
        AddBitmap(row.commandId, row.bitmapId);
}

void MakePopupOwnerDrawn(QMenu* popup)
{
    if (!popup)
        return;
    // A popup that already has the style keeps it, but its submenus are still visited below, so a
    // repeated call reaches those added since.
    if (!qobject_cast<MenuExStyle*>(popup->style())) {
        // The menu owns its style; a widget forgets a style that is deleted.
        auto* style = new MenuExStyle();
        style->setParent(popup);
        popup->setStyle(style);
    }
    // An action without a submenu gives NULL here, which the check at the top ends.
    for (QAction* action : popup->actions())
        MakePopupOwnerDrawn(action->menu());
}
