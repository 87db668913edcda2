#include "library/browsers/PageListDrop.h"

namespace {

constexpr int kPictureReach = 5;
constexpr int kGapReach = 15;

// The strip has one row and y is already inside it, so only x decides.
int ItemAtX(const std::vector<QRect>& items, int x)
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (x >= items[i].left() && x <= items[i].right())
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

PageListDrop PageListDrop::At(const std::vector<QRect>& items, int stripRight, QPoint point)
{
    PageListDrop drop;
    if (items.empty())
        return drop;
    const int x = point.x();
    const int y = point.y();
    if (y < 0 || y > items.front().height() - kBottomSlack || x < -kLeftSlack || x > stripRight - 1)
        return drop;
    // A few pixels to the right still count as the picture, so a drop on its
    // left border does not squeeze in before it.
    if (ItemAtX(items, x > 3 ? x + kPictureReach : x) >= 0)
        return drop;
    if (x - kGapReach < 0) {
        drop.cancelled = false;
        drop.insertIndex = 0;
        return drop;
    }
    const int left = ItemAtX(items, x - kGapReach);
    if (left < 0)
        return drop;
    drop.cancelled = false;
    drop.insertIndex = left + 1;
    return drop;
}
