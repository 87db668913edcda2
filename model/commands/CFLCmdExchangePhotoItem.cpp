#include "model/commands/CFLCmdExchangePhotoItem.h"

#include "model/CmdResult.h"
#include "model/commands/PhotoCaptions.h"
#include "model/items/CFLAbstractItem.h"
#include "model/items/ItemKind.h"
#include "model/trackers/CFLAbstractTracker.h"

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
    if (frameA_->SetItem(a) != 1 || frameB_->SetItem(b) != 1)
        return kCmdNotApplicable;
    frameA_->UpdateHandles();
    frameB_->UpdateHandles();
    RefreshCaption(ViewProxy(), frameA_);
    RefreshCaption(ViewProxy(), frameB_);
    return kCmdOk;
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
