#pragma once

class CFLAbstractTracker;

// Something that keeps bare pointers to trackers it does not own, and so must
// hear of every tracker destroyed while it lives: a layout frame whose page
// frees a member before the frame drops the member from its list instead of
// touching freed memory later. Listeners live on the user-interface thread,
// as the trackers do.
class TrackerDestructionListener {
public:
    // Every listener alive hears of the tracker; each tracker calls this as
    // it is destroyed.
    static void TrackerDestroyed(const CFLAbstractTracker* tracker);

protected:
    TrackerDestructionListener();
    // A copy listens on its own.
    TrackerDestructionListener(const TrackerDestructionListener& other);
    TrackerDestructionListener& operator=(const TrackerDestructionListener&) = delete;
    ~TrackerDestructionListener();

    // The tracker is being destroyed: no pointer to it may be kept.
    virtual void OnTrackerDestroyed(const CFLAbstractTracker* tracker) = 0;
};
