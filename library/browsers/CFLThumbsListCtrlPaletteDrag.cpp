// Dragging pictures from a work-palette list onto the page: the drag carries
// the palette's marker and nothing else, so what lands is always the
// palette's selection at the moment of the drop.
#include "library/browsers/CFLThumbsListCtrl.h"

#include "common/PaletteDragFormat.h"

#include <QDrag>
#include <QMimeData>

void CFLThumbsListCtrl::SetListType(int type)
{
    listType_ = type;
    setDragEnabled(type >= 1 && type <= 4);
}

void CFLThumbsListCtrl::startDrag(Qt::DropActions)
{
    auto* marker = new QMimeData;
    marker->setData(QString::fromLatin1(kPaletteDragMimeType), QByteArray());
    auto* drag = new QDrag(this);
    drag->setMimeData(marker);
    drag->exec(Qt::CopyAction);
}
