/*
 * Turns the photo list's drag, context menu and Delete key into calls on a hook and on the hosting
 * view. The menu is built from a table of rows, the host enables its items, and the command id
 * stored in the chosen action goes back to the host.
 */
#include "library/browsers/ThumbsPhotoInput.h"

#include "common/StringTable.h"

#include <QAction>
#include <QKeyEvent>
#include <QListView>
#include <QMenu>

namespace {

// The rows of menu 188: a command, a separator (0), or a submenu whose
// commands follow up to the row that ends it.
struct MenuRow {
    int command;
    const char* submenu = nullptr;
    bool endsSubmenu = false;
};

constexpr MenuRow kPhotoMenuRows[] = {
    {kCmdDeletePhotos},
    {0},
    {kCmdRotateLeft, "A&fbeelding draaien"},
    {kCmdRotateRight},
    {kCmdRotate180, nullptr, true},
    {0},
    {kCmdSortByDate, "&Sorteren"},
    {kCmdSortByName, nullptr, true},
    {0},
    {kCmdViewPhotos},
    {kCmdSlideShow},
    {0},
    {kCmdSelectAllPhotos},
};

}  // namespace

std::unique_ptr<QMenu> ThumbsPhotoInput::MakeContextMenu(QWidget* parent)
{
    auto menu = std::make_unique<QMenu>(parent);
    QMenu* target = menu.get();
    // The target is where the next command lands. The row of kCmdRotateLeft moves it into a new
    // submenu, and the row of kCmdRotate180 is still added there before the target returns to the
    // main menu.
    for (const MenuRow& row : kPhotoMenuRows) {
        if (row.command == 0) {
            target->addSeparator();
            continue;
        }
        // Submenu titles have no id of their own.
        if (row.submenu)
            target = menu->addMenu(QString::fromUtf8(row.submenu));
        QAction* action = target->addAction(LoadString(static_cast<unsigned>(row.command)));
        action->setData(row.command);
        if (row.endsSubmenu)
            target = menu.get();
    }
    return menu;
}

void ThumbsPhotoInput::StartDrag()
{
    if (beginDrag_)
        beginDrag_();
}

void ThumbsPhotoInput::ShowContextMenu(const QPoint& globalPos)
{
    if (!host_ || !jobOpen_ || !jobOpen_())
        return;
    // Kept outside the block so that the menu is destroyed before the command runs; 0 means that
    // nothing was chosen.
    int chosen = 0;
    {
        const std::unique_ptr<QMenu> menu = MakeContextMenu(&list_);
        host_->EnableContextMenuItems(menu.get());
        list_.activateWindow();
        if (const QAction* action = menu->exec(globalPos))
            chosen = action->data().toInt();
    }
    if (chosen != 0)
        host_->RunListCommand(chosen);
}

bool ThumbsPhotoInput::HandleKey(const QKeyEvent& event)
{
    // Without a host the key is reported as not handled, so the caller can still treat it.
    if (event.key() != Qt::Key_Delete || !host_)
        return false;
    host_->RunListCommand(kCmdDeletePhotos);
    return true;
}
