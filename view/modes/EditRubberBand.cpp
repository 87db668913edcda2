#include "view/modes/EditRubberBand.h"

#include "model/CFLAbstractViewProxy.h"
#include "model/CFLJobController.h"
#include "model/CFLPageStateNotify.h"
#include "model/commands/RedrawArea.h"
#include "model/items/ItemKind.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "view/modes/EditPrimary.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

// The band takes in items that stick out of it by less than 1 mm.
constexpr int kBandMargin = 100;

FlRect Spanned(const CFLPoint& a, const CFLPoint& b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

}  // namespace

void EditRubberBand::Step(const CFLPoint& start, const CFLPoint& current)
{
    if (!controller_)
        return;
    const FlRect band = Spanned(start, current);
    controller_->DrawRectFeedback(nullptr, band, shown_.value_or(FlRect{}), kItemRectangle, 0, 0);
    shown_ = band;
}

void EditRubberBand::Erase()
{
    if (!shown_)
        return;
    controller_->DrawRectFeedback(nullptr, FlRect{}, *shown_, kItemRectangle, 0, 0);
    shown_.reset();
}

void EditRubberBand::End(const CFLPoint& start, const CFLPoint& end, ItemArray* array)
{
    if (!controller_)
        return;
    Erase();
    if (!array)
        return;
    FlRect band = Spanned(start, end);
    band = {band.left - kBandMargin, band.top - kBandMargin, band.right + kBandMargin, band.bottom + kBandMargin};
    ItemArray taken;
    std::vector<RedrawArea> areas;
    for (auto it = array->rbegin(); it != array->rend(); ++it) {
        CFLAbstractTracker* tracker = *it;
        FlRect box;
        if (!tracker || !tracker->GetBoundingRect(&box, false))
            continue;
        if (box.left < band.left || box.top < band.top || box.right > band.right || box.bottom > band.bottom)
            continue;
        tracker->Select(true);
        if (taken.empty())
            primary_.Make(tracker);
        taken.push_back(tracker);
        // A photo frame's number label sits over its corner and is painted
        // with the page, so it is repainted rather than drawn over.
        std::vector<RedrawArea> rects;
        tracker->GetInvalidRects(&rects);
        std::copy_if(rects.begin(), rects.end(), std::back_inserter(areas),
                     [](const RedrawArea& a) { return a.kind == RedrawArea::kFrameNumber; });
    }
    // Back to front, as a paint draws them, so overlapping handles come out
    // the same.
    CFLAbstractViewProxy* view = controller_->GetViewProxy();
    for (auto it = taken.rbegin(); it != taken.rend(); ++it)
        (*it)->DrawSelection(nullptr, view, 0);
    controller_->RedrawAreas(nullptr, std::move(areas));
    if (!taken.empty())
        controller_->Notify(kPageStateSelection);
}
