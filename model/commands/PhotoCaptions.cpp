/*
 * Gets a photo's file name from the view and writes it into the caption linked to the frame.
 */
#include "model/commands/PhotoCaptions.h"

#include "model/CFLAbstractViewProxy.h"
#include "model/CmdResult.h"
#include "model/trackers/CFLAbstractTracker.h"

#include <string>

std::unique_ptr<CFLString> CaptionText(CFLAbstractViewProxy& view, const CFLAbstractTracker& frame)
{
    std::string name;
    // A failed lookup clears whatever may have been written to the name, so the caption becomes
    // empty text, not null.
    if (view.GetItemImagePath(&frame, &name, 0, false) != kCmdOk)
        name.clear();
    return std::make_unique<CFLString>(name.c_str());
}

void RefreshCaption(CFLAbstractViewProxy* view, CFLAbstractTracker* frame)
{
    // A null frame counts as one without a caption, and the check below then returns.
    CFLAbstractTracker* caption = frame ? frame->OwnedLinkedTracker() : nullptr;
    if (!view || !caption)
        return;
    std::unique_ptr<CFLString> text = CaptionText(*view, *frame);
    caption->SetText(text);
}
