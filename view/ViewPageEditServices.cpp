/*
 * Supplies page editing with trackers for photo frames, clipart frames and guides, and passes
 * guide visibility on to the job controller. The other services answer null, false or 0, so a
 * caller has to test each answer before using it. Objects handed over by value are owned by the
 * call and end with it, whatever it answers.
 */
#include "view/ViewPageEditServices.h"

#include "model/CFLJobController.h"
#include "model/commands/CFLAbstractCommand.h"
#include "model/items/CFLItemClipart.h"
#include "model/items/CFLItemPhoto.h"
#include "view/trackers/CFLTrackerClipartFrame.h"
#include "view/trackers/CFLTrackerGuide.h"
#include "view/trackers/CFLTrackerPhotoFrame.h"

std::unique_ptr<CFLAbstractTracker> ViewPageEditServices::NewLayoutFrameTracker(const FlRect&) { return nullptr; }

// The tracker is given the four edges, not an origin and a size: a frame from left 10 to right 110
// passes 110, not the width 100.
std::unique_ptr<CFLAbstractTracker> ViewPageEditServices::NewPhotoFrameTracker(const FlRect& rect)
{
    return std::make_unique<CFLTrackerPhotoFrame>(rect.left, rect.top, rect.right, rect.bottom);
}

std::unique_ptr<CFLAbstractTracker> ViewPageEditServices::NewClipartFrameTracker(const FlRect& rect)
{
    return std::make_unique<CFLTrackerClipartFrame>(rect.left, rect.top, rect.right, rect.bottom);
}

std::unique_ptr<CFLAbstractTracker> ViewPageEditServices::NewGuideTracker(int position, int orientation)
{
    // The type code can only be asked of a finished guide, so the guide is built first; when the
    // code is 0, the unique_ptr destroys it on return.
    auto guide = std::make_unique<CFLTrackerGuide>(position, orientation);
    // Without a page to lie across, a guide would be placed with no ends.
    if (guide->GetTypeCode() == 0)
        return nullptr;
    return guide;
}

bool ViewPageEditServices::SetPhotoWindowRects(CFLAbstractTracker*, const std::vector<PhotoWindowRect>&)
{
    return false;
}

int ViewPageEditServices::AddPhotoFrames(CFLAbstractTracker*, const ItemArray&) { return 0; }

// The array is left as it was, so its contents mean nothing after this answer.
bool ViewPageEditServices::GetPhotoFrames(CFLAbstractTracker*, ItemArray*) { return false; }

// The trackers arrive by value and are destroyed with the argument, so a caller cannot go on using
// pointers to them after a null answer.
std::unique_ptr<CFLAbstractCommand>
ViewPageEditServices::NewAddItemCommand(std::vector<std::unique_ptr<CFLAbstractTracker>>, bool)
{
    return nullptr;
}

std::unique_ptr<CFLAbstractCommand>
ViewPageEditServices::NewReplaceLayoutFrameCommand(CFLAbstractTracker*, std::unique_ptr<CFLAbstractTracker>)
{
    return nullptr;
}

std::unique_ptr<CFLAbstractCommand> ViewPageEditServices::NewCommandSet() { return nullptr; }

// The command comes by reference and is not moved from, so the caller still owns it after the
// false answer.
bool ViewPageEditServices::AddToCommandSet(CFLAbstractCommand*, std::unique_ptr<CFLAbstractCommand>&)
{
    return false;
}

// The photo is taken by value and does not outlive the call.
std::unique_ptr<CFLAbstractCommand> ViewPageEditServices::NewReplacePhotoCommand(std::unique_ptr<CFLItemPhoto>,
                                                                                  CFLAbstractTracker*)
{
    return nullptr;
}

std::unique_ptr<CFLAbstractCommand>
ViewPageEditServices::NewReplaceClipartCommand(std::unique_ptr<CFLItemClipart>, CFLAbstractTracker*)
{
    return nullptr;
}

std::unique_ptr<CFLAbstractCommand> ViewPageEditServices::NewPageBackgroundCommand(CFLAttrPage*, const BgInfo&)
{
    return nullptr;
}

std::unique_ptr<CFLAbstractCommand> ViewPageEditServices::NewReplacePageTemplateCommand(CFLPage*, CFLPage*,
                                                                                         const char*)
{
    return nullptr;
}

// The rectangle is not written; a caller has to initialise it or ignore it on false.
bool ViewPageEditServices::GetVisiblePageArea(FlRect*) { return false; }

void ViewPageEditServices::ShowGuides(int orientation, bool show)
{
    // Without a job controller there is nothing to show guides on, and the request is dropped.
    if (CFLJobController* controller = CFLJobController::GetInstance())
        controller->ShowGuides(orientation, show);
}
