// The layout frame a member belongs to, and a photo frame's caption.
#include "model/trackers/CFLAbstractTracker.h"

#include <algorithm>

CFLAbstractTracker* CFLAbstractTracker::GetFrameFigureTracker() const { return nullptr; }

bool CFLAbstractTracker::AssociateLayoutFrame(CFLAbstractTracker* frame)
{
    LinkLayoutFrame(frame);
    associated_ = frame != nullptr;
    return true;
}

int CFLAbstractTracker::ClearLayoutFrame()
{
    LinkLayoutFrame(nullptr);
    associated_ = false;
    return 1;
}

void CFLAbstractTracker::LinkLayoutFrame(CFLAbstractTracker* frame)
{
    if (frame == layoutFrame_)
        return;
    // Room first: a tracker that names the frame must be in its list.
    if (frame)
        frame->namedBy_.reserve(frame->namedBy_.size() + 1);
    if (layoutFrame_)
        std::erase(layoutFrame_->namedBy_, this);
    layoutFrame_ = frame;
    if (frame)
        frame->namedBy_.push_back(this);
}

void CFLAbstractTracker::ReserveListing(CFLAbstractTracker* member)
{
    member->listedBy_.reserve(member->listedBy_.size() + 1);
}

void CFLAbstractTracker::NoteListed(CFLAbstractTracker* frame, CFLAbstractTracker* member)
{
    member->listedBy_.push_back(frame);
}

void CFLAbstractTracker::NoteUnlisted(CFLAbstractTracker* frame, CFLAbstractTracker* member)
{
    const auto found = std::find(member->listedBy_.begin(), member->listedBy_.end(), frame);
    if (found != member->listedBy_.end())
        member->listedBy_.erase(found);
}

void CFLAbstractTracker::ForgetMember(const CFLAbstractTracker*) {}

CFLAbstractTracker* CFLAbstractTracker::GetLayoutFrame() const { return layoutFrame_; }
bool CFLAbstractTracker::IsAssociated() const { return associated_; }
CFLAbstractTracker* CFLAbstractTracker::CreateCaption(std::unique_ptr<CFLAbstractTracker>*)
{
    return nullptr;
}
CFLAbstractTracker* CFLAbstractTracker::DetachCaption() { return nullptr; }
CFLAbstractTracker* CFLAbstractTracker::GetLinkedTracker() const { return nullptr; }
bool CFLAbstractTracker::SetLinkedTracker(CFLAbstractTracker*) { return false; }
CFLAbstractTracker* CFLAbstractTracker::GetLinkOwner() const { return nullptr; }

CFLAbstractTracker* CFLAbstractTracker::OwnedLinkedTracker() const
{
    CFLAbstractTracker* linked = GetLinkedTracker();
    return linked && GetLinkOwner() == this ? linked : nullptr;
}

std::unique_ptr<CFLAbstractTracker> CFLAbstractTracker::TakeLinkedClone(CFLAbstractTracker& clone)
{
    return clone.ReleaseLinkedClone();
}

std::unique_ptr<CFLAbstractTracker> CFLAbstractTracker::ReleaseLinkedClone() { return nullptr; }
