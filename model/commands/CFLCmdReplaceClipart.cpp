/*
 * Adds the frame's rectangle and looks to the item swap done by the base class. CheckItems records
 * the old rectangle and derives the new one, and AttachNewItem records the looks before
 * ShowNewRect wipes them. ShowNewRect and RestoreFrame are each other's reverse, and each of
 * AttachNewItem, Undo and Redo pairs one with the base step and keeps the other for an exception.
 */
#include "model/commands/CFLCmdReplaceClipart.h"

#include "model/CmdResult.h"
#include "model/commands/CommandBoundary.h"
#include "model/geometry/ModelGeometry.h"
#include "model/items/CFLItemClipart.h"
#include "model/items/ItemKind.h"
#include "model/trackers/CFLAbstractTracker.h"

#include <cmath>
#include <cstdlib>

namespace {

// The size of the frame's area in the picture's proportions.
FlSize SizeKeepingArea(const FlRect& frame, const FlSize& picture)
{
    // Doubles keep the product from overflowing, and abs allows for a rectangle with negative
    // width or height. A 300 by 300 frame and a 400 by 100 picture give sqrt(90000 * 4) = 600 by
    // sqrt(90000 / 4) = 150, again an area of 90000.
    const double area = std::abs(double(frame.Width())) * std::abs(double(frame.Height()));
    if (picture.cx == picture.cy) {
        const auto side = static_cast<std::int32_t>(std::sqrt(area));
        return {side, side};
    }
    return {static_cast<std::int32_t>(std::sqrt(area * picture.cx / picture.cy)),
            static_cast<std::int32_t>(std::sqrt(area * picture.cy / picture.cx))};
}

}  // namespace

CFLCmdReplaceClipart::CFLCmdReplaceClipart(std::unique_ptr<CFLItemClipart> newItem, CFLAbstractTracker* frame)
    : CFLCmdReplaceItem(std::move(newItem), frame)
{
}

int CFLCmdReplaceClipart::CheckItems()
{
    if (!NewItem() || !OldItem())
        return kCmdMissing;
    if (NewItem()->GetKind() != kItemClipart || OldItem()->GetKind() != kItemClipart)
        return kCmdWrongItemKind;
    FlSize picture;
    if (!Frame()->GetRect(&oldRect_) || !NewItem()->GetImageSize(&picture) || picture.cx == 0 || picture.cy == 0)
        return kCmdNotApplicable;
    newRect_ = MakeRectAroundCenter(GetRectCenter(oldRect_), SizeKeepingArea(oldRect_, picture));
    return kCmdOk;
}

// Only reads the looks; ShowNewRect does the clearing. The flags let RestoreFrame give back just
// what the frame had.
void CFLCmdReplaceClipart::ClearFrameLooks()
{
    CFLAbstractTracker* frame = Frame();
    hadTransparency_ = frame->GetTransparency(&oldTransparency_) == 1;
    hadCutOut_ = frame->GetCutOut(&oldCutOut_) == 1;
    hadShadow_ = frame->GetShadow(&oldShadow_, nullptr) == 1;
}

bool CFLCmdReplaceClipart::ShowNewRect()
{
    CFLAbstractTracker* frame = Frame();
    frame->SetTransparency(0);
    frame->SetCutOut({}, 0);
    frame->DeleteShadow();
    return frame->SetRect(newRect_.left, newRect_.top, newRect_.right, newRect_.bottom) == 1;
}

bool CFLCmdReplaceClipart::RestoreFrame()
{
    CFLAbstractTracker* frame = Frame();
    const bool placed = frame->SetRect(oldRect_.left, oldRect_.top, oldRect_.right, oldRect_.bottom) == 1;
    // The looks go back even so: a frame left without them would lose what nothing could give back.
    if (hadTransparency_)
        frame->SetTransparency(oldTransparency_);
    if (hadCutOut_)
        frame->SetCutOut(oldCutOut_.path, oldCutOut_.idxDecoFrm);
    if (hadShadow_)
        frame->SetShadow(oldShadow_, true);
    return placed;
}

int CFLCmdReplaceClipart::AttachNewItem()
{
    ClearFrameLooks();
    return RevertOnThrow(
        [&]() -> int {
            if (!ShowNewRect()) {
                RestoreFrame();
                return kCmdNotApplicable;
            }
            // The base puts the old item back when it fails, so only the rectangle and looks are
            // left to restore here.
            const int result = CFLCmdReplaceItem::AttachNewItem();
            if (result != kCmdOk)
                RestoreFrame();
            return result;
        },
        [&] { RestoreFrame(); });
}

int CFLCmdReplaceClipart::Undo()
{
    // The rectangle goes first because the base then updates the handles and rebuilds the shadow
    // for the frame as it stands.
    return RevertOnThrow(
        [&] { return RestoreFrame() ? CFLCmdReplaceItem::Undo() : int(kCmdCannotUndo); }, [&] { ShowNewRect(); });
}

int CFLCmdReplaceClipart::Redo()
{
    // The base Redo calls its own AttachNewItem, not the override above, so the looks recorded by
    // the first run are not overwritten with the cleared ones.
    return RevertOnThrow(
        [&] { return ShowNewRect() ? CFLCmdReplaceItem::Redo() : int(kCmdCannotRedo); }, [&] { RestoreFrame(); });
}
