#include "app/frame/CFLOleDropTarget.h"

#include "common/PaletteDragFormat.h"

#include <QMimeData>

Qt::DropAction CFLOleDropTarget::DropEffect(const QMimeData* data)
{
    if (!data || data->hasUrls())
        return Qt::IgnoreAction;
    if (IsPaletteDrop(data) || data->hasText())
        return Qt::CopyAction;
    return Qt::IgnoreAction;
}

bool CFLOleDropTarget::IsPaletteDrop(const QMimeData* data)
{
    return data && data->hasFormat(QString::fromLatin1(kPaletteDragMimeType));
}
