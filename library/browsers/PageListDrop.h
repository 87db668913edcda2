#pragma once

#include <QPoint>
#include <QRect>

#include <vector>

// Where a page dragged along the page strip lands when the button is let go,
// worked out from the item rectangles alone (client coordinates, one row).
struct PageListDrop {
    // The strip takes a drop up to this many pixels left of its start, and
    // not within this many of its row's bottom; the drag's scrolling and
    // cursor follow the same edges.
    static constexpr int kLeftSlack = 10;
    static constexpr int kBottomSlack = 5;

    // Not a gap: outside the strip or on a picture. The pane then selects the
    // current page again.
    bool cancelled = true;
    // 0 before the first picture, k + 1 after picture k.
    int insertIndex = -1;

    static PageListDrop At(const std::vector<QRect>& items, int stripRight, QPoint point);
    // Where the page dragged from `from` ends up after it moved into gap
    // `insertIndex`: the gap closes behind it when it moved right.
    static int MovedPageIndex(int from, int insertIndex) { return insertIndex > from ? insertIndex - 1 : insertIndex; }
};
