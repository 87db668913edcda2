/*
 * Ties the targets to a layout frame, or unties them, through the frame's LayoutFrameMembers.
 * Execute finds the frame, tries the targets one by one and records in changed_ those that
 * answered kCmdOk. Undo and Redo hand just that list to Apply, so they depend on an Execute that
 * has run before them.
 */
#include "model/commands/CFLCmdAssociateLtFrm.h"

#include "model/CFLJobController.h"
#include "model/CmdResult.h"
#include "model/items/ItemKind.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/LayoutFrameMembers.h"

CFLCmdAssociateLtFrm::CFLCmdAssociateLtFrm(const std::vector<CFLAbstractTracker*>* trackers,
                                           CFLAbstractTracker* layoutFrame, bool associate)
    : CFLAbstractCommand(trackers), layoutFrame_(layoutFrame), associate_(associate)
{
    // A caption is known by a link owner other than itself; a tracker with no link owner, or that
    // is its own, stays.
    std::erase_if(targets_, [](const CFLAbstractTracker* tracker) {
        const int kind = tracker->GetItemKind();
        const CFLAbstractTracker* owner = tracker->GetLinkOwner();
        return kind == kItemLayoutFrame || kind == kItemGroup || (owner && owner != tracker);
    });
}

int CFLCmdAssociateLtFrm::Execute()
{
    if (!layoutFrame_) {
        const CFLJobController* controller = Controller();
        CFLAbstractTracker* pageFrame = nullptr;
        if (!controller || controller->GetLayoutFrame(&pageFrame) != kCmdOk || !pageFrame)
            return kCmdMissing;
        // The frame found is kept, so undo and redo work on the same one even when another page is
        // current by then.
        layoutFrame_ = pageFrame;
    }
    LayoutFrameMembers* frame = LayoutFrameMembers::Of(layoutFrame_);
    if (!frame)
        return kCmdMissing;
    // Only the trackers whose tie changes are kept: undo must not untie
    // what was tied before, nor tie what never was.
    changed_.clear();
    for (CFLAbstractTracker* tracker : targets_) {
        const int result = associate_ ? frame->AddPhotoFrame(tracker) : frame->RemovePhotoFrame(tracker, true);
        if (result == kCmdOk)
            changed_.push_back(tracker);
    }
    // One refused target does not stop the others; the command fails only when no tie changed at
    // all.
    if (changed_.empty())
        return associate_ ? kCmdAssociationRefused : kCmdNotAssociated;
    AddInvalidRects(CollectTargetRects());
    return kCmdOk;
}

bool CFLCmdAssociateLtFrm::Apply(bool tie)
{
    LayoutFrameMembers* frame = LayoutFrameMembers::Of(layoutFrame_);
    if (!frame)
        return false;
    const int result = tie ? frame->AddPhotoFrames(changed_) : frame->RemovePhotoFrames(changed_, true);
    return result == kCmdOk;
}

int CFLCmdAssociateLtFrm::Undo()
{
    if (!layoutFrame_)
        return kCmdMissing;
    // Undo runs the opposite direction: after tying, Apply(false) removes the trackers in
    // changed_.
    return Apply(!associate_) ? kCmdOk : kCmdCannotUndo;
}

int CFLCmdAssociateLtFrm::Redo()
{
    if (!layoutFrame_)
        return kCmdMissing;
    return Apply(associate_) ? kCmdOk : kCmdCannotRedo;
}
