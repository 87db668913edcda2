// The layout frame a member belongs to, and a photo frame's caption.
#include "model/trackers/CFLAbstractTracker.h"

CFLAbstractTracker* CFLAbstractTracker::GetFrameFigureTracker() const { return nullptr; }

bool CFLAbstractTracker::AssociateLayoutFrame(CFLAbstractTracker* frame)
{
    frameLink_.Associate(frame);
    return true;
}

// Drops the frame's name as well as the associated flag, unlike
// LayoutFrameLink::ClearAssociatedFlag, which keeps the name for undo.
int CFLAbstractTracker::ClearLayoutFrame()
{
    frameLink_.Associate(nullptr);
    return 1;
}

void CFLAbstractTracker::ForgetMember(const CFLAbstractTracker*) {}

CFLAbstractTracker* CFLAbstractTracker::GetLayoutFrame() const { return frameLink_.Frame(); }
bool CFLAbstractTracker::IsAssociated() const { return frameLink_.IsAssociated(); }
// Answers null and leaves the pointer it is given untouched.
CFLAbstractTracker* CFLAbstractTracker::CreateCaption(std::unique_ptr<CFLAbstractTracker>*)
{
    return nullptr;
}
CFLAbstractTracker* CFLAbstractTracker::DetachCaption() { return nullptr; }
CFLAbstractTracker* CFLAbstractTracker::GetLinkedTracker() const { return nullptr; }
bool CFLAbstractTracker::SetLinkedTracker(CFLAbstractTracker*) { return false; }
CFLAbstractTracker* CFLAbstractTracker::GetLinkOwner() const { return nullptr; }

// Gives the linked tracker only to the end that owns the link. Offset, CanOffset and
// GetInvalidRects go on to the linked tracker through this, so the owner carries the other along,
// and the other does not call back into its owner without end.
CFLAbstractTracker* CFLAbstractTracker::OwnedLinkedTracker() const
{
    CFLAbstractTracker* linked = GetLinkedTracker();
    return linked && GetLinkOwner() == this ? linked : nullptr;
}

// Asks the clone itself, and whatever linked clone it gives up belongs to the caller from then on;
// null means there was none.
std::unique_ptr<CFLAbstractTracker> CFLAbstractTracker::TakeLinkedClone(CFLAbstractTracker& clone)
{
    return clone.ReleaseLinkedClone();
}

std::unique_ptr<CFLAbstractTracker> CFLAbstractTracker::ReleaseLinkedClone() { return nullptr; }
