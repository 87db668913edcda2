/*
 * Fills in the sepia and monochrome part of a retouch command: a one-bit target filter, the
 * matching snapshot type and the call that opens the dialog on the remaining targets.
 */
#include "model/commands/CFLCmdRetouchSepiaMono.h"

#include "model/CFLAbstractViewProxy.h"
#include "model/records/AttributeMask.h"
#include "model/snapshots/CFLRInfoSepiaMono.h"
#include "model/trackers/CFLAbstractTracker.h"

CFLCmdRetouchSepiaMono::CFLCmdRetouchSepiaMono(const std::vector<CFLAbstractTracker*>* trackers) : CFLCmdRetouch(trackers, false)
{
    // Runs here, not in the base constructor, where a virtual call would not yet reach this
    // class's overrides.
    RemoveUnsupportedTargets();
}

std::unique_ptr<CFLInfoRetouch> CFLCmdRetouchSepiaMono::CreateRetouchInfo(CFLAbstractTracker* tracker) const
{
    return tracker ? std::make_unique<CFLRInfoSepiaMono>(tracker) : nullptr;
}

int CFLCmdRetouchSepiaMono::RunRetouchDialog()
{
    CFLAbstractViewProxy* view = DialogView();
    // Without a view no dialog opens and the answer is 0, the same as when the dialog answers
    // false.
    return view && view->RunSepiaMonochromeDialog(targets_, this) ? 1 : 0;
}

bool CFLCmdRetouchSepiaMono::SupportsTracker(const CFLAbstractTracker* tracker) const
{
    return (tracker->GetAttributeMask() & (kAttrSepiaMono)) != 0;
}
