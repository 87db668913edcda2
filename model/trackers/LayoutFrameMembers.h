#pragma once

#include "model/geometry/PhotoWindowRect.h"
#include "platform/FlGeometry.h"

#include <memory>
#include <vector>

class CFLAbstractTracker;

// The trackers associated with a layout frame, as the model's commands
// reach them; the layout-frame tracker itself lives with the view.
class LayoutFrameMembers {
public:
    // The members of `tracker`; null when it is not a layout frame.
    static LayoutFrameMembers* Of(CFLAbstractTracker* tracker);

    // The member list in its order (not owned, and only valid until the
    // members change); 1.
    virtual int GetPhotoFrames(const std::vector<CFLAbstractTracker*>** out) const = 0;
    // Appends the member clones the frame owns (each followed by the caption
    // it brought), which stay members but are the caller's from now on.
    virtual void HandOverMembers(std::vector<std::unique_ptr<CFLAbstractTracker>>* out) = 0;
    // Associates the tracker and appends it: 1, kCmdMissing for null,
    // kCmdAssociationRefused for one the frame cannot take. Room is made
    // first, so nothing is linked half-way.
    virtual int AddPhotoFrame(CFLAbstractTracker* tracker) = 0;
    // The tracker leaves the list and loses its associated flag: 1, or
    // kCmdNotAssociated when it is not listed. With `notify` it forgets the
    // frame too; without, it keeps naming the frame, so that undo can add it
    // back.
    virtual int RemovePhotoFrame(CFLAbstractTracker* tracker, bool notify) = 0;
    // AddPhotoFrame for each: 1 when at least one was added, else
    // kCmdAssociationRefused.
    int AddPhotoFrames(const std::vector<CFLAbstractTracker*>& trackers);
    // RemovePhotoFrame for each: 1 when at least one was removed, else
    // kCmdNotAssociated.
    int RemovePhotoFrames(const std::vector<CFLAbstractTracker*>& trackers, bool notify);
    // The photo windows, in page units, in the frame's order.
    virtual const std::vector<PhotoWindowRect>& GetPhotoWindowRects() const = 0;
    // Every window follows a frame that changed from `oldFrame` to
    // `newFrame` at `frameAngle` (0 for a page changing size); a window that
    // cannot be mapped stays. True.
    virtual bool MapPhotoWindows(const FlRect& oldFrame, const FlRect& newFrame, float frameAngle) = 0;
    // Mirrors the frame with its photo windows and members by the flip word
    // and stores the word; false, mirroring nothing, when the frame cannot
    // (not at a right angle, no page size).
    virtual bool ApplyFlip(int flipWord) = 0;

protected:
    ~LayoutFrameMembers() = default;
};
