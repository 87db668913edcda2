#pragma once

class CFLAbstractTracker;

// The position of a guide tracker as the model's commands move it; the guide
// tracker itself lives with the view.
class GuideTrackerPosition {
public:
    // The guide of `tracker`; null when it is not a guide.
    static GuideTrackerPosition* Of(CFLAbstractTracker* tracker);

    // The y of a horizontal guide, the x of a vertical one, in page units.
    virtual int GetPosition() const = 0;
    // Puts the guide across the current page at `position`; false without
    // page size.
    virtual bool SetPosition(int position) = 0;

protected:
    ~GuideTrackerPosition() = default;
};
