/*
 * Turns mouse and key input on a page into selection changes, drags and commands. A left press
 * picks the handle or item under the pointer, settles the primary item and fixes the kind of drag;
 * later steps and the release go to the move, handle or rubber-band helper that this kind names.
 * Clicks collect the areas to redraw while they change the selection and hand them to the
 * controller in one call. Editing commands go on to the operations helper.
 */
#include "view/modes/CFLModeEdit.h"

#include "common/Preferences.h"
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
#include "platform/Units.h"
#include "view/trackers/CFLTrackerLine.h"

#include <cstdlib>

namespace {

// The pointer over a selected item that a drag would move.
constexpr int kHitMove = 0x40000;

// Below 1 mm of pointer travel on both axes a step is ignored.
constexpr int kJitter = 100;

// Arrow steps: 1 mm and 5 mm, or 0.05 and 0.3 inch.
constexpr int kStepMm = 100;
constexpr int kLargeStepMm = 500;
// Steps are in hundredths of a millimetre: 0.05 inch is 1.27 mm, so 127, and 0.3 inch is 7.62 mm,
// so 762.
constexpr int kStepInch = 127;
constexpr int kLargeStepInch = 762;

// A null tracker means that nothing was hit; `code` then stays kHitNone.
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
        // Empty slots are passed over here, so `hitOf` can take a reference.
        if (!*it)
            continue;
        if (const int code = hitOf(**it); code != kHitNone)
            hits.push_back({*it, code});
    }
    if (hits.empty())
        return {};
    // With three hits, the counts 0, 1, 2 and 3 take the front-most, the second, the third and the
    // front-most again. The caller has to keep the count; nothing is remembered here.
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

void CollectAll(CFLAbstractTracker* tracker, std::vector<RedrawArea>* areas)
{
    tracker->GetInvalidRects(areas);
}

void CollectHandles(CFLAbstractTracker* tracker, std::vector<RedrawArea>* areas)
{
    tracker->GetHandleRects(areas);
}

// Clears the tracker's own marks only. A caller that deselects the item held in `primary_` must
// make that forget it as well, as DeselectAll does.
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
    // -1 is the answer both for no hit and for a tracker that gives no angle.
    if (!hit.tracker)
        return -1;
    // The type code is tested before the cast, which is valid only for a line tracker.
    if ((hit.code & (kHandleLineStart | kHandleLineEnd)) != 0 && hit.tracker->GetTypeCode() == kTrackerLine)
        return static_cast<const CFLTrackerLine*>(hit.tracker)->GetSlopeClass();
    float angle = 0;
    if (!hit.tracker->GetAngle(&angle))
        return -1;
    return GetCursorKindForHit(hit.code, angle);
}

}  // namespace

CFLModeEdit::CFLModeEdit(CFLJobController* controller)
    : CFLAbstractMode(controller),
      move_(*this, controller_, primary_, dragCurrent_),
      band_(controller_, primary_),
      handles_(*this, controller_, primary_, dragCurrent_),
      operations_(*this, controller_, primary_)
{
}

CFLModeEdit::~CFLModeEdit()
{
    // Switching modes or closing the program must not lose typed text; a
    // destructor cannot report running out of memory, so that stops here.
    AtCommandBoundary([this] { return EndTextEdit(); });
}

// Null without a controller, a view proxy or a current item array, so the handlers test one answer
// for all three.
ItemArray* CFLModeEdit::InputArray() const
{
    ItemArray* array = nullptr;
    if (!controller_ || !controller_->GetViewProxy() || !controller_->GetCurrentItemArray(&array))
        return nullptr;
    return array;
}

CFLAbstractTracker* CFLModeEdit::GetPrimaryTracker()
{
    // A primary tracker that a command or undo took away is never handed
    // out: it may already be freed.
    ItemArray selected;
    if (!controller_ || controller_->GetSelectedItems(&selected) != kCmdOk)
        return nullptr;
    return primary_.Checked(selected);
}

void CFLModeEdit::DeselectAll(const ItemArray& selected, Areas* areas)
{
    for (CFLAbstractTracker* tracker : selected)
        Deselect(tracker, areas);
    primary_.Forget();
}

// Settles the items that were selected before a click, once the clicked item has its new state.
// Unless the click was on an unselected item without Shift, the selection is kept, but guides
// other than the primary leave it, a missing primary is replaced, and primary marks on other items
// are cleared. Only items whose look changes add areas to redraw.
void CFLModeEdit::AlignEarlierSelection(const ItemArray& earlier, bool takenWasSelected, bool shift, Areas* areas)
{
    if (!takenWasSelected && !shift) {
        // `earlier` was read before the click selected its item, so a newly taken item is not in
        // the list and stays selected.
        for (CFLAbstractTracker* tracker : earlier) {
            if (tracker->IsSelected())
                Deselect(tracker, areas);
        }
        return;
    }
    // Guides take part in a multiple selection only as its primary item.
    for (CFLAbstractTracker* tracker : earlier) {
        if (tracker != primary_.Get() && tracker->IsSelected() && IsGuideTracker(tracker->GetTypeCode()))
            Deselect(tracker, areas);
    }
    // This is the case after a Shift click took the primary item out of the selection; the first
    // item of `earlier` that is still selected takes over. If none is left, there is no primary.
    if (!primary_.Get()) {
        for (CFLAbstractTracker* tracker : earlier) {
            if (tracker->IsSelected()) {
                primary_.Make(tracker);
                CollectHandles(tracker, areas);
                break;
            }
        }
    }
    // Runs after the new primary is settled, so that the former one loses its mark and no two
    // items show primary handles.
    for (CFLAbstractTracker* tracker : earlier) {
        if (tracker != primary_.Get() && tracker->IsSelected() && tracker->IsPrimary()) {
            tracker->SetPrimary(false);
            CollectHandles(tracker, areas);
        }
    }
}

// The common end of a click: one redraw for all collected areas, then the notice that the
// selection changed. The notice goes out even when the click left the selection as it was.
int CFLModeEdit::FinishSelection(Areas areas, unsigned keyFlags)
{
    controller_->RedrawAreas(nullptr, std::move(areas));
    controller_->Notify(kPageStateSelection);
    keyFlags_ = keyFlags;
    return kCmdOk;
}

// Tries the handles of the selected items before the bodies of all items, so a handle stays within
// reach where another item lies over it. A handle starts a handle drag, a body starts a move, and
// a press on empty page clears the selection and starts a rubber band.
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
    // Without Shift the clicked item is to become the primary; with Shift the present one keeps
    // its role if it can.
    if (!shift)
        primary_.Forget();
    // Ctrl carries the count on to reach items lying below others: the first Ctrl press after a
    // plain one counts 1 and takes the second hit from the front. A press without Ctrl starts
    // again at the front.
    clickCount_ = (keyFlags & kModeFlagControl) != 0 ? clickCount_ + 1 : 0;
    dragKind_ = kDragNone;
    // Both points start at the press, so the first drag step is measured from there.
    dragStart_ = dragCurrent_ = CFLPoint{x, y};
    dragging_ = true;
    // An outline of a drag that ended without a button up went with the
    // repaint that followed; it is not erased again.
    move_.Forget();
    band_.Forget();
    handles_.Forget();

    ItemArray earlier;
    if (controller_->GetSelectedItems(&earlier) != kCmdOk)
        return kCmdNothingSelected;
    primary_.Keep(primary_.Checked(earlier));

    Areas areas;
    // Stays true for a handle hit, because only selected items were asked for handles;
    // AlignEarlierSelection then keeps the rest of the selection.
    bool takenWasSelected = true;
    const Hit handle = CycledHit(earlier, clickCount_, [=](CFLAbstractTracker& t) { return HandleHit(t, x, y); });
    if (handle.tracker) {
        CFLAbstractTracker* tracker = handle.tracker;
        if (shift)
            primary_.Make(tracker);
        else
            tracker->Select(true);
        tracker->SetActiveHandle(handle.code);
        tracker->SetGrabbed(true);
        CollectAll(tracker, &areas);
        dragKind_ = kDragHandle;
        // Without Shift the primary was forgotten above, so the item whose handle was taken gets
        // the role.
        if (!primary_.Get())
            primary_.Make(tracker);
    } else {
        const Hit item = CycledHit(*array, clickCount_, [=](CFLAbstractTracker& t) { return BodyHit(t, x, y); });
        CFLAbstractTracker* tracker = item.tracker;
        if (!tracker) {
            dragKind_ = kDragRubberBand;
            DeselectAll(earlier, &areas);
            return FinishSelection(std::move(areas), keyFlags);
        }
        if (!primary_.Get())
            primary_.Make(tracker);
        takenWasSelected = tracker->IsSelected();
        // A Shift click on a selected item takes it out of the selection; on an unselected one it
        // adds the item in the last branch.
        if (takenWasSelected && shift) {
            tracker->Select(false);
            if (tracker == primary_.Get()) {
                // Forgetting it here lets AlignEarlierSelection pass the role to an item that is
                // still selected.
                primary_.Forget();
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

// Walks the items at the point from the last to the first and acts on the first text or picture it
// meets, passing over other kinds. Where there is no item it acts as a single press, so quick
// clicks on empty page are not lost.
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
            // Set only when the editor really opened, because the next left press ends the edit if
            // this is set.
            textEditing_ = opened == kCmdOk;
            return opened;
        }
        if (kind == kItemPhoto || kind == kItemClipart || kind == kItemEmptyPhotoFrame) {
            CFLAbstractViewProxy* proxy = controller_->GetViewProxy();
            if (!proxy)
                return kCmdMissing;
            SelectionCounts counts;
            proxy->CountSelectedItems(&counts);
            // Two photos and a text give a total of 3 but only 2 images, so nothing is opened; the
            // answer is still kCmdOk, since the double click was dealt with.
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

// The press only remembers the flags; selecting waits for OnRButtonUp.
int CFLModeEdit::OnRButtonDown(unsigned keyFlags, int, int)
{
    keyFlags_ = keyFlags;
    return kCmdOk;
}

// Selects as a left press without Shift does, but takes the front-most hit with no cycling and
// does not set `dragging_`, so no drag follows. With Ctrl held the selection is left alone.
int CFLModeEdit::OnRButtonUp(unsigned keyFlags, int x, int y)
{
    if (!controller_)
        return kCmdMissing;
    if ((keyFlags & kModeFlagControl) != 0)
        return kCmdOk;
    ItemArray* array = InputArray();
    if (!array)
        return kCmdMissing;
    primary_.Forget();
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
        // The handle's item always becomes the primary here, since the old one was forgotten
        // above; AlignEarlierSelection then clears the former primary's mark.
        primary_.Make(handle.tracker);
    } else {
        CFLAbstractTracker* tracker =
            FrontMostHit(*array, [=](CFLAbstractTracker& t) { return BodyHit(t, x, y); }).tracker;
        if (!tracker) {
            DeselectAll(earlier, &areas);
            dragKind_ = kDragRubberBand;
            return FinishSelection(std::move(areas), keyFlags);
        }
        primary_.Make(tracker);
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

// Changes only the pointer's shape and the remembered position and flags. Handles are tried before
// bodies, in the order of a press, so the shape tells what a plain press at this point would take
// hold of.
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
        // A guide keeps its own hit code even when it is selected, so its pointer shape does not
        // turn into the one for moving.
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
    // Must run before the selecting loop: afterwards every tracker counts as selected, and the
    // newly added ones could no longer be told apart for the redraw.
    for (CFLAbstractTracker* tracker : *array) {
        if (tracker && !tracker->IsSelected())
            CollectAll(tracker, &areas);
    }
    for (CFLAbstractTracker* tracker : *array) {
        if (tracker)
            tracker->Select(true);
    }
    controller_->RedrawAreas(nullptr, std::move(areas));
    // An empty page has no selection to change, so no notice is sent.
    if (!array->empty())
        controller_->Notify(kPageStateSelection);
    return kCmdOk;
}

int CFLModeEdit::OnDrag(unsigned keyFlags, const CFLPoint& start, const CFLPoint& current)
{
    // Measured from the last step taken, not from the start, and a dropped step leaves
    // `dragCurrent_` alone, so slow movement adds up: of two steps of 60 along one axis the first
    // is dropped and the second, at 120, is taken.
    if (std::abs(dragCurrent_.x - current.x) < kJitter && std::abs(dragCurrent_.y - current.y) < kJitter)
        return kCmdOk;
    CFLPoint point = current;
    switch (dragKind_) {
    case kDragMove:
        // Step gets the point by address and may adjust it; the adjusted point is what
        // `dragCurrent_` keeps below. On any other answer than kCmdOk the previous point stays.
        if (const int answer = move_.Step(start, &point); answer != kCmdOk)
            return answer;
        break;
    case kDragHandle:
        handles_.Dispatch(keyFlags, start, &point, false);
        break;
    case kDragRubberBand:
        band_.Step(start, point);
        break;
    default:
        break;
    }
    dragCurrent_ = point;
    keyFlags_ = keyFlags;
    return kCmdOk;
}

// Ends the drag with the helper that the press chose. There is no jitter test here, so the release
// point counts even when the last movement was too small for OnDrag.
int CFLModeEdit::OnLButtonUp(unsigned keyFlags, int x, int y)
{
    // A release whose press was not seen here, or whose drag was already called off, changes
    // nothing.
    if (!dragging_)
        return kCmdNotDragging;
    dragging_ = false;
    CFLPoint end{x, y};
    switch (dragKind_) {
    case kDragMove:
        move_.End(dragStart_, end);
        break;
    case kDragHandle:
        handles_.Dispatch(keyFlags, dragStart_, &end, true);
        break;
    case kDragRubberBand:
        // The item array is fetched only now, as the one from the press may have been replaced
        // since.
        band_.End(dragStart_, end, InputArray());
        break;
    default:
        break;
    }
    // Cleared so that a later OnDrag without a new press falls into the default case and moves
    // nothing.
    dragKind_ = kDragNone;
    keyFlags_ = keyFlags;
    return kCmdOk;
}

bool CFLModeEdit::SetDragState(bool drag)
{
    // Switching the drag state off in mid-drag calls the drag off: its outline is erased and no
    // helper's End is run, unlike in OnLButtonUp. The test needs `dragging_` as it was, so it
    // comes before the base class call.
    if (!drag && dragging_) {
        EraseDragFeedback();
        dragKind_ = kDragNone;
    }
    return CFLAbstractMode::SetDragState(drag);
}

void CFLModeEdit::EraseDragFeedback()
{
    if (!controller_)
        return;
    band_.Erase();
    move_.EraseShown();
    ItemArray selected;
    // The handle helper needs the selected items to erase its outline, so this is skipped when
    // they cannot be read.
    if (controller_->GetSelectedItems(&selected) == kCmdOk)
        handles_.EraseShown(selected);
    // What could not be read went with the selection; the next paint shows
    // the page without it.
    handles_.Forget();
}

int CFLModeEdit::OnKeyDown(unsigned virtualKey, unsigned flags)
{
    // The selection stays as it is while the mouse moves it.
    if (dragging_)
        return kCmdOk;
    // The test for a running drag above covers this key too; deleting then would take away items
    // the drag is still working on.
    if (virtualKey == kModeKeyDelete) {
        DeleteSelection();
        return kCmdOk;
    }
    FlPoint direction;
    switch (virtualKey) {
    case kModeKeyLeft:
        direction = {-1, 0};
        break;
    case kModeKeyUp:
        direction = {0, -1};
        break;
    case kModeKeyRight:
        direction = {1, 0};
        break;
    case kModeKeyDown:
        direction = {0, 1};
        break;
    default:
        // Other keys are answered as done and change nothing.
        return kCmdOk;
    }
    if (!controller_)
        return kCmdMissing;
    const bool large = (flags & kModeFlagControl) != 0;
    // With millimetres set, the right arrow moves by {100, 0} and with Ctrl by {500, 0}; with any
    // other unit the steps are 127 and 762.
    const int step = GetUnitType() == kUnitMm ? (large ? kLargeStepMm : kStepMm)
                                                      : (large ? kLargeStepInch : kStepInch);
    move_.Nudge({direction.x * step, direction.y * step});
    return kCmdOk;
}

// This and GetDragRotation only ask the handle helper about a drag to `point`; neither moves the
// drag on or changes the remembered point.
bool CFLModeEdit::ComputeResize(unsigned keyFlags, const CFLPoint& point, int handle, ResizeInfo* out,
                                FlRect* resized) const
{
    return handles_.ComputeResize(keyFlags, point, handle, out, resized);
}

bool CFLModeEdit::GetDragRotation(const CFLPoint& point, float* rotation) const
{
    return handles_.GetDragRotation(point, rotation);
}

// From here on the operations helper does the work and its answer goes back unchanged. The Delete
// key comes this way as well, but drops the answer.
short CFLModeEdit::DeleteSelection()
{
    return operations_.DeleteSelection();
}

short CFLModeEdit::ChangeZOrder(int kind)
{
    return operations_.ChangeZOrder(kind);
}

short CFLModeEdit::GroupSelection()
{
    return operations_.GroupSelection();
}

short CFLModeEdit::UngroupSelection()
{
    return operations_.UngroupSelection();
}

short CFLModeEdit::ArrangePosition(int kind)
{
    return operations_.ArrangePosition(kind);
}

short CFLModeEdit::ArrangeSize(int kind)
{
    return operations_.ArrangeSize(kind);
}

// The mask goes on together with the values and is not read here; the setters below treat theirs
// alike.
int CFLModeEdit::RotateFlip(float angle, int flipFlags, int changeMask)
{
    return operations_.RotateFlip(angle, flipFlags, changeMask);
}

int CFLModeEdit::SetPositionSize(const FlRect& dimensions, int changeMask)
{
    return operations_.SetPositionSize(dimensions, changeMask);
}

int CFLModeEdit::SetFillStroke(const FillAttr& fill, const StrokeAttr& stroke, int changeMask)
{
    return operations_.SetFillStroke(fill, stroke, changeMask);
}

int CFLModeEdit::SetShadow(const ShadowAttr& shadow, int changeMask)
{
    return operations_.SetShadow(shadow, changeMask);
}

int CFLModeEdit::SetTextStyle(const TextAttr& style, int changeMask)
{
    return operations_.SetTextStyle(style, changeMask);
}

int CFLModeEdit::SetTransparency(int percent)
{
    return operations_.SetTransparency(percent);
}

int CFLModeEdit::SetPhotoIndicate(int indicateType)
{
    return operations_.SetPhotoIndicate(indicateType);
}

int CFLModeEdit::ExchangePhotos()
{
    return operations_.ExchangePhotos();
}

int CFLModeEdit::RotatePhoto()
{
    return operations_.RotatePhoto();
}

int CFLModeEdit::AssociateLayoutFrame(bool associate)
{
    return operations_.AssociateLayoutFrame(associate);
}

int CFLModeEdit::RetouchBrightnessContrast()
{
    return operations_.RetouchBrightnessContrast();
}

// A double click on a picture reaches cropping through the controller's method of this name, after
// checking that only pictures are selected; that check is not made here.
int CFLModeEdit::RetouchCropCut()
{
    return operations_.RetouchCropCut();
}

int CFLModeEdit::RetouchSepiaMono()
{
    return operations_.RetouchSepiaMono();
}

int CFLModeEdit::RetouchSoftEdge()
{
    return operations_.RetouchSoftEdge();
}

int CFLModeEdit::RetouchTranslateColor()
{
    return operations_.RetouchTranslateColor();
}
