#pragma once

#include "model/commands/CFLAbstractCommand.h"
#include "model/snapshots/CFLInfoSet.h"

#include <vector>

// Scales trackers by two factors with chosen edges kept; undone and redone
// by the snapshots taken before and after. Photos cut to their frames and
// shadows are rebuilt for the new size. With a layout frame among the
// targets, its members are left to the frame.
class CFLCmdResize : public CFLAbstractCommand {
public:
    // The keep flags in the order left, right, top, bottom; `fromDrag` when
    // the edit mode resizes by a handle.
    CFLCmdResize(const std::vector<CFLAbstractTracker*>* trackers, double scaleX, double scaleY,
                 bool keepLeft, bool keepRight, bool keepTop, bool keepBottom, bool fromDrag);

    // Both factors 0.0: nothing changes and the answer is 1. Otherwise
    // kCmdNotApplicable, with every target as it was, when a target other
    // than a guide gives no snapshot.
    int Execute() override;
    int Undo() override;
    int Redo() override;
    // The factors and the five flags; true.
    bool GetResizeParams(ResizeInfo* out) const override;

    virtual bool StoreTrackerInfos(CFLInfoSet* infos);

private:
    bool ResizesNothing() const { return scaleX_ == 0.0 && scaleY_ == 0.0; }
    // The snapshots back, then the pictures of every target.
    bool RestoreFrom(CFLInfoSet& infos);

    CFLInfoSet beforeInfos_;
    CFLInfoSet afterInfos_;
    double scaleX_;
    double scaleY_;
    bool keepLeft_;
    bool keepTop_;
    bool keepRight_;
    bool keepBottom_;
    bool fromDrag_;
};
