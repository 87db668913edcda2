#pragma once

#include <Qt>

class QDragMoveEvent;
class QMimeData;

// What the editing view lets be dropped on it. Pictures dragged from the
// work palette and plain text get the copy effect; files dragged from a file
// manager, and anything else, get none.
class CFLOleDropTarget {
public:
    static Qt::DropAction DropEffect(const QMimeData* data);
    // Answers a drag over the view with the effect a drop would have.
    static void AnswerDrag(QDragMoveEvent* event);
    // Whether a drop carries the palette's marker, the only data the view
    // acts on.
    static bool IsPaletteDrop(const QMimeData* data);
};
