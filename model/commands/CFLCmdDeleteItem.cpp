/*
 * Takes trackers out of the current item array along with what depends on them, and unties their
 * links to what remains. The constructor gathers the targets, BuildNewItemArray removes them from
 * a copy of the array and notes those that belong to a layout frame, and TakeEffect and
 * RevertEffect untie and retie the links. The removed trackers keep their own end of each link,
 * which is how RelinkAll finds the owner or frame again.
 */
#include "model/commands/CFLCmdDeleteItem.h"

#include "model/CmdResult.h"
#include "model/commands/CommandBoundary.h"
#include "model/items/ItemKind.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/LayoutFrameMembers.h"
#include "model/trackers/TrackerImageUse.h"
#include "model/trackers/TrackerSearch.h"

#include <algorithm>

namespace {

bool Contains(const std::vector<CFLAbstractTracker*>& trackers, const CFLAbstractTracker* tracker)
{
    return std::find(trackers.begin(), trackers.end(), tracker) != trackers.end();
}

void AddOnce(std::vector<CFLAbstractTracker*>* list, CFLAbstractTracker* tracker)
{
    if (tracker && !Contains(*list, tracker))
        list->push_back(tracker);
}

// The caption another tracker owns the link of; null for any other tracker.
CFLAbstractTracker* OwnerOfCaption(const CFLAbstractTracker* tracker)
{
    CFLAbstractTracker* owner = tracker->GetLinkOwner();
    // A tracker named as its own owner counts as having none here.
    return owner != tracker ? owner : nullptr;
}

}  // namespace

CFLCmdDeleteItem::CFLCmdDeleteItem(const std::vector<CFLAbstractTracker*>& trackers)
    : CFLCmdChangeCurrentItemArray(trackers)
{
    // Collected apart, because adding to targets_ would invalidate the loop over it. The entries
    // in extra are not visited themselves, which is why the captions of frame members are looked
    // up below as well.
    std::vector<CFLAbstractTracker*> extra;
    for (CFLAbstractTracker* tracker : targets_) {
        if (CFLAbstractTracker* caption = tracker->OwnedLinkedTracker()) {
            if (!Contains(targets_, caption))
                AddOnce(&extra, caption);
        } else if (OwnerOfCaption(tracker)) {
            // Deleting only a photo pulls its caption into extra and leaves their link whole;
            // deleting only the caption lists it here, so that TakeEffect cuts the link.
            unlinkedCaptions_.push_back(tracker);
        }
        LayoutFrameMembers* frame = LayoutFrameMembers::Of(tracker);
        const std::vector<CFLAbstractTracker*>* members = nullptr;
        if (tracker->GetItemKind() != kItemLayoutFrame || !frame || frame->GetPhotoFrames(&members) != kCmdOk)
            continue;
        for (CFLAbstractTracker* member : *members) {
            if (Contains(targets_, member))
                continue;
            AddOnce(&extra, member);
            if (CFLAbstractTracker* caption = member->OwnedLinkedTracker(); caption && !Contains(targets_, caption))
                AddOnce(&extra, caption);
        }
    }
    targets_.insert(targets_.end(), extra.begin(), extra.end());
}

CFLCmdDeleteItem::~CFLCmdDeleteItem()
{
    if (!IsDone())
        return;
    // Leaving the history while done: nothing will add these back, so they
    // stop naming what they were taken from.
    for (CFLAbstractTracker* member : leftFrames_) {
        if (!member->IsAssociated())
            member->ClearLayoutFrame();
    }
    // The photo frame may be freed before the caption; only the caption's
    // end of the link is left to clear.
    for (CFLAbstractTracker* caption : unlinkedCaptions_)
        caption->SetLinkedTracker(nullptr);
}

void CFLCmdDeleteItem::AddUnlinkedCaption(CFLAbstractTracker* caption)
{
    // Room is made first, so that the last push_back cannot throw and a failure before it leaves
    // both lists as they were.
    unlinkedCaptions_.reserve(unlinkedCaptions_.size() + 1);
    if (!Contains(targets_, caption))
        targets_.push_back(caption);
    unlinkedCaptions_.push_back(caption);
}

int CFLCmdDeleteItem::BuildNewItemArray(std::unique_ptr<ItemArray>* out)
{
    const ItemArray* current = CurrentArray();
    if (targets_.empty() || !current)
        return kCmdNotApplicable;
    auto array = std::make_unique<ItemArray>(*current);
    // Kept local until the whole array is built, so that leftFrames_ is unchanged if something
    // throws on the way.
    std::vector<CFLAbstractTracker*> leftFrames;
    leftFrames.reserve(targets_.size());
    for (CFLAbstractTracker* tracker : targets_) {
        if (FindTracker(tracker, array.get(), kFindTrackerRemove, false) && tracker->IsAssociated())
            leftFrames.push_back(tracker);
    }
    leftFrames_ = std::move(leftFrames);
    *out = std::move(array);
    return kCmdOk;
}

void CFLCmdDeleteItem::TakeEffect(bool)
{
    for (CFLAbstractTracker* caption : unlinkedCaptions_) {
        if (CFLAbstractTracker* owner = caption->GetLinkOwner())
            owner->SetLinkedTracker(nullptr);
    }
    for (CFLAbstractTracker* member : leftFrames_) {
        if (LayoutFrameMembers* frame = LayoutFrameMembers::Of(member->GetLayoutFrame()))
            frame->RemovePhotoFrame(member, false);
    }
    // Released all or none; the links go back when they cannot be.
    RevertOnThrow([&] { ReleaseImageUses(targets_); }, [&] { RelinkAll(); });
}

void CFLCmdDeleteItem::RevertEffect()
{
    // The image uses come back before the links: should that throw, no link has been touched yet.
    ChangeImageUses(targets_, true);
    RelinkAll();
}

void CFLCmdDeleteItem::RelinkAll()
{
    for (CFLAbstractTracker* member : leftFrames_) {
        if (LayoutFrameMembers* frame = LayoutFrameMembers::Of(member->GetLayoutFrame()))
            frame->AddPhotoFrame(member);
    }
    for (CFLAbstractTracker* caption : unlinkedCaptions_) {
        // The caption still names its owner, so only the owner's end has to be set again.
        if (CFLAbstractTracker* owner = caption->GetLinkOwner())
            owner->SetLinkedTracker(caption);
    }
}
