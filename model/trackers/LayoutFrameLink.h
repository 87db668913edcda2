#pragma once

#include <vector>

class CFLAbstractTracker;

// One tracker's side of the layout-frame links: the layout frame it names,
// whether it counts as associated with it, the frames whose member lists
// hold it, and the trackers that name it as their frame. Nothing here owns;
// the links are kept both ways, so that whichever end is freed first the
// other forgets it (a member let go without notice keeps naming its frame,
// so that undo can add it back). Each tracker holds one.
class LayoutFrameLink {
public:
    LayoutFrameLink() = default;
    // Undoes the links the tracker still has, both ways; the frames that
    // list it are told by the tracker itself first (they drop it from their
    // lists as a tracker, which this side cannot do).
    ~LayoutFrameLink();
    LayoutFrameLink(const LayoutFrameLink&) = delete;
    LayoutFrameLink& operator=(const LayoutFrameLink&) = delete;

    CFLAbstractTracker* Frame() const { return frame_; }
    bool IsAssociated() const { return associated_; }
    // A copy stays associated but names no frame until its page re-links it.
    void CopyAssociationFrom(const LayoutFrameLink& other) { associated_ = other.associated_; }
    // `frame` (null for none) becomes the frame this tracker names, and the
    // tracker counts as associated exactly while it names one.
    void Associate(CFLAbstractTracker* frame);
    // Clears the flag but keeps naming the frame: how a frame lets a member
    // go without notifying it.
    void ClearAssociatedFlag() { associated_ = false; }

    // The frames whose member lists hold this tracker.
    const std::vector<CFLAbstractTracker*>& ListedBy() const { return listedBy_; }
    // Room for one more list, so that taking a member cannot fail half-way.
    void ReserveListing() { listedBy_.reserve(listedBy_.size() + 1); }
    void NoteListed(CFLAbstractTracker* frame) { listedBy_.push_back(frame); }
    void NoteUnlisted(CFLAbstractTracker* frame);

private:
    // Names `frame`, keeping the frame's list of the links that name it in
    // step.
    void Link(CFLAbstractTracker* frame);
    static LayoutFrameLink& Of(CFLAbstractTracker& tracker);

    CFLAbstractTracker* frame_ = nullptr;
    bool associated_ = false;
    std::vector<CFLAbstractTracker*> listedBy_;
    std::vector<LayoutFrameLink*> namedBy_;
};
