#pragma once

#include <memory>
#include <vector>

class CFLAbstractCommand;
class CFLAbstractTracker;
class CFLClipboard;
class CFLJobController;
class CFLPage;
class CFLPageEditServices;

// Adds the trackers a paste or a duplicate made to the controller's current
// page as one undo step, or leaves the page, the history and the image uses
// as they were. A command boundary: running out of memory answers
// kCmdOutOfMemory and takes back what ran.
class ItemEditRecorder {
public:
    ItemEditRecorder(CFLJobController& controller, CFLPage& page, CFLPageEditServices& services);

    // Adds the new trackers, which it takes over (captions and layout-frame
    // members as trackers of their own, group members with their group), on
    // top of the page as one command set. With `tieAssociated` the trackers
    // that are associated with a layout frame are tied to the page's one, or
    // lose their association when it has none. Everything is deselected
    // first; the new trackers keep their selection state. The page limits
    // are checked on the result: a limit code, like any failure, leaves the
    // page as it was. While the set is recorded `clipboard` (when given) is
    // locked, and its paste offset is switched on once it is recorded.
    // 1 for no trackers; kCmdOutOfMemory when a command cannot be made.
    int AddAsOneStep(std::vector<std::unique_ptr<CFLAbstractTracker>> trackers, bool tieAssociated,
                     CFLClipboard* clipboard);

private:
    CFLJobController& controller_;
    CFLPage& page_;
    CFLPageEditServices& services_;
};
