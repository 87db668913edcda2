#pragma once

#include "model/commands/CFLCmdAddItem.h"

#include <vector>

// Gives photo frames a caption below them that shows the file name of their
// photo, and adds the captions to the page as CFLCmdAddItem does, with the
// page limits checked (too many texts give kCmdTextLimit). A frame that has a
// caption already gets no second one.
class CFLCmdAssociateWithFilename : public CFLCmdAddItem {
public:
    // Keeps the photo frames of the list; starts with no targets.
    explicit CFLCmdAssociateWithFilename(const std::vector<CFLAbstractTracker*>& trackers);

    // kCmdNotApplicable without controller or view adapter. On any failure
    // the frames are unlinked from the captions made for them, which are
    // freed.
    int Execute() override;

protected:
    void TakeEffect(bool first) override;
    void RevertEffect() override;

private:
    // The frames given a caption, in the order of their captions.
    std::vector<CFLAbstractTracker*> photoFrames_;
};
