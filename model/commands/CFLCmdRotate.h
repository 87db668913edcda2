#pragma once

#include "model/commands/CFLAbstractCommand.h"
#include "model/snapshots/CFLInfoSet.h"

#include <vector>

// Turns each tracker about its own centre, to an angle or by one; undone and
// redone by the snapshots taken before and after. With a layout frame among
// the targets, its members are left to the frame, and their photos and
// shadows are rebuilt after each step.
class CFLCmdRotate : public CFLAbstractCommand {
public:
    // `relative`: `angle` is added to each tracker's angle, else it is set.
    CFLCmdRotate(const std::vector<CFLAbstractTracker*>* trackers, float angle, bool relative);

    // kCmdNotApplicable without targets, when a target other than a guide
    // gives no snapshot, or when no target takes the turn; every target is
    // then as it was.
    int Execute() override;
    int Undo() override;
    int Redo() override;

    virtual bool StoreTrackerInfos(CFLInfoSet* infos);

private:
    void RefreshLayoutFrames();

    CFLInfoSet beforeInfos_;
    CFLInfoSet afterInfos_;
    float angle_;
    bool relative_;
};
