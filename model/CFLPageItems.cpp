// Queries on the current item array: selection, counts, frames and guides.
#include "model/CFLPage.h"

#include "model/CmdResult.h"
#include "model/PageInternals.h"
#include "model/commands/RedrawArea.h"
#include "model/geometry/GeometryHelpers.h"
#include "model/geometry/ModelGeometry.h"
#include "model/items/CFLItemGroup.h"
#include "model/items/ItemKind.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/TrackerCounts.h"
#include "model/trackers/TrackerType.h"

using page_internals::HoldsNoItem;

namespace {

// Photo frames from the end of the list to its start, a group's members the
// same way at the group's place.
void AppendPhotoFramesTopMostFirst(const std::vector<CFLAbstractTracker*>& trackers, ItemArray* out)
{
    // The walk runs backwards because later entries lie on top. For A, a group of B and C, then D,
    // it appends D, C, B, A.
    for (auto it = trackers.rbegin(); it != trackers.rend(); ++it) {
        CFLAbstractTracker* tracker = *it;
        if (!tracker)
            continue;
        if (tracker->GetTypeCode() == kTrackerPhotoFrame)
            out->push_back(tracker);
        else
            AppendPhotoFramesTopMostFirst(CFLItemGroup::MembersOf(tracker), out);
    }
}

// The figure shapes all answer the one shared shapes counter, so asking for a rectangle also
// counts ovals. A kind without a counter answers 0, not an error.
int CounterOfKind(const ItemCounts& counts, int kind)
{
    switch (kind) {
    case kItemLine: return counts.lines;
    case kItemRectangle:
    case kItemRoundRect:
    case kItemOval:
    case kItemShapeCounted: return counts.shapes;
    case kItemText: return counts.texts;
    case kItemPhoto: return counts.photos;
    case kItemClipart: return counts.clipart;
    case kItemLayoutFrame: return counts.layoutFrames;
    case kItemGroup: return counts.groups;
    case kItemEmptyPhotoFrame: return counts.emptyPhotoFrames;
    case kItemHorizontalGuide: return counts.horizontalGuides;
    case kItemVerticalGuide: return counts.verticalGuides;
    default: return 0;
    }
}

}  // namespace

// Empties the output before filling it, unlike GetPhotoFrames and GetGuides, which append. Without
// a current array the output keeps its old content.
short CFLPage::GetSelectedItems(ItemArray* out)
{
    const ItemArray* current = CurrentArray();
    if (!out || !current)
        return kCmdMissing;
    out->clear();
    for (CFLAbstractTracker* tracker : *current) {
        if (tracker && tracker->IsSelected())
            out->push_back(tracker);
    }
    return kCmdOk;
}

// Several selected trackers answer 15 even when they are all of one kind. GetSelectedItems skips
// null entries, so the single one can be used directly.
int CFLPage::GetSelectionKind()
{
    ItemArray selected;
    if (GetSelectedItems(&selected) != kCmdOk || selected.empty())
        return -1;
    return selected.size() == 1 ? selected.front()->GetItemKind() : 15;
}

// The counts must not be null. They are reset first, so a reused struct does not add up, but stay
// untouched when there is no current array.
int CFLPage::CountCurrentItems(ItemCounts* counts) const
{
    const ItemArray* current = CurrentArray();
    if (!current)
        return kCmdMissing;
    *counts = ItemCounts();
    return CountItemsWithLimits(current, counts);
}

// A broken page limit still fills in the count; only a missing array leaves it as it was. Callers
// therefore have to look at the result as well as the number.
int CFLPage::CountItems(int kind, int* count)
{
    ItemCounts counts;
    const int result = CountCurrentItems(&counts);
    if (result == kCmdMissing)
        return result;
    if (count)
        *count = CounterOfKind(counts, kind);
    return result;
}

bool CFLPage::CountPhotoFrames(int* count)
{
    ItemCounts counts;
    // Only a missing array counts as failure here; a limit code is ignored because the counters
    // are used either way.
    if (CountCurrentItems(&counts) == kCmdMissing)
        return false;
    *count = counts.photos + counts.emptyPhotoFrames;
    return true;
}

int CFLPage::NumberItems()
{
    const ItemArray* current = CurrentArray();
    if (!current)
        return kCmdMissing;
    // A null entry keeps its place in the numbering: for A, null, B the indices are 0 for A and 2
    // for B.
    for (std::size_t i = 0; i < current->size(); ++i) {
        if ((*current)[i])
            (*current)[i]->SetCloneIndex(static_cast<int>(i));
    }
    return kCmdOk;
}

bool CFLPage::GetPhotoFrames(ItemArray* out)
{
    const ItemArray* current = CurrentArray();
    if (!out || !current)
        return false;
    AppendPhotoFramesTopMostFirst(*current, out);
    return true;
}

// Looks at the top level only, so it does not search groups as GetPhotoFrames does. The output is
// not emptied first.
bool CFLPage::GetGuides(ItemArray* out)
{
    const ItemArray* current = CurrentArray();
    if (!out || !current)
        return false;
    for (CFLAbstractTracker* tracker : *current) {
        if (tracker && IsGuideTracker(tracker->GetTypeCode()))
            out->push_back(tracker);
    }
    return true;
}

// Searches the top level from the bottom of the array up. The output is written only when a frame
// is found.
int CFLPage::GetLayoutFrame(CFLAbstractTracker** out)
{
    const ItemArray* current = CurrentArray();
    if (!out || !current)
        return kCmdMissing;
    for (CFLAbstractTracker* tracker : *current) {
        if (tracker && tracker->GetTypeCode() == kTrackerLayoutFrame) {
            *out = tracker;
            return kCmdOk;
        }
    }
    return kCmdNoLayoutFrame;
}

CFLAbstractTracker* CFLPage::GetEmptyPhotoFrameAt(int x, int y, int* count)
{
    // Set before anything can fail, so the caller reads 0 when there is no current array.
    if (count)
        *count = 0;
    ItemArray frames;
    if (!GetPhotoFrames(&frames))
        return nullptr;
    CFLAbstractTracker* first = nullptr;
    for (CFLAbstractTracker* frame : frames) {
        if (!HoldsNoItem(frame) || frame->HitTest(x, y, false) == kHitNone)
            continue;
        if (!first)
            first = frame;
        // Frames come top-most first, so the first hit is the answer. The walk goes on only when
        // the caller also wants the number of hits.
        if (!count)
            break;
        ++*count;
    }
    return first;
}

bool CFLPage::GetFrameNumberAreas(std::vector<RedrawArea>* out)
{
    if (!out)
        return false;
    out->clear();
    ItemArray frames;
    if (!GetPhotoFrames(&frames))
        return false;
    for (CFLAbstractTracker* frame : frames) {
        FlRect rect;
        float angle = 0;
        if (!frame->GetRect(&rect) || !frame->GetAngle(&angle))
            continue;
        // The stored rectangle is unrotated, so its corner is turned about the centre to where it
        // appears on the page. For a rectangle from (0, 0) to (2000, 1000) after a half turn, the
        // corner lands on (2000, 1000), and the 500-wide area spans 1750 to 2250 across and 750 to
        // 1250 down. The area itself stays upright.
        const FlPoint centre = GetRectCenter(rect);
        std::vector<FlPoint> corner {{rect.left, rect.top}};
        RotatePoints(corner, angle, centre.x, centre.y);
        const FlRect area =
            MakeRectAroundCenter(corner.front(), {RedrawArea::kFrameNumberSide, RedrawArea::kFrameNumberSide});
        out->push_back({area.left, area.top, area.right, area.bottom, RedrawArea::kFrameNumber});
    }
    return true;
}

// Each selected tracker is tested against the same target point, and the first that cannot go
// there decides. An empty selection answers true. The work is done on clones freed in each round,
// so the page's own trackers keep their size and place.
bool CFLPage::CanScaleSelection(int x, int y, double sx, double sy, int)
{
    ItemArray selected;
    if (GetSelectedItems(&selected) != kCmdOk)
        return false;
    for (CFLAbstractTracker* tracker : selected) {
        const int type = tracker->GetTypeCode();
        // A photo frame tied to a layout frame is not tested by itself, whether or not that layout
        // frame is selected.
        if (type == kTrackerPhotoFrame && tracker->IsAssociated())
            continue;
        const bool layoutFrame = type == kTrackerLayoutFrame;
        std::unique_ptr<CFLAbstractTracker> clone = tracker->Clone(layoutFrame ? 1 : 0);
        if (!clone)
            return false;
        // The clone is tested where its original stands, whatever its kind's
        // copy brought along.
        clone->SetContext(tracker->GetContext());
        // A layout frame's clone brings clones of its photo frames, and frees
        // them with itself.
        // An item that takes no new size (a group) keeps its own; whether it
        // may move there decides.
        clone->Scale(sx, sy, true, false, true, false);
        FlRect scaled;
        // CanOffset takes a distance, not a position, and it is measured from the rectangle after
        // scaling. With x at 250 and a scaled left edge of 100, the clone is asked to move by 150.
        if (!clone->GetRect(&scaled) || !clone->CanOffset(x - scaled.left, y - scaled.top))
            return false;
    }
    return true;
}
