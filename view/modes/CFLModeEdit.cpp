#include "view/modes/CFLModeEdit.h"

#include "model/CFLAbstractViewProxy.h"
#include "model/CFLJobController.h"
#include "model/CFLPageStateNotify.h"
#include "model/commands/CommandBoundary.h"
#include "model/geometry/GeometryHelpers.h"
#include "model/items/ItemKind.h"
#include "model/modes/ModeKeys.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/SelectionCounts.h"
#include "model/trackers/TrackerType.h"
#include "view/trackers/CFLTrackerLine.h"

#include <algorithm>

namespace {

// The pointer over a selected item that a drag would move.
constexpr int kHitMove = 0x40000;

struct Hit {
    CFLAbstractTracker* tracker = nullptr;
    int code = kHitNone;
};

// Click cycling: the trackers that `hitOf` hits, counted from the front-most
// (the last in array order), and the one whose index is the click count
// modulo the number of hits. Count 0 takes the front-most hit.
template <typename HitOf>
Hit CycledHit(const ItemArray& trackers, int clickCount, HitOf hitOf)
{
    std::vector<Hit> hits;
    for (auto it = trackers.rbegin(); it != trackers.rend(); ++it) {
        if (!*it)
            continue;
        if (const int code = hitOf(**it); code != kHitNone)
            hits.push_back({*it, code});
    }
    if (hits.empty())
        return {};
    return hits[static_cast<unsigned>(clickCount) % hits.size()];
}

template <typename HitOf>
Hit FrontMostHit(const ItemArray& trackers, HitOf hitOf)
{
    return CycledHit(trackers, 0, hitOf);
}

int HandleHit(CFLAbstractTracker& tracker, int x, int y)
{
    return tracker.HitHandle(x, y);
}

int BodyHit(CFLAbstractTracker& tracker, int x, int y)
{
    return tracker.HitTest(x, y, false);
}

bool Contains(const ItemArray& trackers, const CFLAbstractTracker* tracker)
{
    return std::find(trackers.begin(), trackers.end(), tracker) != trackers.end();
}

void CollectAll(CFLAbstractTracker* tracker, std::vector<RedrawArea>* areas)
{
    tracker->GetInvalidRects(areas);
}

void CollectHandles(CFLAbstractTracker* tracker, std::vector<RedrawArea>* areas)
{
    tracker->GetHandleRects(areas);
}

void Deselect(CFLAbstractTracker* tracker, std::vector<RedrawArea>* areas)
{
    tracker->Select(false);
    tracker->SetPrimary(false);
    CollectAll(tracker, areas);
}

// The pointer shape for a hit on a tracker: a line's end follows the line's
// slope, everything else the hit turned by the tracker's angle.
int CursorKindFor(const Hit& hit)
{
    if (!hit.tracker)
        return -1;
    if ((hit.code & (kHandleLineStart | kHandleLineEnd)) != 0 && hit.tracker->GetTypeCode() == kTrackerLine)
        return static_cast<const CFLTrackerLine*>(hit.tracker)->GetSlopeClass();
    float angle = 0;
    if (!hit.tracker->GetAngle(&angle))
        return -1;
    return GetCursorKindForHit(hit.code, angle);
}

}  // namespace

CFLModeEdit::CFLModeEdit(CFLJobController* controller)
    : CFLAbstractMode(controller)
{
}

CFLModeEdit::~CFLModeEdit()
{
    // Switching modes or closing the program must not lose typed text; a
    // destructor cannot report running out of memory, so that stops here.
    AtCommandBoundary([this] { return EndTextEdit(); });
}

ItemArray* CFLModeEdit::InputArray() const
{
    ItemArray* array = nullptr;
    if (!controller_ || !controller_->GetViewProxy() || !controller_->GetCurrentItemArray(&array))
        return nullptr;
    return array;
}

CFLAbstractTracker* CFLModeEdit::CheckedPrimary(const ItemArray& selected) const
{
    return primary_ && Contains(selected, primary_) ? primary_ : nullptr;
}

CFLAbstractTracker* CFLModeEdit::GetPrimaryTracker()
{
    // A primary tracker that a command or undo took away is never handed
    // out: it may already be freed.
    ItemArray selected;
    if (!controller_ || controller_->GetSelectedItems(&selected) != kCmdOk)
        return nullptr;
    return CheckedPrimary(selected);
}

void CFLModeEdit::MakePrimary(CFLAbstractTracker* tracker)
{
    primary_ = tracker;
    tracker->SetPrimary(true);
}

void CFLModeEdit::DeselectAll(const ItemArray& selected, Areas* areas)
{
    for (CFLAbstractTracker* tracker : selected)
        Deselect(tracker, areas);
    primary_ = nullptr;
}

void CFLModeEdit::AlignEarlierSelection(const ItemArray& earlier, bool takenWasSelected, bool shift, Areas* areas)
{
    if (!takenWasSelected && !shift) {
        for (CFLAbstractTracker* tracker : earlier) {
            if (tracker->IsSelected())
                Deselect(tracker, areas);
        }
        return;
    }
    // Guides take part in a multiple selection only as its primary item.
    for (CFLAbstractTracker* tracker : earlier) {
        if (tracker != primary_ && tracker->IsSelected() && IsGuideTracker(tracker->GetTypeCode()))
            Deselect(tracker, areas);
    }
    if (!primary_) {
        for (CFLAbstractTracker* tracker : earlier) {
            if (tracker->IsSelected()) {
                MakePrimary(tracker);
                CollectHandles(tracker, areas);
                break;
            }
        }
    }
    for (CFLAbstractTracker* tracker : earlier) {
        if (tracker != primary_ && tracker->IsSelected() && tracker->IsPrimary()) {
            tracker->SetPrimary(false);
            CollectHandles(tracker, areas);
        }
    }
}

int CFLModeEdit::FinishSelection(Areas areas, unsigned keyFlags)
{
    controller_->RedrawAreas(nullptr, std::move(areas));
    controller_->Notify(kPageStateSelection);
    keyFlags_ = keyFlags;
    return kCmdOk;
}

int CFLModeEdit::OnLButtonDown(unsigned keyFlags, int x, int y)
{
    if (!InputArray())
        return kCmdMissing;
    if (textEditing_) {
        EndTextEdit();
        textEditing_ = false;
    }
    // Closing the editor may have recorded a new item array.
    ItemArray* array = InputArray();
    if (!array)
        return kCmdMissing;
    const bool shift = (keyFlags & kModeFlagShift) != 0;
    if (!shift)
        primary_ = nullptr;
    clickCount_ = (keyFlags & kModeFlagControl) != 0 ? clickCount_ + 1 : 0;
    dragKind_ = kDragNone;
    dragStart_ = dragCurrent_ = CFLPoint{x, y};
    dragging_ = true;
    // An outline of a drag that ended without a button up went with the
    // repaint that followed; it is not erased again.
    shownOffset_.reset();
    shownBand_.reset();
    handleShown_ = {};

    ItemArray earlier;
    if (controller_->GetSelectedItems(&earlier) != kCmdOk)
        return kCmdNothingSelected;
    primary_ = CheckedPrimary(earlier);

    Areas areas;
    bool takenWasSelected = true;
    const Hit handle = CycledHit(earlier, clickCount_, [=](CFLAbstractTracker& t) { return HandleHit(t, x, y); });
    if (handle.tracker) {
        CFLAbstractTracker* tracker = handle.tracker;
        if (shift)
            MakePrimary(tracker);
        else
            tracker->Select(true);
        tracker->SetActiveHandle(handle.code);
        tracker->SetGrabbed(true);
        CollectAll(tracker, &areas);
        dragKind_ = kDragHandle;
        if (!primary_)
            MakePrimary(tracker);
    } else {
        const Hit item = CycledHit(*array, clickCount_, [=](CFLAbstractTracker& t) { return BodyHit(t, x, y); });
        CFLAbstractTracker* tracker = item.tracker;
        if (!tracker) {
            dragKind_ = kDragRubberBand;
            DeselectAll(earlier, &areas);
            return FinishSelection(std::move(areas), keyFlags);
        }
        if (!primary_)
            MakePrimary(tracker);
        takenWasSelected = tracker->IsSelected();
        if (takenWasSelected && shift) {
            tracker->Select(false);
            if (tracker == primary_) {
                primary_ = nullptr;
                tracker->SetPrimary(false);
            }
            CollectAll(tracker, &areas);
        } else if (takenWasSelected) {
            // Only its handles change, to the primary colour.
            CollectHandles(tracker, &areas);
        } else {
            tracker->Select(true);
            CollectAll(tracker, &areas);
        }
        dragKind_ = kDragMove;
    }
    AlignEarlierSelection(earlier, takenWasSelected, shift, &areas);
    return FinishSelection(std::move(areas), keyFlags);
}

int CFLModeEdit::OnLButtonDblClk(unsigned keyFlags, int x, int y)
{
    if (!controller_)
        return kCmdMissing;
    ItemArray under;
    if (controller_->GetItemsAt(x, y, &under) != kCmdOk || under.empty())
        return OnLButtonDown(keyFlags, x, y);
    for (auto it = under.rbegin(); it != under.rend(); ++it) {
        CFLAbstractTracker* tracker = *it;
        const int kind = tracker->GetItemKind();
        if (kind == kItemText) {
            const int opened = BeginTextEdit(tracker, FlRect{});
            textEditing_ = opened == kCmdOk;
            return opened;
        }
        if (kind == kItemPhoto || kind == kItemClipart || kind == kItemEmptyPhotoFrame) {
            CFLAbstractViewProxy* proxy = controller_->GetViewProxy();
            if (!proxy)
                return kCmdMissing;
            SelectionCounts counts;
            proxy->CountSelectedItems(&counts);
            const int images = counts.photos + counts.cliparts + counts.emptyPhotoFrames;
            // Cropping and cutting out apply only to a selection of pictures.
            if (counts.total != 0 && images >= 1 && counts.total == images)
                controller_->RetouchCropCut();
            return kCmdOk;
        }
    }
    keyFlags_ = keyFlags;
    return kCmdUnchanged;
}

int CFLModeEdit::OnRButtonDown(unsigned keyFlags, int, int)
{
    keyFlags_ = keyFlags;
    return kCmdOk;
}

int CFLModeEdit::OnRButtonUp(unsigned keyFlags, int x, int y)
{
    if (!controller_)
        return kCmdMissing;
    if ((keyFlags & kModeFlagControl) != 0)
        return kCmdOk;
    ItemArray* array = InputArray();
    if (!array)
        return kCmdMissing;
    primary_ = nullptr;
    dragKind_ = kDragNone;
    ItemArray earlier;
    if (controller_->GetSelectedItems(&earlier) != kCmdOk)
        return kCmdNothingSelected;

    Areas areas;
    bool takenWasSelected = true;
    const Hit handle = FrontMostHit(earlier, [=](CFLAbstractTracker& t) { return HandleHit(t, x, y); });
    if (handle.tracker) {
        handle.tracker->Select(true);
        handle.tracker->SetActiveHandle(handle.code);
        CollectAll(handle.tracker, &areas);
        MakePrimary(handle.tracker);
    } else {
        CFLAbstractTracker* tracker =
            FrontMostHit(*array, [=](CFLAbstractTracker& t) { return BodyHit(t, x, y); }).tracker;
        if (!tracker) {
            DeselectAll(earlier, &areas);
            dragKind_ = kDragRubberBand;
            return FinishSelection(std::move(areas), keyFlags);
        }
        MakePrimary(tracker);
        takenWasSelected = tracker->IsSelected();
        if (takenWasSelected) {
            CollectHandles(tracker, &areas);
        } else {
            tracker->Select(true);
            CollectAll(tracker, &areas);
        }
    }
    AlignEarlierSelection(earlier, takenWasSelected, false, &areas);
    return FinishSelection(std::move(areas), keyFlags);
}

int CFLModeEdit::OnMouseMove(unsigned keyFlags, int x, int y)
{
    if (!controller_)
        return kCmdMissing;
    ItemArray* array = nullptr;
    if (!controller_->GetCurrentItemArray(&array) || !array)
        return kCmdMissing;
    ItemArray selected;
    if (controller_->GetSelectedItems(&selected) != kCmdOk)
        return kCmdNothingSelected;
    Hit hit = FrontMostHit(selected, [=](CFLAbstractTracker& t) { return HandleHit(t, x, y); });
    if (!hit.tracker) {
        hit = FrontMostHit(*array, [=](CFLAbstractTracker& t) { return BodyHit(t, x, y); });
        if (hit.tracker && hit.tracker->IsSelected() && !IsGuideTracker(hit.tracker->GetTypeCode()))
            hit.code = kHitMove;
    }
    controller_->SetCursorKind(CursorKindFor(hit), false);
    dragCurrent_ = CFLPoint{x, y};
    keyFlags_ = keyFlags;
    return kCmdOk;
}

int CFLModeEdit::OnKeyUp(unsigned, unsigned)
{
    return kCmdOk;
}

int CFLModeEdit::SelectAll()
{
    ItemArray* array = nullptr;
    if (!controller_ || !controller_->GetCurrentItemArray(&array) || !array)
        return kCmdMissing;
    Areas areas;
    for (CFLAbstractTracker* tracker : *array) {
        if (tracker && !tracker->IsSelected())
            CollectAll(tracker, &areas);
    }
    for (CFLAbstractTracker* tracker : *array) {
        if (tracker)
            tracker->Select(true);
    }
    controller_->RedrawAreas(nullptr, std::move(areas));
    if (!array->empty())
        controller_->Notify(kPageStateSelection);
    return kCmdOk;
}
