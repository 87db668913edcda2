#include "library/browsers/ThumbsPaletteDrag.h"

#include "common/PaletteDragFormat.h"

#include <QDrag>
#include <QListView>
#include <QMimeData>

void ThumbsPaletteDrag::FollowListType(int type)
{
    // The photo list (type 0) drags photos onto its window's groups.
    list_.setDragEnabled(type >= 0 && type <= 4);
}

void ThumbsPaletteDrag::Start()
{
    auto* marker = new QMimeData;
    marker->setData(QString::fromLatin1(kPaletteDragMimeType), QByteArray());
    auto* drag = new QDrag(&list_);
    drag->setMimeData(marker);
    drag->exec(Qt::CopyAction);
}
