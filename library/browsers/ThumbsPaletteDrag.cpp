#include "library/browsers/ThumbsPaletteDrag.h"

#include "common/PaletteDragFormat.h"

#include <QDrag>
#include <QListView>
#include <QMimeData>

void ThumbsPaletteDrag::FollowListType(int type)
{
    list_.setDragEnabled(type >= 1 && type <= 4);
}

void ThumbsPaletteDrag::Start()
{
    auto* marker = new QMimeData;
    marker->setData(QString::fromLatin1(kPaletteDragMimeType), QByteArray());
    auto* drag = new QDrag(&list_);
    drag->setMimeData(marker);
    drag->exec(Qt::CopyAction);
}
