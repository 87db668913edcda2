/*
 * Turns flat tables of rows into nested popup menus. Build picks the table for a menu id and walks
 * it once, keeping a stack of the menus still open: a row with `submenu` pushes a new one, a row
 * with `end` pops it. Each command row becomes an action whose state comes from the router and
 * whose trigger goes back to the router, which must therefore outlive the popup.
 */
#include "app/view/ViewContextMenu.h"

#include "app/commands/EditCommandIds.h"
#include "app/frame/CommandRouter.h"

#include <QAction>
#include <QMenu>

#include <span>

namespace {

// One item of a context menu: a command (id), a separator (id 0), or, with
// `submenu`, the first row of a submenu that runs up to the row with `end`
// set.
struct ContextRow {
    int id;
    const char* text;
    bool checkable = false;
    const char* submenu = nullptr;
    bool end = false;
};

constexpr ContextRow kSeparator{0, nullptr};

constexpr ContextRow kNoSelectionRows[] = {
    {editcmd::kUndo, "&Ongedaan maken"},
    {editcmd::kRedo, "O&pnieuw"},
    kSeparator,
    {57637, "P&lakken"},
    kSeparator,
    {32792, "&Alles selecteren"},
    {32822, "All&es annuleren"},
    kSeparator,
    {32877, "&Inzoomen"},
    {32879, "&Uitzoomen"},
    kSeparator,
    {177, "&Kader toevoegen"},
    {178, "O&ntwerp achtergrond..."},
};

// Submenus nest by row order. "&Uitlijnen" opens at 33023 and "&Positioneren" opens inside it at
// 32819; the `end` on 32828 closes the inner one, and the row with id 0 and `end` closes the outer
// one. Moving a row that carries `submenu` or `end` changes where a submenu starts or stops.
constexpr ContextRow kSelectionRows[] = {
    {32868, "&Bijsnijden/uitsnede...", false, "&Bewerken"},
    {32871, "&Zachte randen..."},
    {32869, "&Helderheid/contrast..."},
    {32866, "&Kleurbalans..."},
    {32870, "&Sepia/monochroom..."},
    kSeparator,
    {32966, "&Afmetingen..."},
    {32967, "&Vulling/lijn..."},
    {32968, "&Draaien/spiegelen..."},
    {32964, "&Schaduw..."},
    {32965, "&Tekst..."},
    {32969, "T&ransparantie...", false, nullptr, true},
    {33023, "Ruimte uitlijnen - hori&zontaal", false, "&Uitlijnen"},
    {33027, "Ruimte &uitlijnen - verticaal"},
    kSeparator,
    {1240, "&Centreren, horizontaal"},
    {1241, "C&entreren, verticaal"},
    {1242, "Ce&ntreren op pagina"},
    kSeparator,
    {1245, "Naar &voren"},
    {1246, "Naar &achteren"},
    {1247, "Naar voor&grond"},
    {1248, "Naar ach&tergrond"},
    kSeparator,
    {32832, "A&fbeeldingen wisselen"},
    {32819, "&Inpassen", true, "&Positioneren"},
    {32828, "&Buiten passen", true, nullptr, true},
    {0, nullptr, false, nullptr, true},
    {editcmd::kUndo, "&Ongedaan maken"},
    {editcmd::kRedo, "O&pnieuw"},
    kSeparator,
    {57635, "&Knippen"},
    {57634, "Kop&iëren"},
    {57637, "P&lakken"},
    {32985, "&Dupliceren"},
    {1222, "&Verwijderen"},
    kSeparator,
    {32792, "&Alles selecteren"},
    {32822, "All&es annuleren"},
    kSeparator,
    {32789, "&Groep instellen", false, "&Groeperen"},
    {32790, "G&roep opheffen", false, nullptr, true},
    kSeparator,
    {32795, "Associëren met &bestandsnaam"},
    {32798, "Asso&ciatie met bestandsnaam opheffen"},
    {32800, "Associëren met la&y-outkader"},
    {32801, "Associatie met lay-o&utkader opheffen"},
};

std::span<const ContextRow> RowsOf(int menuId)
{
    if (menuId == ViewContextMenu::kNoSelection)
        return kNoSelectionRows;
    if (menuId == ViewContextMenu::kSelection)
        return kSelectionRows;
    // An unknown id gives no rows, so Build returns an empty menu rather than null.
    return {};
}

}  // namespace

std::unique_ptr<QMenu> ViewContextMenu::Build(int menuId, const CommandRouter& router)
{
    auto popup = std::make_unique<QMenu>();
    // The last element receives new items. The popup is at the bottom, and Qt makes each submenu a
    // child of the menu it is added to.
    std::vector<QMenu*> open{popup.get()};
    for (const ContextRow& row : RowsOf(menuId)) {
        // Pushed before the row itself is handled, so the row that names a submenu becomes its
        // first item.
        if (row.submenu)
            open.push_back(open.back()->addMenu(QString::fromUtf8(row.submenu)));
        if (row.id == 0) {
            // A row with id 0 and `end` only closes a submenu and draws no line.
            if (row.text == nullptr && !row.end)
                open.back()->addSeparator();
        } else {
            QAction* action = open.back()->addAction(QString::fromUtf8(row.text));
            action->setData(row.id);
            // The opening step runs before the enabled and checked states are read, since it may
            // affect them.
            router.PrepareForContextMenu(row.id);
            action->setEnabled(router.IsEnabledInContextMenu(row.id));
            if (row.checkable) {
                action->setCheckable(true);
                action->setChecked(router.IsChecked(row.id));
            }
            const int id = row.id;
            // With the popup as context object, the connection ends when the popup is destroyed.
            QObject::connect(action, &QAction::triggered, popup.get(), [&router, id] { router.RunFromContextMenu(id); });
        }
        // Popped after the row was added, so the closing row still belongs to its submenu; the
        // size check keeps the popup itself on the stack.
        if (row.end && open.size() > 1)
            open.pop_back();
    }
    return popup;
}
