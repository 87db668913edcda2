/*
 * Builds the concrete trackers and edit commands and hands them out as their abstract bases, so
 * that callers can edit a page without knowing the concrete classes. New objects go to the caller
 * as unique_ptr, and a command is only constructed here; running it is left to whoever receives
 * it. Operations that need a particular class take the abstract pointer and check its real type
 * first, reporting failure when it does not match. The calls on the job controller are passed
 * straight on.
 */
#include "view/window/ViewPageEditServices.h"

#include "model/CFLJobController.h"
#include "model/CmdResult.h"
#include "model/commands/CFLAbstractCommand.h"
#include "model/commands/CFLCmdAddItem.h"
#include "model/commands/CFLCmdAssociateLtFrm.h"
#include "model/commands/CFLCmdAssociateWithFilename.h"
#include "model/commands/CFLCmdCancelAssociateWithFilename.h"
#include "model/commands/CFLCmdChgPrmPageBg.h"
#include "model/commands/CFLCmdDeleteItem.h"
#include "model/commands/CFLCmdReplaceClipart.h"
#include "model/commands/CFLCmdReplaceLtFrm.h"
#include "model/commands/CFLCmdReplacePgTmplt.h"
#include "model/commands/CFLCmdReplacePhoto.h"
#include "model/commands/CFLCmdSet.h"
#include "model/items/CFLItemClipart.h"
#include "model/items/CFLItemPhoto.h"
#include "view/trackers/CFLTrackerClipartFrame.h"
#include "view/trackers/CFLTrackerGroup.h"
#include "view/trackers/CFLTrackerGuide.h"
#include "view/trackers/CFLTrackerLayoutFrame.h"
#include "view/trackers/CFLTrackerPhotoFrame.h"
#include "view/trackers/CFLTrackerTextFrame.h"

namespace {

// Gives null both for a null tracker and for one of another class, so a single test of the result
// covers both cases for the methods below.
CFLTrackerLayoutFrame* AsLayoutFrame(CFLAbstractTracker* tracker)
{
    return dynamic_cast<CFLTrackerLayoutFrame*>(tracker);
}

}  // namespace

std::unique_ptr<CFLAbstractTracker> ViewPageEditServices::NewLayoutFrameTracker(const FlRect& rect)
{
    // The edges are handed on in the order left, top, right, bottom, without sorting them; a
    // rectangle whose edges run backwards reaches the tracker that way. The other frame and group
    // factories do the same.
    return std::make_unique<CFLTrackerLayoutFrame>(rect.left, rect.top, rect.right, rect.bottom);
}

std::unique_ptr<CFLAbstractTracker> ViewPageEditServices::NewPhotoFrameTracker(const FlRect& rect)
{
    return std::make_unique<CFLTrackerPhotoFrame>(rect.left, rect.top, rect.right, rect.bottom);
}

std::unique_ptr<CFLAbstractTracker> ViewPageEditServices::NewClipartFrameTracker(const FlRect& rect)
{
    return std::make_unique<CFLTrackerClipartFrame>(rect.left, rect.top, rect.right, rect.bottom);
}

std::unique_ptr<CFLAbstractTracker> ViewPageEditServices::NewTextFrameTracker(const FlRect& rect)
{
    return std::make_unique<CFLTrackerTextFrame>(rect.left, rect.top, rect.right, rect.bottom);
}

std::unique_ptr<CFLAbstractTracker> ViewPageEditServices::NewGroupTracker(const FlRect& rect)
{
    return std::make_unique<CFLTrackerGroup>(rect.left, rect.top, rect.right, rect.bottom);
}

// The guide works out its place from the context while it is constructed, so whether it succeeded
// can only be asked afterwards. A caller must expect null; the rejected guide is destroyed on
// return.
std::unique_ptr<CFLAbstractTracker> ViewPageEditServices::NewGuideTracker(int position, int orientation,
                                                                          const TrackerContext* context)
{
    auto guide = std::make_unique<CFLTrackerGuide>(position, orientation, context);
    // Without a page to lie across, a guide would be placed with no ends.
    if (guide->GetTypeCode() == 0)
        return nullptr;
    return guide;
}

bool ViewPageEditServices::SetPhotoWindowRects(CFLAbstractTracker* layoutFrame,
                                               const std::vector<PhotoWindowRect>& windows)
{
    CFLTrackerLayoutFrame* frame = AsLayoutFrame(layoutFrame);
    // False means either that the tracker is no layout frame or that the frame itself refused the
    // windows; the caller cannot tell the two apart.
    return frame && frame->SetPhotoWindowRects(windows);
}

int ViewPageEditServices::AddPhotoFrames(CFLAbstractTracker* layoutFrame, const ItemArray& photoFrames)
{
    CFLTrackerLayoutFrame* frame = AsLayoutFrame(layoutFrame);
    // Unlike its neighbours this returns a command result code: kCmdMissing when there is no
    // layout frame, otherwise the frame's own code unchanged.
    return frame ? frame->AddPhotoFrames(photoFrames) : kCmdMissing;
}

bool ViewPageEditServices::GetPhotoFrames(CFLAbstractTracker* layoutFrame, ItemArray* out)
{
    CFLTrackerLayoutFrame* frame = AsLayoutFrame(layoutFrame);
    const std::vector<CFLAbstractTracker*>* members = nullptr;
    // The tests run from left to right, so the frame is asked only when both it and out exist. On
    // failure out keeps its old content; on success the frame's list replaces it rather than being
    // appended. The pointers give the caller no ownership of the photo frames.
    if (!frame || !out || frame->GetPhotoFrames(&members) != kCmdOk)
        return false;
    *out = *members;
    return true;
}

std::unique_ptr<CFLAbstractCommand>
ViewPageEditServices::NewAddItemCommand(std::vector<std::unique_ptr<CFLAbstractTracker>> trackers, bool checkLimits)
{
    // The trackers move into the command, so the caller must not count on its vector's content
    // afterwards. This also holds if the command is later dropped without being run.
    return std::make_unique<CFLCmdAddItem>(std::move(trackers), checkLimits);
}

std::unique_ptr<CFLAbstractCommand>
ViewPageEditServices::NewReplaceLayoutFrameCommand(CFLAbstractTracker* oldFrame,
                                                   std::unique_ptr<CFLAbstractTracker> newFrame)
{
    // The old frame is passed as a plain pointer, while the new one is handed over with its
    // ownership.
    return std::make_unique<CFLCmdReplaceLtFrm>(oldFrame, std::move(newFrame));
}

std::unique_ptr<CFLAbstractCommand> ViewPageEditServices::NewDeleteItemCommand(const ItemArray& targets)
{
    return std::make_unique<CFLCmdDeleteItem>(targets);
}

std::unique_ptr<CFLAbstractCommand>
ViewPageEditServices::NewAssociateLayoutFrameCommand(const ItemArray& targets, CFLAbstractTracker* layoutFrame,
                                                     bool associate)
{
    // One command class serves both directions: the flag selects associating or its opposite. The
    // targets go in by address here, unlike the delete command, which takes them by reference.
    return std::make_unique<CFLCmdAssociateLtFrm>(&targets, layoutFrame, associate);
}

std::unique_ptr<CFLAbstractCommand> ViewPageEditServices::NewAssociateWithFilenameCommand(const ItemArray& selection)
{
    return std::make_unique<CFLCmdAssociateWithFilename>(selection);
}

std::unique_ptr<CFLAbstractCommand>
ViewPageEditServices::NewCancelAssociateWithFilenameCommand(const ItemArray& selection)
{
    return std::make_unique<CFLCmdCancelAssociateWithFilename>(selection);
}

// The set starts without children; AddToCommandSet fills it through the abstract pointer returned
// here.
std::unique_ptr<CFLAbstractCommand> ViewPageEditServices::NewCommandSet() { return std::make_unique<CFLCmdSet>(); }

// The child comes by reference to its unique_ptr, not by value, so when the first argument is null
// or no command set, the child stays with the caller and can still be used. Otherwise the set's
// AddCommand decides the result.
bool ViewPageEditServices::AddToCommandSet(CFLAbstractCommand* set, std::unique_ptr<CFLAbstractCommand>& child)
{
    auto* commandSet = dynamic_cast<CFLCmdSet*>(set);
    return commandSet && commandSet->AddCommand(child);
}

std::unique_ptr<CFLAbstractCommand> ViewPageEditServices::NewReplacePhotoCommand(std::unique_ptr<CFLItemPhoto> photo,
                                                                                  CFLAbstractTracker* frame)
{
    // The photo's ownership passes to the command, but the frame is only pointed to. The clipart
    // command below splits ownership in the same way.
    return std::make_unique<CFLCmdReplacePhoto>(std::move(photo), frame);
}

std::unique_ptr<CFLAbstractCommand>
ViewPageEditServices::NewReplaceClipartCommand(std::unique_ptr<CFLItemClipart> clipart, CFLAbstractTracker* frame)
{
    return std::make_unique<CFLCmdReplaceClipart>(std::move(clipart), frame);
}

std::unique_ptr<CFLAbstractCommand> ViewPageEditServices::NewPageBackgroundCommand(CFLAttrPage* attributes,
                                                                                    const BgInfo& background)
{
    return std::make_unique<CFLCmdChgPrmPageBg>(attributes, background);
}

std::unique_ptr<CFLAbstractCommand>
ViewPageEditServices::NewReplacePageTemplateCommand(CFLPage* page, CFLPage* templatePage, const char* templateFolder)
{
    // Both pages are passed as plain pointers, so this call takes ownership of neither.
    return std::make_unique<CFLCmdReplacePgTmplt>(page, templatePage, templateFolder);
}

bool ViewPageEditServices::GetVisiblePageArea(CFLJobController& controller, FlRect* out)
{
    return controller.GetVisiblePageArea(out);
}

void ViewPageEditServices::ShowGuides(CFLJobController& controller, int orientation, bool show)
{
    controller.ShowGuides(orientation, show);
}
