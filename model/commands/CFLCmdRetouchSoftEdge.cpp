/*
 * Fills in the soft-edge part of a retouch command: the constructor narrows the targets, the
 * dialog runs on what is left, and each tracker's state is held in a soft-edge snapshot.
 */
#include "model/commands/CFLCmdRetouchSoftEdge.h"

#include "model/CFLAbstractViewProxy.h"
#include "model/records/AttributeMask.h"
#include "model/snapshots/CFLRInfoSoftEdge.h"
#include "model/trackers/CFLAbstractTracker.h"

CFLCmdRetouchSoftEdge::CFLCmdRetouchSoftEdge(const std::vector<CFLAbstractTracker*>* trackers) : CFLCmdRetouch(trackers, false)
{
    RemoveUnsupportedTargets();
}

std::unique_ptr<CFLInfoRetouch> CFLCmdRetouchSoftEdge::CreateRetouchInfo(CFLAbstractTracker* tracker) const
{
    // A null tracker gives a null snapshot, so the caller must check the result before using it.
    return tracker ? std::make_unique<CFLRInfoSoftEdge>(tracker) : nullptr;
}

int CFLCmdRetouchSoftEdge::RunRetouchDialog()
{
    CFLAbstractViewProxy* view = DialogView();
    return view && view->RunSoftEdgeDialog(targets_, this) ? 1 : 0;
}

bool CFLCmdRetouchSoftEdge::SupportsTracker(const CFLAbstractTracker* tracker) const
{
    // The tracker is dereferenced unchecked, so null must be ruled out before this call.
    return (tracker->GetAttributeMask() & (kAttrSoftEdge)) != 0;
}
