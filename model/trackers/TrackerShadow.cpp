/*
 * Owns a tracker's shadow item and ties it to that tracker: CopyFor and Adopt both set the item's
 * tracker, while plain assignment leaves that to the caller. Draw and Widen first ask IsShown.
 */
#include "model/trackers/TrackerShadow.h"

#include "model/geometry/ModelGeometry.h"
#include "model/records/ShadowAttr.h"

void TrackerShadow::CopyFor(const TrackerShadow& other, CFLAbstractTracker* owner)
{
    if (!other.item_)
        return;
    std::unique_ptr<CFLAbstractItem> copy = other.item_->Clone();
    // The cast relies on a shadow item cloning into a shadow item.
    item_.reset(static_cast<CFLItemShadow*>(copy.release()));
    if (item_)
        item_->SetTracker(owner);
}

TrackerShadow& TrackerShadow::operator=(std::unique_ptr<CFLItemShadow> item)
{
    item_ = std::move(item);
    return *this;
}

void TrackerShadow::Adopt(CFLItemShadow* item, CFLAbstractTracker* owner)
{
    // Handing back the shadow held already must not free it.
    if (item == item_.get())
        return;
    item_.reset(item);
    if (item_)
        item_->SetTracker(owner);
}

bool TrackerShadow::IsShown() const
{
    ShadowAttr values;
    // Having an item is not enough: it must answer 1 for its values, and dropShadow must be
    // non-zero.
    return item_ && item_->GetShadowAttr(&values, nullptr) == 1 && values.dropShadow != 0;
}

int TrackerShadow::Draw(gfx::Dc* dc, CFLAbstractViewProxy* view) const
{
    return IsShown() ? item_->Draw(dc, view, 0) : 1;
}

void TrackerShadow::Widen(FlRect* bounds) const
{
    FlRect shadowBounds;
    if (IsShown() && item_->GetBoundingRect(&shadowBounds))
        *bounds = UnionModelRects(*bounds, shadowBounds);
}
