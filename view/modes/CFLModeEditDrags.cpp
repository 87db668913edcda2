/*
 * Runs a mouse drag from its steps to its release and turns arrow and Delete keys into edits.
 * OnDrag and OnLButtonUp branch on dragKind_: moves and the rubber band are worked out here,
 * handle drags go on through DispatchHandleDrag. A step changes no item; it draws the new outline
 * together with the one shown before, remembered in shownOffset_ or shownBand_, and the release
 * erases that and then records a command or selects. dragCurrent_ holds the last accepted
 * position, which a refused move falls back to. EraseDragFeedback clears what is shown when a drag
 * ends without a release.
 */
#include "view/modes/CFLModeEdit.h"

#include "common/Preferences.h"
#include "model/CFLAbstractViewProxy.h"
#include "model/CFLJobController.h"
#include "model/CFLPageStateNotify.h"
#include "model/commands/CFLCmdDeleteItem.h"
#include "model/commands/CFLCmdMove.h"
#include "model/commands/GeometryCommandHelpers.h"
#include "model/items/ItemKind.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/TrackerType.h"
#include "view/painting/DragFeedbackDrawing.h"
#include "view/trackers/CFLTrackerGroup.h"
#include "view/trackers/CFLTrackerLayoutFrame.h"
#include "view/trackers/CFLTrackerLine.h"
#include "view/trackers/CFLTrackerTextFrame.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// Below 1 mm of pointer travel on both axes a step is ignored.
constexpr int kJitter = 100;
// The band takes in items that stick out of it by less than 1 mm.
constexpr int kBandMargin = 100;

constexpr unsigned kKeyControl = 0x8;
constexpr unsigned kVirtualKeyLeft = 0x25;
constexpr unsigned kVirtualKeyUp = 0x26;
constexpr unsigned kVirtualKeyRight = 0x27;
constexpr unsigned kVirtualKeyDown = 0x28;
constexpr unsigned kVirtualKeyDelete = 0x2E;

constexpr int kUnitMillimetre = 1;
// Arrow steps: 1 mm and 5 mm, or 0.05 and 0.3 inch.
constexpr int kStepMm = 100;
constexpr int kLargeStepMm = 500;
constexpr int kStepInch = 127;
constexpr int kLargeStepInch = 762;

// Two positions give an offset, and a position plus an offset gives a position again; the move
// code goes back and forth between the two.
FlPoint operator-(const CFLPoint& a, const CFLPoint& b) { return {a.x - b.x, a.y - b.y}; }
CFLPoint operator+(const CFLPoint& a, const FlPoint& b) { return {a.x + b.x, a.y + b.y}; }

// Puts the corners in order whichever way the pointer went: (500, 200) and (100, 600) give left
// 100, top 200, right 500, bottom 600.
FlRect Spanned(const CFLPoint& a, const CFLPoint& b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

FlRect Shifted(const FlRect& r, const FlPoint& d) { return {r.left + d.x, r.top + d.y, r.right + d.x, r.bottom + d.y}; }

bool AcceptsOffset(CFLAbstractTracker& tracker, const FlPoint& d) { return tracker.CanOffset(d.x, d.y); }

// Whether every tracker may move by `d`; guides are left out of a drag's
// steps, whose refusal they do not decide.
bool AllAccept(const ItemArray& trackers, const FlPoint& d, bool includeGuides)
{
    // One refusal refuses the offset for the whole set; an empty set accepts any offset.
    return std::all_of(trackers.begin(), trackers.end(), [&](CFLAbstractTracker* tracker) {
        return (!includeGuides && IsGuideTracker(tracker->GetTypeCode())) || AcceptsOffset(*tracker, d);
    });
}

// The outlines of one tracker at two offsets (either may be missing), by
// kind; children and a layout frame's photo frames show with their parent.
class MoveOutline {
public:
    // Keeps the two pointers, not copies, so both offsets must outlive the object.
    MoveOutline(CFLJobController& controller, const FlPoint* now, const FlPoint* previous)
        : controller_(controller), now_(now), previous_(previous)
    {
    }

    // Calls itself for group children and photo frames, which are drawn with the same two offsets
    // as their parent. A text frame whose curve is zero or cannot be read is drawn as a plain
    // rectangle.
    void Draw(CFLAbstractTracker& tracker)
    {
        const int type = tracker.GetTypeCode();
        int curve = 0;
        if (type == kTrackerLine)
            DrawLine(static_cast<CFLTrackerLine&>(tracker));
        else if (IsGuideTracker(type))
            DrawGuide(static_cast<CFLTrackerLine&>(tracker), type == kTrackerHorizontalGuide);
        else if (type == kTrackerGroup)
            DrawChildren(static_cast<CFLTrackerGroup&>(tracker));
        else if (type == kTrackerTextFrame && tracker.GetCurve(&curve) == kCmdOk && curve != 0)
            DrawCurvedText(tracker);
        else
            DrawRect(tracker);
        // A layout frame has its own rectangle drawn by now; its photo frames come on top of that,
        // whereas a group shows just its children.
        const std::vector<CFLAbstractTracker*>* frames = nullptr;
        if (type == kTrackerLayoutFrame
            && static_cast<CFLTrackerLayoutFrame&>(tracker).GetPhotoFrames(&frames) == kCmdOk && frames) {
            for (CFLAbstractTracker* frame : *frames) {
                if (frame)
                    Draw(*frame);
            }
        }
    }

private:
    void DrawLines(const FlPoint& start, const FlPoint& end, const FlPoint& shiftNow, const FlPoint& shiftPrevious)
    {
        // A missing offset yields zero points, which stand for no line on that side of the pair.
        const auto at = [&](const FlPoint* offset, const FlPoint& shift, const FlPoint& p) {
            return offset ? FlPoint{p.x + shift.x, p.y + shift.y} : FlPoint{};
        };
        controller_.DrawLineFeedback(nullptr, at(now_, shiftNow, start), at(now_, shiftNow, end),
                                     at(previous_, shiftPrevious, start), at(previous_, shiftPrevious, end), 0, 0);
    }

    void DrawLine(CFLTrackerLine& tracker)
    {
        FlPoint start;
        FlPoint end;
        if (tracker.GetEndHandlePoints(&start, &end))
            DrawLines(start, end, Offset(now_), Offset(previous_));
    }

    // A guide runs across the page and moves only across itself.
    void DrawGuide(CFLTrackerLine& guide, bool horizontal)
    {
        FlPoint start;
        FlPoint end;
        if (!guide.GetEndPoints(&start, &end))
            return;
        // Drops the travel along the guide: a horizontal guide dragged by (300, 50) is drawn at
        // (0, 50).
        const auto across = [horizontal](FlPoint d) { return horizontal ? FlPoint{0, d.y} : FlPoint{d.x, 0}; };
        DrawLines(start, end, across(Offset(now_)), across(Offset(previous_)));
    }

    void DrawChildren(CFLTrackerGroup& group)
    {
        std::vector<CFLAbstractTracker*> children;
        if (!group.GetChildren(&children))
            return;
        for (CFLAbstractTracker* child : children) {
            if (child)
                Draw(*child);
        }
    }

    // Copies of the frame at each offset; they die with the step.
    void DrawCurvedText(CFLAbstractTracker& tracker)
    {
        DragFeedbackDrawing* drawing = DragFeedbackDrawing::Of(controller_.GetViewProxy());
        if (!drawing)
            return;
        // Moving a clone leaves the tracker on the page where it is. Without an offset, or when
        // cloning fails, that side of the pair is null.
        const auto copyAt = [&tracker](const FlPoint* offset) {
            std::unique_ptr<CFLAbstractTracker> copy = offset ? tracker.Clone(0) : nullptr;
            if (copy)
                copy->Offset(offset->x, offset->y);
            return copy;
        };
        const std::unique_ptr<CFLAbstractTracker> now = copyAt(now_);
        const std::unique_ptr<CFLAbstractTracker> previous = copyAt(previous_);
        drawing->DrawCurvedTextFeedback(nullptr, static_cast<const CFLTrackerTextFrame*>(now.get()),
                                        static_cast<const CFLTrackerTextFrame*>(previous.get()));
    }

    void DrawRect(CFLAbstractTracker& tracker)
    {
        FlRect rect;
        float angle = 0;
        if (!tracker.GetRect(&rect) || !tracker.GetAngle(&angle))
            return;
        // An empty rectangle stands for a missing offset. The angle is the same on both sides, as
        // a move does not turn the item.
        const auto at = [&rect](const FlPoint* offset) { return offset ? Shifted(rect, *offset) : FlRect{}; };
        controller_.DrawRectFeedback(nullptr, at(now_), at(previous_), tracker.GetItemKind(), angle, angle);
    }

    // The zero given for a missing offset is not drawn: DrawLines looks at the pointer itself
    // first.
    static FlPoint Offset(const FlPoint* offset) { return offset ? *offset : FlPoint{}; }

    CFLJobController& controller_;
    const FlPoint* now_;
    const FlPoint* previous_;
};

}  // namespace

// Compares the pointer with dragCurrent_, the last accepted position, not with the previous mouse
// event, so slow movement adds up until it counts. From x 1000 with y unchanged, a pointer at 1090
// is ignored and one at 1100 is taken.
int CFLModeEdit::OnDrag(unsigned keyFlags, const CFLPoint& start, const CFLPoint& current)
{
    if (std::abs(dragCurrent_.x - current.x) < kJitter && std::abs(dragCurrent_.y - current.y) < kJitter)
        return kCmdOk;
    // A copy, because the steps may rewrite it: a move puts the snapped position in, a refused
    // handle step puts dragCurrent_ back.
    CFLPoint point = current;
    switch (dragKind_) {
    case kDragMove:
        // Returning here leaves dragCurrent_ at the last move shown, which EndMove needs as its
        // fallback.
        if (const int answer = DragMove(start, &point); answer != kCmdOk)
            return answer;
        break;
    case kDragHandle:
        DispatchHandleDrag(keyFlags, start, &point, false);
        break;
    case kDragRubberBand:
        DragRubberBand(start, point);
        break;
    default:
        break;
    }
    dragCurrent_ = point;
    keyFlags_ = keyFlags;
    return kCmdOk;
}

int CFLModeEdit::OnLButtonUp(unsigned keyFlags, int x, int y)
{
    if (!dragging_)
        return kCmdNotDragging;
    // Cleared before the commit, so code that runs during the commit finds no drag under way.
    dragging_ = false;
    CFLPoint end{x, y};
    switch (dragKind_) {
    case kDragMove:
        EndMove(dragStart_, end);
        break;
    case kDragHandle:
        DispatchHandleDrag(keyFlags, dragStart_, &end, true);
        break;
    case kDragRubberBand:
        EndRubberBand(dragStart_, end);
        break;
    default:
        break;
    }
    dragKind_ = kDragNone;
    keyFlags_ = keyFlags;
    return kCmdOk;
}

bool CFLModeEdit::SetDragState(bool drag)
{
    // The feedback has to go while dragKind_ and the shown state still describe the drag; the base
    // class takes over afterwards.
    if (!drag && dragging_) {
        EraseDragFeedback();
        dragKind_ = kDragNone;
    }
    return CFLAbstractMode::SetDragState(drag);
}

// Tries all three kinds of feedback without asking dragKind_; those that show nothing have empty
// state and draw nothing.
void CFLModeEdit::EraseDragFeedback()
{
    if (!controller_)
        return;
    EraseBand();
    ItemArray selected;
    if (shownOffset_ && ReadMoveSelection(&selected))
        EraseMoveFeedback(selected);
    // Read again because the move selection lacks the members of selected layout frames, while the
    // handle feedback starts from the full selection.
    if (controller_->GetSelectedItems(&selected) == kCmdOk)
        EraseHandleFeedback(selected);
    // What could not be read went with the selection; the next paint shows
    // the page without it.
    shownOffset_.reset();
    handleShown_ = {};
}

// Other keys than Delete and the arrows are answered with kCmdOk and change nothing. The outcome
// of the edit itself is not passed on.
int CFLModeEdit::OnKeyDown(unsigned virtualKey, unsigned flags)
{
    // The selection stays as it is while the mouse moves it.
    if (dragging_)
        return kCmdOk;
    if (virtualKey == kVirtualKeyDelete) {
        DeleteSelection();
        return kCmdOk;
    }
    // A unit step, scaled below: Ctrl+Left in millimetres is (-1, 0) times 500, so the offset is
    // (-500, 0).
    FlPoint direction;
    switch (virtualKey) {
    case kVirtualKeyLeft:
        direction = {-1, 0};
        break;
    case kVirtualKeyUp:
        direction = {0, -1};
        break;
    case kVirtualKeyRight:
        direction = {1, 0};
        break;
    case kVirtualKeyDown:
        direction = {0, 1};
        break;
    default:
        return kCmdOk;
    }
    if (!controller_)
        return kCmdMissing;
    const bool large = (flags & kKeyControl) != 0;
    // A unit type other than millimetre takes the inch steps.
    const int step = GetUnitType() == kUnitMillimetre ? (large ? kLargeStepMm : kStepMm)
                                                      : (large ? kLargeStepInch : kStepInch);
    Nudge({direction.x * step, direction.y * step});
    return kCmdOk;
}

// A true answer does not promise a non-empty array. Members of a selected layout frame are left
// out, as they go along with their frame and would otherwise be moved twice.
bool CFLModeEdit::ReadMoveSelection(ItemArray* out) const
{
    if (!controller_ || controller_->GetSelectedItems(out) != kCmdOk)
        return false;
    LeaveOutLayoutFrameMembers(out);
    return true;
}

// The one tracker whose snapping sets the offset for the whole selection. Null for an empty
// selection without a primary tracker, which SnapOffset and DeleteGuideOffPage both accept.
CFLAbstractTracker* CFLModeEdit::RulingTracker(const ItemArray& selected) const
{
    if (CFLAbstractTracker* primary = CheckedPrimary(selected))
        return primary;
    return selected.empty() ? nullptr : selected.front();
}

// Answers true when a guide or the grid gave an answer, even if the offset comes out unchanged; on
// false the offset is left untouched.
bool CFLModeEdit::SnapOffset(CFLAbstractTracker* tracker, FlPoint* offset) const
{
    if (!tracker || !controller_)
        return false;
    FlPoint guide;
    FlPoint grid;
    // Both are asked with the same unsnapped offset, so neither result builds on the other.
    const bool toGuide = controller_->IsSnapToGuides() && tracker->SnapToGuides(offset->x, offset->y, &guide);
    const bool toGrid = controller_->IsSnapToGrid() && tracker->SnapToGrid(offset->x, offset->y, &grid);
    if (!toGuide && !toGrid)
        return false;
    // Per axis the nearer line wins, ties going to the grid; an axis that
    // only one of them corrects takes that correction.
    const auto pick = [](int wanted, bool byGuide, int g, bool byGrid, int r) {
        // An answer equal to the wanted value is no correction and leaves the axis to the other:
        // with 480 wanted, guide 480 and grid 500, the result is 500.
        const bool guideMoves = byGuide && g != wanted;
        const bool gridMoves = byGrid && r != wanted;
        // With 480 wanted, guide 500 beats grid 450, being 20 away against 30; against grid 460
        // both are 20 away and the grid wins.
        if (guideMoves && (!gridMoves || std::abs(g - wanted) < std::abs(r - wanted)))
            return g;
        return gridMoves ? r : wanted;
    };
    *offset = {pick(offset->x, toGuide, guide.x, toGrid, grid.x), pick(offset->y, toGuide, guide.y, toGrid, grid.y)};
    return true;
}

// Answers whether the caller should go on with its move. False means the ruling tracker was a
// guide that cannot take the offset and a delete command was issued for it instead; the rest of
// the selection then stays where it is.
bool CFLModeEdit::DeleteGuideOffPage(CFLAbstractTracker* tracker, const FlPoint& offset)
{
    if (!tracker || !IsGuideTracker(tracker->GetTypeCode()) || AcceptsOffset(*tracker, offset))
        return true;
    ExecuteAndRecord(std::make_unique<CFLCmdDeleteItem>(ItemArray{tracker}));
    return false;
}

void CFLModeEdit::DrawMoveFeedback(CFLAbstractTracker& tracker, const FlPoint* now, const FlPoint* previous)
{
    if (!controller_)
        return;
    // An outline only where the item may go; a group's members and a layout
    // frame's photo frames follow their parent's answer.
    if (now && !AcceptsOffset(tracker, *now))
        now = nullptr;
    // The same test as for the new offset, so an outline left out when it was new is left out
    // again when it is replaced or erased.
    if (previous && !AcceptsOffset(tracker, *previous))
        previous = nullptr;
    if (now || previous)
        MoveOutline(*controller_, now, previous).Draw(tracker);
}

// Forgets the offset before drawing, so a second call does nothing. The trackers must not have
// moved yet, as the old outline is worked out from where they are now.
void CFLModeEdit::EraseMoveFeedback(const ItemArray& moved)
{
    if (!shownOffset_)
        return;
    const FlPoint shown = *shownOffset_;
    shownOffset_.reset();
    for (CFLAbstractTracker* tracker : moved)
        DrawMoveFeedback(*tracker, nullptr, &shown);
}

// Answers kCmdOk just when a new outline was shown; other answers make OnDrag keep dragCurrent_.
// `current` receives the snapped position.
int CFLModeEdit::DragMove(const CFLPoint& start, CFLPoint* current)
{
    if (*current == start)
        return kCmdNotDragging;
    ItemArray selected;
    if (!ReadMoveSelection(&selected))
        return kCmdNothingSelected;
    FlPoint d = *current - start;
    if (SnapOffset(RulingTracker(selected), &d)) {
        // Snapped back onto the start, the selection has nowhere new to be shown.
        if (d == FlPoint{})
            return kCmdNotDragging;
        *current = start + d;
        // Saves redrawing the same outline: from start x 1000 a pointer at 1620 wants 620; snapped
        // to 500 it lands on 1500, and if that is dragCurrent_ the step ends here.
        if (*current == dragCurrent_)
            return kCmdNotDragging;
    }
    // One refusing item stops the step for the whole selection. A refusing guide does not; it just
    // gets no outline.
    if (!AllAccept(selected, d, false))
        return kCmdNotDragging;
    const std::optional<FlPoint> previous = shownOffset_;
    for (CFLAbstractTracker* tracker : selected)
        DrawMoveFeedback(*tracker, &d, previous ? &*previous : nullptr);
    // Set after the loop, so that every tracker replaced the same previous outline.
    shownOffset_ = d;
    return kCmdOk;
}

void CFLModeEdit::EndMove(const CFLPoint& start, const CFLPoint& end)
{
    ItemArray selected;
    const bool readable = ReadMoveSelection(&selected);
    // Runs even when the selection could not be read, which at least forgets the shown offset, and
    // comes before the command because that moves the trackers the outline is computed from.
    EraseMoveFeedback(selected);
    if (end == start || !readable)
        return;
    FlPoint d = end - start;
    CFLAbstractTracker* ruling = RulingTracker(selected);
    // The release is snapped afresh from the pointer, in the same way as a step.
    SnapOffset(ruling, &d);
    if (!DeleteGuideOffPage(ruling, d))
        return;
    // What is committed is what was last shown.
    if (!AllAccept(selected, d, true))
        d = dragCurrent_ - start;
    // The offset can be zero after snapping or falling back; then no command is recorded.
    if (d != FlPoint{})
        ExecuteAndRecord(std::make_unique<CFLCmdMove>(&selected, d.x, d.y));
}

// Moves by exactly the step, without snapping or outlines. Unlike a drag it has no smaller offset
// to fall back to, so one refusal, a guide's included, drops the move.
void CFLModeEdit::Nudge(const FlPoint& offset)
{
    ItemArray selected;
    if (offset == FlPoint{} || !ReadMoveSelection(&selected) || selected.empty())
        return;
    // The guide is dealt with first; the acceptance test would otherwise refuse the offset and the
    // arrow keys could not push a guide out.
    if (!DeleteGuideOffPage(RulingTracker(selected), offset) || !AllAccept(selected, offset, true))
        return;
    ExecuteAndRecord(std::make_unique<CFLCmdMove>(&selected, offset.x, offset.y));
}

// Draws the band and nothing else; items are picked at the release.
void CFLModeEdit::DragRubberBand(const CFLPoint& start, const CFLPoint& current)
{
    if (!controller_)
        return;
    const FlRect band = Spanned(start, current);
    controller_->DrawRectFeedback(nullptr, band, shownBand_.value_or(FlRect{}), kItemRectangle, 0, 0);
    shownBand_ = band;
}

// Uses controller_ unchecked, so callers test it first.
void CFLModeEdit::EraseBand()
{
    if (!shownBand_)
        return;
    controller_->DrawRectFeedback(nullptr, FlRect{}, *shownBand_, kItemRectangle, 0, 0);
    shownBand_.reset();
}

void CFLModeEdit::EndRubberBand(const CFLPoint& start, const CFLPoint& end)
{
    if (!controller_)
        return;
    EraseBand();
    ItemArray* array = InputArray();
    if (!array)
        return;
    FlRect band = Spanned(start, end);
    // A band from 1000 to 5000 becomes 900 to 5100, and an item reaching exactly to 900 is still
    // taken.
    band = {band.left - kBandMargin, band.top - kBandMargin, band.right + kBandMargin, band.bottom + kBandMargin};
    ItemArray taken;
    Areas areas;
    // Walks from the front-most tracker back, so the first one taken, which becomes primary, is
    // the front-most in the band.
    for (auto it = array->rbegin(); it != array->rend(); ++it) {
        CFLAbstractTracker* tracker = *it;
        FlRect box;
        if (!tracker || !tracker->GetBoundingRect(&box, false))
            continue;
        // The whole bounding box must lie inside; an item the band merely touches is not taken.
        if (box.left < band.left || box.top < band.top || box.right > band.right || box.bottom > band.bottom)
            continue;
        tracker->Select(true);
        if (taken.empty())
            MakePrimary(tracker);
        taken.push_back(tracker);
        // A photo frame's number label sits over its corner and is painted
        // with the page, so it is repainted rather than drawn over.
        Areas rects;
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
    // An empty band selects nothing and so announces nothing.
    if (!taken.empty())
        controller_->Notify(kPageStateSelection);
}

// The primary tracker's active handle decides which drag this is. With `release` the matching End
// method commits; otherwise the Drag method shows a step and may rewrite `point`. Their answers
// are dropped.
void CFLModeEdit::DispatchHandleDrag(unsigned keyFlags, const CFLPoint& start, CFLPoint* point, bool release)
{
    CFLAbstractTracker* primary = GetPrimaryTracker();
    int handle = 0;
    if (!primary || !primary->GetActiveHandle(&handle))
        return;
    switch (handle) {
    case 0:
        break;
    case kHandleRotate:
        release ? EndRotateDrag(keyFlags, start, *point) : DragRotate(keyFlags, start, point);
        break;
    case kHandleTextCurve:
        release ? EndTextCurveDrag(keyFlags, start, *point) : DragTextCurve(keyFlags, start, point);
        break;
    case kHandleLineStart:
    case kHandleLineEnd:
        release ? EndLineHandleDrag(keyFlags, start, *point, handle)
                : DragLineHandle(keyFlags, start, point, handle);
        break;
    // Whatever kind is left is treated as a resize; ComputeResize refuses those that are not a
    // side or corner.
    default:
        release ? EndResizeDrag(keyFlags, start, *point, handle) : DragResize(keyFlags, start, point, handle);
        break;
    }
}
