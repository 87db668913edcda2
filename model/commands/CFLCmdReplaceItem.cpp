#include "model/commands/CFLCmdReplaceItem.h"

#include "model/CmdResult.h"
#include "model/commands/CommandBoundary.h"
#include "model/items/CFLItemImage.h"
#include "model/items/CFLItemShadow.h"
#include "model/items/ItemKind.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/RebuildFlags.h"
#include "model/trackers/TrackerType.h"

namespace {

void ChangeUse(CFLAbstractItem* item, bool add)
{
    if (!item)
        return;
    if (add)
        item->AddImageUse();
    else
        item->ReleaseImageUse();
}

// A copy of the frame's shadow when it is on, and so is rebuilt for the
// picture the frame now holds: what a failed swap hands back.
std::unique_ptr<CFLItemShadow> ShadowToRebuild(const CFLAbstractTracker* frame)
{
    ShadowAttr shadow;
    const CFLItemShadow* current = frame->GetShadowItem();
    if (!current || frame->GetShadow(&shadow, nullptr) != 1 || shadow.dropShadow != 1)
        return nullptr;
    return std::unique_ptr<CFLItemShadow>(static_cast<CFLItemShadow*>(current->Clone().release()));
}

}  // namespace

CFLCmdReplaceItem::CFLCmdReplaceItem(std::unique_ptr<CFLItemImage> newItem, CFLAbstractTracker* frame)
    : newItem_(newItem.get()), detachedItem_(std::move(newItem)), frame_(frame)
{
    changesSelection_ = true;
}

CFLCmdReplaceItem::~CFLCmdReplaceItem() = default;

int CFLCmdReplaceItem::CheckItems() { return kCmdOk; }

int CFLCmdReplaceItem::Execute()
{
    if (!frame_)
        return kCmdMissing;
    CFLAbstractItem* old = nullptr;
    if (!frame_->GetItem(&old))
        return kCmdNotApplicable;
    // A photo frame may be empty; any other frame swaps one picture for another of its kind.
    if (frame_->GetTypeCode() != kTrackerPhotoFrame) {
        if (!old)
            return kCmdNotApplicable;
        if (!newItem_ || old->GetKind() != newItem_->GetKind())
            return kCmdWrongItemKind;
    }
    oldItem_ = old;
    const int checked = CheckItems();
    if (checked != kCmdOk)
        return checked;
    std::vector<RedrawArea> areas;
    if (frame_->GetInvalidRects(&areas))
        AddInvalidRects(areas);
    const int result = AttachNewItem();
    if (result != kCmdOk)
        return result;
    areas.clear();
    if (frame_->GetInvalidRects(&areas))
        AddInvalidRects(areas);
    if (CFLAbstractTracker* caption = frame_->GetLinkedTracker()) {
        areas.clear();
        if (caption->GetInvalidRects(&areas))
            AddInvalidRects(areas);
    }
    return kCmdOk;
}

int CFLCmdReplaceItem::AttachNewItem()
{
    if (!frame_)
        return kCmdMissing;
    if (Hold(newItem_) != 1)
        return kCmdNotApplicable;
    return RevertOnThrow(
        [&] {
            const bool rebuilt = !newItem_ || newItem_->GetKind() != kItemPhoto
                                 || frame_->RebuildImage(kLoadForScreen, nullptr, kRebuildAll) == 1;
            if (!rebuilt) {
                // A photo whose file is gone leaves the old picture in the frame.
                PutBack(oldItem_, newItem_);
                return kCmdNotApplicable;
            }
            Show(newItem_, oldItem_);
            return kCmdOk;
        },
        [&] { PutBack(oldItem_, newItem_); });
}

int CFLCmdReplaceItem::Undo()
{
    if (!frame_)
        return kCmdMissing;
    if (Hold(oldItem_) != 1)
        return kCmdCannotUndo;
    RevertOnThrow([&] { Show(oldItem_, newItem_); }, [&] { PutBack(newItem_, oldItem_); });
    return kCmdOk;
}

int CFLCmdReplaceItem::Redo()
{
    if (!frame_)
        return kCmdMissing;
    return CFLCmdReplaceItem::AttachNewItem() == kCmdOk ? kCmdOk : kCmdCannotRedo;
}

void CFLCmdReplaceItem::Show(CFLAbstractItem* shown, CFLAbstractItem* hidden)
{
    std::unique_ptr<CFLItemShadow> shadowBefore;
    bool shownUsed = false;
    RevertOnThrow(
        [&] {
            frame_->UpdateHandles();
            shadowBefore = ShadowToRebuild(frame_);
            if (shadowBefore)
                frame_->RebuildShadow();
            ChangeUse(shown, true);
            shownUsed = true;
            // The hidden item still names the frame, whose context leads its
            // use to the view that counts it; only then is the link cut.
            ChangeUse(hidden, false);
            if (hidden)
                hidden->SetTracker(nullptr);
        },
        [&] {
            // The shadow first: handing it back cannot fail, giving the use back can.
            if (shadowBefore)
                frame_->ReplaceShadow(shadowBefore.release());
            if (shownUsed)
                ChangeUse(shown, false);
        });
}

int CFLCmdReplaceItem::Hold(CFLAbstractItem* item)
{
    CFLAbstractItem* shown = nullptr;
    if (frame_->GetItem(&shown) && shown == item)
        return 1;
    // The frame holds one of the two items and the command the other, so
    // one swap shows `item`.
    return frame_->SwapItem(detachedItem_);
}

void CFLCmdReplaceItem::PutBack(CFLAbstractItem* held, CFLAbstractItem* taken)
{
    Hold(held);
    if (taken)
        taken->SetTracker(nullptr);
    frame_->UpdateHandles();
}
