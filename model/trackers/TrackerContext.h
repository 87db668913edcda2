#pragma once

class CFLAbstractViewProxy;
class CFLJobController;

// What a tracker works in: the job controller of the page that holds it and,
// through that controller, the view adapter. Trackers never fetch them
// themselves. A page gives its context to every tracker it makes or takes; a
// tracker not on a page yet gets it from whoever makes it, and a copy from
// its original.
//
// The controller owns its context, which therefore lives as long as it: the
// job session empties the clipboard, whose copies name it, before it ends
// the controller.
class TrackerContext {
public:
    explicit TrackerContext(CFLJobController& controller) : controller_(controller) {}

    TrackerContext(const TrackerContext&) = delete;
    TrackerContext& operator=(const TrackerContext&) = delete;

    CFLJobController& Controller() const { return controller_; }
    // The controller's view adapter; null while it has none.
    CFLAbstractViewProxy* ViewProxy() const;

private:
    CFLJobController& controller_;
};
