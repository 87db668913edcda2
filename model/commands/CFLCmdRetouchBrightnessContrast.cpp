/*
 * Fills in the retouch steps for brightness and contrast: the record, the dialog and the attribute
 * bit that marks a tracker as supported. Shadows are not rebuilt, as the constructor passes false.
 */
#include "model/commands/CFLCmdRetouchBrightnessContrast.h"

#include "model/CFLAbstractViewProxy.h"
#include "model/records/AttributeMask.h"
#include "model/snapshots/CFLRInfoBrightnessContrast.h"
#include "model/trackers/CFLAbstractTracker.h"

CFLCmdRetouchBrightnessContrast::CFLCmdRetouchBrightnessContrast(const std::vector<CFLAbstractTracker*>* trackers) : CFLCmdRetouch(trackers, false)
{
    RemoveUnsupportedTargets();
}

std::unique_ptr<CFLInfoRetouch> CFLCmdRetouchBrightnessContrast::CreateRetouchInfo(CFLAbstractTracker* tracker) const
{
    return tracker ? std::make_unique<CFLRInfoBrightnessContrast>(tracker) : nullptr;
}

int CFLCmdRetouchBrightnessContrast::RunRetouchDialog()
{
    CFLAbstractViewProxy* view = DialogView();
    // A missing view counts as a cancelled dialog, so Execute records no step.
    return view && view->RunBrightnessContrastDialog(targets_, this) ? 1 : 0;
}

bool CFLCmdRetouchBrightnessContrast::SupportsTracker(const CFLAbstractTracker* tracker) const
{
    // Needs a non-null tracker, which RemoveUnsupportedTargets ensures by testing for null first.
    return (tracker->GetAttributeMask() & (kAttrBrightnessContrast)) != 0;
}
