#pragma once

#include "library/thumbnails/ThumbnailCellBuilder.h"

#include <QBitmap>
#include <QImage>

#include <string>

class CFLThumbsListCtrl;

// The cells of the thumbnail list built on the GUI thread (they ask the
// image database and set pixmaps), and the snapshot of an item that lets
// the loader's workers build them without the list. Everything is read from
// the list's current fill.
class ThumbsListCells {
public:
    explicit ThumbsListCells(CFLThumbsListCtrl& list) : list_(list) {}

    ThumbsListCells(const ThumbsListCells&) = delete;
    ThumbsListCells& operator=(const ThumbsListCells&) = delete;

    // What a worker needs to build item `index`'s cell, taken now: the file
    // by list type, the cell size, the cut rule read at the fill and whether
    // the item is in use (as the list answers it).
    ThumbnailSource MakeSource(int index) const;
    // Builds and installs the item's cell at once; bit 0x01 of its state
    // follows its dimming.
    bool Build(int index);
    // Rebuilds a file-based item undimmed, leaving its state, and repaints it
    // before returning.
    void Update(int index);
    // Whether the item's photo is placed in the open job: types 0 and 1 ask
    // the record copy of the current group; other lists have no used items.
    bool IsUsed(int index) const;
    // -1 without a selection, 1 when any selected item is used, else 0.
    int IsAnySelectedUsed() const;
    // Rebuilds the items whose use changed since their cell was drawn.
    void RefreshStates();
    // Installs a built cell as the item's picture, masked when a mask is
    // given; false when there is no such item.
    bool Replace(int index, const QImage& cell, const QBitmap& mask);

private:
    // The absolute path of the file an item's cell is drawn from.
    std::string PictureFile(int index) const;

    CFLThumbsListCtrl& list_;
};
