/*
 * Turns a mouse drag or an arrow-key nudge of the selection into at most one recorded command,
 * with inverted outlines as feedback during a drag. A step takes the pointer's offset through
 * snapping and a test of what the items accept, then swaps the old outline for the new one. A
 * release first erases, then works out its offset again from its own end point. Inverting twice at
 * one offset erases, so shownOffset_ has to match what is on screen.
 */
#include "view/modes/EditMoveDrag.h"

#include "model/CFLJobController.h"
#include "model/commands/CFLCmdDeleteItem.h"
#include "model/commands/CFLCmdMove.h"
#include "model/commands/GeometryCommandHelpers.h"
#include "model/modes/CFLAbstractMode.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/TrackerType.h"
#include "view/modes/EditPrimary.h"
#include "view/modes/MoveOutline.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

FlPoint operator-(const CFLPoint& a, const CFLPoint& b) { return {a.x - b.x, a.y - b.y}; }
CFLPoint operator+(const CFLPoint& a, const FlPoint& b) { return {a.x + b.x, a.y + b.y}; }

bool AcceptsOffset(CFLAbstractTracker& tracker, const FlPoint& d) { return tracker.CanOffset(d.x, d.y); }

// Whether every tracker may move by `d`; guides are left out of a drag's
// steps, whose refusal they do not decide.
bool AllAccept(const ItemArray& trackers, const FlPoint& d, bool includeGuides)
{
    // Guides pass unasked when includeGuides is false, and an empty list counts as accepted.
    return std::all_of(trackers.begin(), trackers.end(), [&](CFLAbstractTracker* tracker) {
        return (!includeGuides && IsGuideTracker(tracker->GetTypeCode())) || AcceptsOffset(*tracker, d);
    });
}

}  // namespace

bool EditMoveDrag::ReadSelection(ItemArray* out) const
{
    if (!controller_ || controller_->GetSelectedItems(out) != kCmdOk)
        return false;
    LeaveOutLayoutFrameMembers(out);
    return true;
}

CFLAbstractTracker* EditMoveDrag::RulingTracker(const ItemArray& selected) const
{
    if (CFLAbstractTracker* primary = primary_.Checked(selected))
        return primary;
    // Null for an empty selection; SnapOffset and DeleteGuideOffPage both take that as nothing to
    // do.
    return selected.empty() ? nullptr : selected.front();
}

bool EditMoveDrag::SnapOffset(CFLAbstractTracker* tracker, FlPoint* offset) const
{
    if (!tracker || !controller_)
        return false;
    FlPoint guide;
    FlPoint grid;
    // Both snaps start from the offset as given, so neither builds on the other's correction.
    const bool toGuide = controller_->IsSnapToGuides() && tracker->SnapToGuides(offset->x, offset->y, &guide);
    const bool toGrid = controller_->IsSnapToGrid() && tracker->SnapToGrid(offset->x, offset->y, &grid);
    if (!toGuide && !toGrid)
        return false;
    // Per axis the nearer line wins, ties going to the grid; an axis that
    // only one of them corrects takes that correction.
    const auto pick = [](int wanted, bool byGuide, int g, bool byGrid, int r) {
        // With 10 wanted, guide 13 and grid 8 give 8, the nearer; guide 12 and grid 8 tie and also
        // give 8. A grid answer of 10 corrects nothing, so guide 13 would then win.
        const bool guideMoves = byGuide && g != wanted;
        const bool gridMoves = byGrid && r != wanted;
        if (guideMoves && (!gridMoves || std::abs(g - wanted) < std::abs(r - wanted)))
            return g;
        return gridMoves ? r : wanted;
    };
    *offset = {pick(offset->x, toGuide, guide.x, toGrid, grid.x), pick(offset->y, toGuide, guide.y, toGrid, grid.y)};
    return true;
}

bool EditMoveDrag::DeleteGuideOffPage(CFLAbstractTracker* tracker, const FlPoint& offset)
{
    if (!tracker || !IsGuideTracker(tracker->GetTypeCode()) || AcceptsOffset(*tracker, offset))
        return true;
    mode_.ExecuteAndRecord(std::make_unique<CFLCmdDeleteItem>(ItemArray{tracker}));
    return false;
}

void EditMoveDrag::DrawFeedback(CFLAbstractTracker& tracker, const FlPoint* now, const FlPoint* previous)
{
    if (!controller_)
        return;
    // An outline only where the item may go; a group's members and a layout
    // frame's photo frames follow their parent's answer.
    if (now && !AcceptsOffset(tracker, *now))
        now = nullptr;
    // The test that decided the drawing also decides the erasing: inverting an outline that was
    // held back would put it on the page.
    if (previous && !AcceptsOffset(tracker, *previous))
        previous = nullptr;
    if (now || previous)
        MoveOutline(*controller_, now, previous).Draw(tracker);
}

void EditMoveDrag::EraseFeedback(const ItemArray& moved)
{
    if (!shownOffset_)
        return;
    const FlPoint shown = *shownOffset_;
    shownOffset_.reset();
    for (CFLAbstractTracker* tracker : moved)
        DrawFeedback(*tracker, nullptr, &shown);
}

void EditMoveDrag::EraseShown()
{
    ItemArray selected;
    if (shownOffset_ && ReadSelection(&selected))
        EraseFeedback(selected);
    // What could not be read went with the selection; the next paint shows
    // the page without it.
    shownOffset_.reset();
}

int EditMoveDrag::Step(const CFLPoint& start, CFLPoint* current)
{
    if (*current == start)
        return kCmdNotDragging;
    ItemArray selected;
    if (!ReadSelection(&selected))
        return kCmdNothingSelected;
    FlPoint d = *current - start;
    if (SnapOffset(RulingTracker(selected), &d)) {
        if (d == FlPoint{})
            return kCmdNotDragging;
        *current = start + d;
        // Snapping can hold the point still while the pointer moves; the outline is then already
        // in place.
        if (*current == accepted_)
            return kCmdNotDragging;
    }
    // Tested for the whole selection before anything is drawn, so a refused step leaves the
    // outlines as they were.
    if (!AllAccept(selected, d, false))
        return kCmdNotDragging;
    const std::optional<FlPoint> previous = shownOffset_;
    for (CFLAbstractTracker* tracker : selected)
        DrawFeedback(*tracker, &d, previous ? &*previous : nullptr);
    shownOffset_ = d;
    return kCmdOk;
}

void EditMoveDrag::End(const CFLPoint& start, const CFLPoint& end)
{
    ItemArray selected;
    const bool readable = ReadSelection(&selected);
    // Comes before the early return, so that a release back at the start also clears the outlines.
    EraseFeedback(selected);
    if (end == start || !readable)
        return;
    FlPoint d = end - start;
    CFLAbstractTracker* ruling = RulingTracker(selected);
    SnapOffset(ruling, &d);
    if (!DeleteGuideOffPage(ruling, d))
        return;
    // What is committed is what was last shown.
    if (!AllAccept(selected, d, true))
        d = accepted_ - start;
    // Dragged from x 100 to 180 and refused, with 150 last accepted, the move is 50. A zero offset
    // records nothing.
    if (d != FlPoint{})
        mode_.ExecuteAndRecord(std::make_unique<CFLCmdMove>(&selected, d.x, d.y));
}

void EditMoveDrag::Nudge(const FlPoint& offset)
{
    ItemArray selected;
    if (offset == FlPoint{} || !ReadSelection(&selected) || selected.empty())
        return;
    // The guide is tried first because AllAccept, here counting guides, would refuse it and it
    // would never be deleted. Unlike a release, a refused nudge has no accepted point to fall back
    // to, so nothing moves.
    if (!DeleteGuideOffPage(RulingTracker(selected), offset) || !AllAccept(selected, offset, true))
        return;
    mode_.ExecuteAndRecord(std::make_unique<CFLCmdMove>(&selected, offset.x, offset.y));
}
