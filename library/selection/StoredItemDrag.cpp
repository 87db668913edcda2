/*
 * Runs a drag from a window's list to its folder tree. Run starts a blocking QDrag with the data
 * that MakeData writes; while it blocks, the drag events of the tree's viewport pass through
 * eventFilter, which checks the data with ReadRows, marks the folder under the pointer and, on a
 * drop, stores the folder and the copy choice in members. Run clears dropped_ before the drag and
 * reads those members after it, so they carry the result from one to the other.
 */
#include "library/selection/StoredItemDrag.h"

#include "library/browsers/CFLJobFolderTreeCtrl.h"
#include "library/browsers/CFLThumbsListCtrl.h"
#include "platform/gfx/PictureResource.h"

#include <QBitmap>
#include <QDataStream>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QPixmap>
#include <QTreeWidgetItem>

namespace {

// The picture's spot under the pointer.
constexpr QPoint kHotSpot(8, 7);

QPixmap Cursor(int id) { return QPixmap(QStringLiteral(":/folimo/pictures/cursor-%1.png").arg(id)); }

QPixmap DragPicture()
{
    QPixmap picture = QPixmap::fromImage(gfx::LoadPictureResource(StoredItemDrag::kDragPictureId));
    // White pixels become transparent. A picture that did not load has no mask to make and is
    // passed on null.
    if (!picture.isNull())
        picture.setMask(picture.createMaskFromColor(Qt::white));
    return picture;
}

}  // namespace

StoredItemDrag::StoredItemDrag(QWidget* window, CFLJobFolderTreeCtrl* tree, CFLThumbsListCtrl* list)
    : QObject(window), window_(window), tree_(tree), viewport_(tree->viewport()), list_(list)
{
    // A scroll area gets its drag and drop events on its viewport, so the viewport, not the tree,
    // must accept drops and be filtered.
    viewport_->setAcceptDrops(true);
    viewport_->installEventFilter(this);
}

QMimeData* StoredItemDrag::MakeData(const std::vector<int>& rows) const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The window's address comes first as a mark that is only compared, then the count, then the
    // rows: rows 2 and 5 take 8 + 4 + 2 * 4 = 20 bytes.
    out << static_cast<quint64>(reinterpret_cast<quintptr>(window_)) << static_cast<quint32>(rows.size());
    for (int row : rows)
        out << static_cast<qint32>(row);
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kMimeType), bytes);
    return data;
}

bool StoredItemDrag::ReadRows(const QMimeData* data, std::vector<int>* rows) const
{
    if (!data || !data->hasFormat(QString::fromLatin1(kMimeType)))
        return false;
    QDataStream in(data->data(QString::fromLatin1(kMimeType)));
    quint64 window = 0;
    quint32 count = 0;
    in >> window >> count;
    if (in.status() != QDataStream::Ok || window != reinterpret_cast<quintptr>(window_))
        return false;
    std::vector<int> read;
    // The loop ends at the first failed read, so a count larger than the data holds does not run
    // on. That failed read still adds a value, hence the second status check before the rows are
    // handed out.
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        qint32 row = -1;
        in >> row;
        read.push_back(row);
    }
    if (in.status() != QDataStream::Ok || read.empty())
        return false;
    if (rows)
        *rows = std::move(read);
    return true;
}

QTreeWidgetItem* StoredItemDrag::TargetAt(const QPoint& viewportPos) const
{
    QTreeWidgetItem* item = tree_->itemAt(viewportPos);
    return item && CFLJobFolderTreeCtrl::GetItemFolderPath(item, nullptr) ? item : nullptr;
}

void StoredItemDrag::Mark(QTreeWidgetItem* item)
{
    if (item == marked_)
        return;
    // Empty variants remove the item's own brushes, so it shows the tree's usual colours again.
    // The old item is written to here and must still exist.
    if (marked_) {
        marked_->setData(0, Qt::BackgroundRole, QVariant());
        marked_->setData(0, Qt::ForegroundRole, QVariant());
    }
    marked_ = item;
    if (marked_) {
        marked_->setData(0, Qt::BackgroundRole, tree_->palette().brush(QPalette::Highlight));
        marked_->setData(0, Qt::ForegroundRole, tree_->palette().brush(QPalette::HighlightedText));
    }
    tree_->viewport()->update();
}

bool StoredItemDrag::eventFilter(QObject* watched, QEvent* event)
{
    // Compared, never followed: the tree may be going already.
    if (watched != viewport_)
        return QObject::eventFilter(watched, event);
    // Returning true keeps these events from the tree's own drag handling.
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!ReadRows(drag->mimeData(), nullptr)) {
            drag->ignore();
            return true;
        }
        QTreeWidgetItem* target = TargetAt(drag->position().toPoint());
        Mark(target);
        // Entering anywhere keeps the drag's events coming; only a folder
        // takes the drop.
        if (target || event->type() == QEvent::DragEnter)
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::DragLeave:
        Mark(nullptr);
        return true;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        // Data and target are worked out afresh from the drop itself, not taken from the mark.
        QTreeWidgetItem* target = ReadRows(drop->mimeData(), nullptr) ? TargetAt(drop->position().toPoint()) : nullptr;
        Mark(nullptr);
        if (!target) {
            drop->ignore();
            return true;
        }
        CFLJobFolderTreeCtrl::GetItemFolderPath(target, &droppedFolder_);
        droppedCopy_ = drop->dropAction() == Qt::CopyAction;
        dropped_ = true;
        drop->acceptProposedAction();
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

bool StoredItemDrag::Run(const std::vector<int>& rows, QString* folder, bool* copy)
{
    // A drop left over from an earlier drag must not count for this one.
    dropped_ = false;
    auto* drag = new QDrag(list_);
    drag->setMimeData(MakeData(rows));
    drag->setPixmap(DragPicture());
    drag->setHotSpot(kHotSpot);
    drag->setDragCursor(Cursor(kMoveCursorId), Qt::MoveAction);
    drag->setDragCursor(Cursor(kCopyCursorId), Qt::CopyAction);
    drag->setDragCursor(Cursor(kNoDropCursorId), Qt::IgnoreAction);
    // The list holds still under the drag.
    list_->SetDragging(true);
    // Events are handled while this call blocks, so a drop on the tree has already filled the
    // members when it returns. Move is the default action, used when no modifier key is held.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    list_->SetDragging(false);
    Mark(nullptr);
    if (!dropped_)
        return false;
    *folder = droppedFolder_;
    *copy = droppedCopy_;
    return true;
}
