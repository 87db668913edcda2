/*
 * Keeps every frame's namedBy_ list in step with the frame_ pointers that name it, with Link as
 * the one place where a name is exchanged.
 */
#include "model/trackers/LayoutFrameLink.h"

#include "model/trackers/CFLAbstractTracker.h"

#include <algorithm>

LayoutFrameLink::~LayoutFrameLink()
{
    Link(nullptr);
    // The members are reset directly and not through Link, which would erase from namedBy_ while
    // this loop walks it.
    for (LayoutFrameLink* member : namedBy_) {
        member->frame_ = nullptr;
        member->associated_ = false;
    }
}

void LayoutFrameLink::Associate(CFLAbstractTracker* frame)
{
    Link(frame);
    associated_ = frame != nullptr;
}

// Removes one entry, the counterpart of one NoteListed; a frame that is not listed is ignored.
void LayoutFrameLink::NoteUnlisted(CFLAbstractTracker* frame)
{
    const auto found = std::find(listedBy_.begin(), listedBy_.end(), frame);
    if (found != listedBy_.end())
        listedBy_.erase(found);
}

void LayoutFrameLink::Link(CFLAbstractTracker* frame)
{
    if (frame == frame_)
        return;
    // Room first: a tracker that names the frame must be in its list.
    if (frame)
        Of(*frame).namedBy_.reserve(Of(*frame).namedBy_.size() + 1);
    if (frame_)
        std::erase(Of(*frame_).namedBy_, this);
    frame_ = frame;
    if (frame)
        Of(*frame).namedBy_.push_back(this);
}

LayoutFrameLink& LayoutFrameLink::Of(CFLAbstractTracker& tracker) { return tracker.frameLink_; }
