/*
 * Fills in the colour-balance part of a retouch command: the targets are filtered once at
 * construction, then the dialog runs on them, with a colour snapshot type to hold each tracker's
 * state.
 */
#include "model/commands/CFLCmdRetouchTranslateColor.h"

#include "model/CFLAbstractViewProxy.h"
#include "model/records/AttributeMask.h"
#include "model/snapshots/CFLRInfoTranslateColor.h"
#include "model/trackers/CFLAbstractTracker.h"

CFLCmdRetouchTranslateColor::CFLCmdRetouchTranslateColor(const std::vector<CFLAbstractTracker*>* trackers) : CFLCmdRetouch(trackers, false)
{
    RemoveUnsupportedTargets();
}

std::unique_ptr<CFLInfoRetouch> CFLCmdRetouchTranslateColor::CreateRetouchInfo(CFLAbstractTracker* tracker) const
{
    return tracker ? std::make_unique<CFLRInfoTranslateColor>(tracker) : nullptr;
}

int CFLCmdRetouchTranslateColor::RunRetouchDialog()
{
    CFLAbstractViewProxy* view = DialogView();
    // The conditional applies to the whole && expression: 1 only when there is a view and its
    // dialog answers true, else 0.
    return view && view->RunTranslateColorDialog(targets_, this) ? 1 : 0;
}

bool CFLCmdRetouchTranslateColor::SupportsTracker(const CFLAbstractTracker* tracker) const
{
    // The bit tested is the colour-balance one, although the class and its dialog speak of
    // translating colour.
    return (tracker->GetAttributeMask() & (kAttrColorBalance)) != 0;
}
