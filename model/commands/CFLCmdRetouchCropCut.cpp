/*
 * Fills in the crop and cut-out part of a retouch command: which trackers qualify, which snapshot
 * keeps their state, and which view dialog works on the targets left after the constructor's
 * filter.
 */
#include "model/commands/CFLCmdRetouchCropCut.h"

#include "model/CFLAbstractViewProxy.h"
#include "model/records/AttributeMask.h"
#include "model/snapshots/CFLRInfoCropCutout.h"
#include "model/trackers/CFLAbstractTracker.h"

CFLCmdRetouchCropCut::CFLCmdRetouchCropCut(const std::vector<CFLAbstractTracker*>* trackers) : CFLCmdRetouch(trackers, true)
{
    // Called from this body because virtual calls made during construction reach this class's
    // overrides only once its base is built.
    RemoveUnsupportedTargets();
}

std::unique_ptr<CFLInfoRetouch> CFLCmdRetouchCropCut::CreateRetouchInfo(CFLAbstractTracker* tracker) const
{
    return tracker ? std::make_unique<CFLRInfoCropCutout>(tracker) : nullptr;
}

int CFLCmdRetouchCropCut::RunRetouchDialog()
{
    CFLAbstractViewProxy* view = DialogView();
    return view && view->RunCropDialog(targets_, this) ? 1 : 0;
}

bool CFLCmdRetouchCropCut::SupportsTracker(const CFLAbstractTracker* tracker) const
{
    // Either bit is enough: a tracker that can be cropped but not cut out still qualifies.
    // `tracker` must not be null.
    return (tracker->GetAttributeMask() & (kAttrCrop | kAttrCutOut)) != 0;
}
