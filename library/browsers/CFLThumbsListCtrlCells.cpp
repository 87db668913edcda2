// The cells of the thumbnail list built on the GUI thread, and the snapshot of
// an item that lets the loader's workers build them without the list.
#include "library/browsers/CFLThumbsListCtrl.h"

#include "library/database/CFLFolderTreeDB.h"

#include <QPixmap>

// Finds the item's picture by list type: from the database by position in the current group, from
// the paths copied at the folder fill, or from the host's file array. An empty string means there
// is no file.
std::string CFLThumbsListCtrl::ItemPictureFile(int index) const
{
    switch (listType_) {
    case 0:
    case 1:
        return imageDB_ ? imageDB_->GetThumbnailPath(index, groupId_) : std::string();
    case 2:
        return index >= 0 && static_cast<std::size_t>(index) < recordThumbnails_.size() ? recordThumbnails_[index]
                                                                                         : std::string();
    default:
        return GetItemFilePath(index).toStdString();
    }
}

ThumbnailSource CFLThumbsListCtrl::MakeThumbnailSource(int index) const
{
    // Whether the item is used is looked up now, so a later change does not reach a source already
    // handed out.
    return ThumbnailSource::ForListItem(listType_, ItemPictureFile(index), thumbSize_, cutRule_, IsItemUsed(index));
}

bool CFLThumbsListCtrl::IsItemUsed(int index) const
{
    if ((listType_ != 0 && listType_ != 1) || !imageDB_)
        return false;
    ImageInfoRecord record;
    // A record that cannot be read counts as unused.
    return imageDB_->GetImageInfoCopy(&record, index, groupId_) && record.IsUsed();
}

int CFLThumbsListCtrl::IsAnySelectedUsed() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return -1;
    for (const QModelIndex& index : selected) {
        if (IsItemUsed(index.row()))
            return 1;
    }
    return 0;
}

bool CFLThumbsListCtrl::BuildItemThumbnail(int index)
{
    if (index < 0 || index >= model_.rowCount())
        return false;
    const ThumbnailSource source = MakeThumbnailSource(index);
    const bool replaced = ReplaceItemImage(index, ThumbnailCellBuilder::Build(source), BuildThumbnailMask());
    const std::uint8_t state = model_.GetState(index);
    // Changes the dimmed bit alone. The built bit is left to the caller, as RefreshItemStates
    // shows.
    model_.SetState(index, source.dimmed ? state | ThumbsListModel::kStateDimmed
                                         : state & ~ThumbsListModel::kStateDimmed);
    return replaced;
}

void CFLThumbsListCtrl::UpdateItemThumbnail(int index)
{
    ThumbnailSource source;
    source.path = GetItemFilePath(index).toStdString();
    // Types 0 to 2 have no file names of their own, so they would get the placeholder here.
    source.kind = source.path.empty() ? ThumbnailSourceKind::Placeholder : ThumbnailSourceKind::Picture;
    source.cellSize = thumbSize_;
    if (!ReplaceItemImage(index, ThumbnailCellBuilder::Build(source), BuildThumbnailMask()))
        return;
    viewport()->repaint(visualRect(model_.index(index)));
}

void CFLThumbsListCtrl::RefreshItemStates()
{
    // Guards against rows and states differing in number.
    const int count = std::min(model_.rowCount(), static_cast<int>(model_.GetStates().size()));
    for (int i = 0; i < count; ++i) {
        const bool dimmed = (model_.GetState(i) & ThumbsListModel::kStateDimmed) != 0;
        // The dimmed bit tells how the cell was last drawn; only items whose use now differs are
        // rebuilt.
        if (dimmed == IsItemUsed(i))
            continue;
        BuildItemThumbnail(i);
        // Keeps the loader from queuing the item again, and makes TakeThumbnails drop a cell still
        // on its way with the old dimming.
        model_.SetState(i, model_.GetState(i) | ThumbsListModel::kStateBuilt);
    }
}

bool CFLThumbsListCtrl::ReplaceItemImage(int index, const QImage& cell, const QBitmap& mask)
{
    if (index < 0 || index >= model_.rowCount())
        return false;
    QPixmap picture = QPixmap::fromImage(cell);
    // Without a mask the pixmap keeps the transparency of the image.
    if (!mask.isNull())
        picture.setMask(mask);
    model_.SetPicture(index, picture);
    return true;
}
