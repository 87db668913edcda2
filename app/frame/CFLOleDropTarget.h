#pragma once

#include <Qt>

class QMimeData;

// What the editing view lets be dropped on it. Pictures dragged from the
// work palette and plain text get the copy effect; files dragged from a file
// manager, and anything else, get none.
class CFLOleDropTarget {
public:
    static Qt::DropAction DropEffect(const QMimeData* data);
    // Whether a drop carries the palette's marker, the only data the view
    // acts on.
    static bool IsPaletteDrop(const QMimeData* data);
};
