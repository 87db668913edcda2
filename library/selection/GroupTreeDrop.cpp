/*
 * Filters the drag events of the group tree's viewport and turns a drop into additions to the
 * group under the pointer. Each enter, move and drop decodes the drag data anew and compares its
 * window mark, so no drag state is kept between events except the highlighted item. SetTarget is
 * the one place that changes this highlight; leaving, dropping or a foreign drag clears it.
 */
#include "library/selection/GroupTreeDrop.h"

#include "library/database/CFLFolderTreeDB.h"
#include "library/selection/PhotoDragData.h"
#include "library/selection/PhotoSelectionFrame.h"
#include "platform/system/Screen.h"
#include "widgets/CFLCtrlGroupTree.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QTreeWidgetItem>

GroupTreeDrop::GroupTreeDrop(CFLCtrlGroupTree* tree, PhotoSelectionFrame* frame, std::uint64_t window)
    : QObject(tree), tree_(tree), viewport_(tree->viewport()), frame_(frame), window_(window)
{
    tree_->setAcceptDrops(true);
    viewport_->setAcceptDrops(true);
    // An item view gets its drag events on the viewport, so the filter sits there and not on the
    // tree.
    viewport_->installEventFilter(this);
}

QTreeWidgetItem* GroupTreeDrop::DropTarget() const
{
    // The persistent index turns invalid when its row is removed, so a deleted item is answered as
    // null instead of a dangling pointer.
    return target_.isValid() ? tree_->itemFromIndex(target_) : nullptr;
}

bool GroupTreeDrop::IsOwnDrag(const QDropEvent& event, PhotoDragData* drag) const
{
    const std::optional<PhotoDragData> data = PhotoDragData::FromMimeData(event.mimeData());
    if (!data || data->window != window_)
        return false;
    *drag = *data;
    return true;
}

QTreeWidgetItem* GroupTreeDrop::TargetAt(const QPoint& viewportPos) const
{
    QTreeWidgetItem* item = tree_->itemAt(viewportPos);
    if (!item)
        return nullptr;
    const int group = item->data(0, CFLCtrlGroupTree::kGroupIdRole).toInt();
    // The root holds every photo already, and the shown group holds these.
    if (group == 0 || (frame_ && group == frame_->GetCurrentGroup()))
        return nullptr;
    return item;
}

void GroupTreeDrop::SetTarget(QTreeWidgetItem* item)
{
    QTreeWidgetItem* old = DropTarget();
    // Moves within one item end here, without new colours or a repaint.
    if (old == item)
        return;
    if (old) {
        // An empty QVariant takes the item's own colour away, so the view's normal colours return.
        old->setData(0, Qt::BackgroundRole, QVariant());
        old->setData(0, Qt::ForegroundRole, QVariant());
    }
    target_ = item ? QPersistentModelIndex(tree_->indexFromItem(item)) : QPersistentModelIndex();
    if (item) {
        const QPalette palette = tree_->palette();
        item->setData(0, Qt::BackgroundRole, palette.brush(QPalette::Highlight));
        item->setData(0, Qt::ForegroundRole, palette.brush(QPalette::HighlightedText));
    }
    viewport_->update();
}

bool GroupTreeDrop::OnDragMove(QDropEvent* event)
{
    PhotoDragData drag;
    if (!IsOwnDrag(*event, &drag)) {
        SetTarget(nullptr);
        event->ignore();
        // True also for an ignored drag: the event stops here and the tree's own drag handling
        // does not see it.
        return true;
    }
    // The whole tree takes the drag, so the pointer shows it is over the
    // tree; only a highlighted group takes the photos.
    SetTarget(TargetAt(event->position().toPoint()));
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return true;
}

bool GroupTreeDrop::OnDrop(QDropEvent* event)
{
    PhotoDragData drag;
    const bool own = IsOwnDrag(*event, &drag);
    // The target is worked out from the drop position itself, not taken from the last highlight.
    QTreeWidgetItem* target = own ? TargetAt(event->position().toPoint()) : nullptr;
    // Cleared before the refusal below can return, so that no group stays highlighted after the
    // drop.
    SetTarget(nullptr);
    CFLFolderTreeDB* database = frame_ ? frame_->GetImageDB() : nullptr;
    if (!target || !database) {
        event->ignore();
        return true;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    const int targetGroup = target->data(0, CFLCtrlGroupTree::kGroupIdRole).toInt();
    platform::WaitCursor wait;
    bool added = false;
    // The call stands left of the || so that it runs for each photo; the other way round, the
    // first success would skip the rest.
    for (const int index : drag.indexes)
        added = database->AddImageToGroup(drag.group, index, targetGroup) || added;
    // The frame is marked as modified only when at least one photo was really added.
    if (added)
        frame_->SetModified();
    return true;
}

bool GroupTreeDrop::eventFilter(QObject* watched, QEvent* event)
{
    // Compared with the viewport kept, not asked of the tree: the viewport
    // sends events while the tree is taken apart.
    if (watched != viewport_)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    // Both the enter and the move event derive from QDropEvent, which makes this cast valid.
    case QEvent::DragMove: return OnDragMove(static_cast<QDropEvent*>(event));
    case QEvent::DragLeave: SetTarget(nullptr); return true;
    case QEvent::Drop: return OnDrop(static_cast<QDropEvent*>(event));
    default: return QObject::eventFilter(watched, event);
    }
}
