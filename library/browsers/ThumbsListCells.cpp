/*
 * Builds cells at once on the calling thread and puts them in the list's model. MakeSource gathers
 * what a cell depends on into one snapshot, ThumbnailCellBuilder draws it, and Replace stores the
 * picture. Build leaves the built bit alone, while Update and RefreshStates set it so that the
 * loader drops a cell of the same item that arrives later.
 */
#include "library/browsers/ThumbsListCells.h"

#include "library/browsers/CFLThumbsListCtrl.h"
#include "library/database/CFLFolderTreeDB.h"

#include <QPixmap>

#include <algorithm>

// Types 0 and 1 ask the image database within the current group, type 2 reads the paths the list
// holds by row, and other types use the item's own file. A missing database or a type 2 row past
// the end gives an empty path.
std::string ThumbsListCells::PictureFile(int index) const
{
    CFLFolderTreeDB* imageDB = list_.GetImageDatabase();
    const std::vector<std::string>& recordThumbnails = list_.GetRecordThumbnails();
    switch (list_.GetListType()) {
    case 0:
    case 1:
        return imageDB ? imageDB->GetThumbnailPath(index, list_.GetGroupId()) : std::string();
    case 2:
        return index >= 0 && static_cast<std::size_t>(index) < recordThumbnails.size() ? recordThumbnails[index]
                                                                                       : std::string();
    default:
        return list_.GetItemFilePath(index).toStdString();
    }
}

ThumbnailSource ThumbsListCells::MakeSource(int index) const
{
    return ThumbnailSource::ForListItem(list_.GetListType(), PictureFile(index), list_.GetThumbSize(),
                                        list_.GetCutRule(), list_.IsItemUsed(index));
}

bool ThumbsListCells::IsUsed(int index) const
{
    const int listType = list_.GetListType();
    CFLFolderTreeDB* imageDB = list_.GetImageDatabase();
    if ((listType != 0 && listType != 1) || !imageDB)
        return false;
    // A record that cannot be fetched counts as not in use.
    ImageInfoRecord record;
    return imageDB->GetImageInfoCopy(&record, index, list_.GetGroupId()) && record.IsUsed();
}

int ThumbsListCells::IsAnySelectedUsed() const
{
    const QModelIndexList selected = list_.selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return -1;
    // One used item settles the answer, so the walk stops there.
    for (const QModelIndex& index : selected) {
        if (list_.IsItemUsed(index.row()))
            return 1;
    }
    return 0;
}

bool ThumbsListCells::Build(int index)
{
    ThumbsListModel& model = list_.Model();
    if (index < 0 || index >= model.rowCount())
        return false;
    const ThumbnailSource source = MakeSource(index);
    const bool replaced = Replace(index, ThumbnailCellBuilder::Build(source), list_.BuildThumbnailMask());
    // Only the dimmed bit is changed: a built and dimmed item whose source is no longer dimmed
    // stays marked as built.
    const std::uint8_t state = model.GetState(index);
    model.SetState(index, source.dimmed ? state | ThumbsListModel::kStateDimmed
                                        : state & ~ThumbsListModel::kStateDimmed);
    return replaced;
}

void ThumbsListCells::Update(int index)
{
    ThumbnailSource source;
    source.path = list_.GetItemFilePath(index).toStdString();
    source.kind = source.path.empty() ? ThumbnailSourceKind::Placeholder : ThumbnailSourceKind::Picture;
    source.cellSize = list_.GetThumbSize();
    if (!Replace(index, ThumbnailCellBuilder::Build(source), list_.BuildThumbnailMask()))
        return;
    // Built now from the file as it is: a cell the loader made before the
    // file was written, and hands in later, must not cover it.
    ThumbsListModel& model = list_.Model();
    model.SetState(index, model.GetState(index) | ThumbsListModel::kStateBuilt);
    // repaint draws before it returns, where update would wait for the event loop.
    list_.viewport()->repaint(list_.visualRect(model.index(index)));
}

void ThumbsListCells::RefreshStates()
{
    ThumbsListModel& model = list_.Model();
    // After the model's RemoveItems the states can outnumber the rows, so the smaller count bounds
    // the walk.
    const int count = std::min(model.rowCount(), static_cast<int>(model.GetStates().size()));
    for (int i = 0; i < count; ++i) {
        const bool dimmed = (model.GetState(i) & ThumbsListModel::kStateDimmed) != 0;
        // The dimmed bit records the use the cell was drawn with. A row drawn dimmed whose photo
        // is no longer used differs here and is rebuilt; rows that agree cost no drawing.
        if (dimmed == list_.IsItemUsed(i))
            continue;
        Build(i);
        // Marked as built so that a cell still on its way, drawn with the old use, is not
        // installed over this one.
        model.SetState(i, model.GetState(i) | ThumbsListModel::kStateBuilt);
    }
}

bool ThumbsListCells::Replace(int index, const QImage& cell, const QBitmap& mask)
{
    ThumbsListModel& model = list_.Model();
    if (index < 0 || index >= model.rowCount())
        return false;
    QPixmap picture = QPixmap::fromImage(cell);
    if (!mask.isNull())
        picture.setMask(mask);
    model.SetPicture(index, picture);
    return true;
}
