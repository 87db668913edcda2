/*
 * Decides from the dragged data's formats which drop effect the editing view offers, and answers
 * drag events with it.
 */
#include "app/frame/CFLOleDropTarget.h"

#include "common/PaletteDragFormat.h"

#include <QDragMoveEvent>
#include <QMimeData>

Qt::DropAction CFLOleDropTarget::DropEffect(const QMimeData* data)
{
    // Files are turned away before text is looked at, because a drag with URLs can carry them as
    // text too.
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

void CFLOleDropTarget::AnswerDrag(QDragMoveEvent* event)
{
    const Qt::DropAction effect = DropEffect(event->mimeData());
    if (effect == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    event->setDropAction(effect);
    event->accept();
}
