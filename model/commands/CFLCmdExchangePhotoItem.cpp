/*
 * Trades the items of two frames by moving ownership, never by copying. Execute records which item
 * each frame held; Execute, Undo and Redo then all go through Assign, which names the item each
 * frame must end up with. Assign lets HoldEach do the trade and then brings handles and captions
 * in line. The recorded pointers own nothing, so they serve only while the items stay alive
 * elsewhere.
 */
#include "model/commands/CFLCmdExchangePhotoItem.h"

#include "model/CmdResult.h"
#include "model/commands/PhotoCaptions.h"
#include "model/items/CFLAbstractItem.h"
#include "model/items/ItemKind.h"
#include "model/trackers/CFLAbstractTracker.h"

#include <memory>

namespace {

bool IsPhotoOrNone(const CFLAbstractItem* item) { return !item || item->GetKind() == kItemPhoto; }

}  // namespace

CFLCmdExchangePhotoItem::CFLCmdExchangePhotoItem(CFLAbstractTracker* frameA, CFLAbstractTracker* frameB)
    : frameA_(frameA), frameB_(frameB)
{
}

int CFLCmdExchangePhotoItem::Assign(CFLAbstractItem* a, CFLAbstractItem* b)
{
    if (!frameA_ || !frameB_)
        return kCmdMissing;
    if (!IsPhotoOrNone(a) || !IsPhotoOrNone(b))
        return kCmdWrongItemKind;
    if (!HoldEach(a, b))
        return kCmdNotApplicable;
    frameA_->UpdateHandles();
    frameB_->UpdateHandles();
    RefreshCaption(ViewProxy(), frameA_);
    RefreshCaption(ViewProxy(), frameB_);
    return kCmdOk;
}

bool CFLCmdExchangePhotoItem::HoldEach(CFLAbstractItem* a, CFLAbstractItem* b)
{
    CFLAbstractItem* shownA = nullptr;
    CFLAbstractItem* shownB = nullptr;
    if (!frameA_->GetItem(&shownA) || !frameB_->GetItem(&shownB))
        return false;
    // Makes the call repeatable: Assign can ask for a state that is already there without trading
    // the items away again.
    if (shownA == a && shownB == b)
        return true;
    // The frames hold the two items the other way round: B's goes to A, and
    // A's comes back to B.
    std::unique_ptr<CFLAbstractItem> moving;
    // `moving` starts empty, so B is empty for a moment. With X in A and Y in B, `moving` holds Y
    // after this swap, X after the next one and nothing after the last.
    if (frameB_->SwapItem(moving) != 1)
        return false;
    if (frameA_->SwapItem(moving) != 1) {
        frameB_->SwapItem(moving);
        return false;
    }
    return frameB_->SwapItem(moving) == 1;
}

int CFLCmdExchangePhotoItem::Execute()
{
    if (!frameA_ || !frameB_)
        return kCmdMissing;
    if (!frameA_->GetItem(&itemA_) || !frameB_->GetItem(&itemB_))
        return kCmdNotApplicable;
    // Checked before either frame changes, so that a refusal leaves both as they were.
    if (!IsPhotoOrNone(itemA_) || !IsPhotoOrNone(itemB_))
        return kCmdWrongItemKind;
    const int result = Assign(itemB_, itemA_);
    if (result != kCmdOk) {
        // If the trade never happened, HoldEach finds the items in place and only handles and
        // captions are refreshed.
        Assign(itemA_, itemB_);
        return result;
    }
    for (CFLAbstractTracker* frame : {frameA_, frameB_}) {
        std::vector<RedrawArea> areas;
        if (frame->GetInvalidRects(&areas))
            AddInvalidRects(areas);
    }
    return kCmdOk;
}

int CFLCmdExchangePhotoItem::Undo() { return Assign(itemA_, itemB_) == kCmdOk ? kCmdOk : kCmdCannotUndo; }

int CFLCmdExchangePhotoItem::Redo() { return Assign(itemB_, itemA_) == kCmdOk ? kCmdOk : kCmdCannotRedo; }
