#pragma once

#include "model/commands/CFLCmdDeleteItem.h"

#include <vector>

// Takes the captions of photo frames off the page, unlinked from their
// frames, as CFLCmdDeleteItem deletes them; undo links them again.
class CFLCmdCancelAssociateWithFilename : public CFLCmdDeleteItem {
public:
    // Keeps the photo frames of the list; starts with no targets.
    explicit CFLCmdCancelAssociateWithFilename(const std::vector<CFLAbstractTracker*>& trackers);

    // The captions of the frames become the targets; the frames forget them
    // only once the array is pushed.
    int Execute() override;

private:
    std::vector<CFLAbstractTracker*> photoFrames_;
};
