/*
 * Makes a caption for each photo frame that has none, fills it with the photo's file name and lets
 * CFLCmdAddItem put the captions on the page. Before Execute photoFrames_ holds the candidates,
 * and after a successful one just the frames captioned here, so undo cuts no link that was there
 * before. Redo finds each frame again through its caption's link owner.
 */
#include "model/commands/CFLCmdAssociateWithFilename.h"

#include "common/CFLString.h"
#include "model/CFLAbstractViewProxy.h"
#include "model/CFLJobController.h"
#include "model/CmdResult.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/TrackerType.h"

#include <memory>
#include <string>

namespace {

// The file name of the frame's photo; empty for an empty frame or one the
// photo database has no record of.
std::unique_ptr<CFLString> CaptionText(CFLAbstractViewProxy& view, const CFLAbstractTracker& frame)
{
    std::string name;
    if (view.GetItemImagePath(&frame, &name, 0, false) != kCmdOk)
        name.clear();
    return std::make_unique<CFLString>(name.c_str());
}

}  // namespace

// The base starts with an empty list; its targets come from AddMade during Execute.
CFLCmdAssociateWithFilename::CFLCmdAssociateWithFilename(const std::vector<CFLAbstractTracker*>& trackers)
    : CFLCmdAddItem({}, true)
{
    for (CFLAbstractTracker* tracker : trackers) {
        if (tracker && tracker->GetTypeCode() == kTrackerPhotoFrame)
            photoFrames_.push_back(tracker);
    }
}

int CFLCmdAssociateWithFilename::Execute()
{
    CFLJobController* controller = Controller();
    CFLAbstractViewProxy* view = controller ? controller->GetViewProxy() : nullptr;
    if (!view)
        return kCmdNotApplicable;
    std::vector<CFLAbstractTracker*> captioned;
    // With room reserved, recording a frame right after its caption is made cannot throw, so
    // unlinkMade is sure to reach it.
    captioned.reserve(photoFrames_.size());
    // Captions made and linked are taken back on every way out but success.
    const auto unlinkMade = [&] {
        // Frames let go of the captions before these are freed, so that none is left pointing to a
        // freed tracker.
        for (CFLAbstractTracker* frame : captioned)
            frame->SetLinkedTracker(nullptr);
        FreeMade();
    };
    try {
        for (CFLAbstractTracker* frame : photoFrames_) {
            if (frame->GetLinkedTracker())
                continue;
            std::unique_ptr<CFLString> text = CaptionText(*view, *frame);
            std::unique_ptr<CFLAbstractTracker> made;
            CFLAbstractTracker* caption = frame->CreateCaption(&made);
            if (!caption || !made)
                continue;
            captioned.push_back(frame);
            caption->SetText(text);
            AddMade(std::move(made));
        }
        // The captions are the targets by now. The base calls TakeEffect(true) in here, which has
        // no links to set because they were made with the captions.
        const int result = CFLCmdAddItem::Execute();
        if (result != kCmdOk) {
            unlinkMade();
            return result;
        }
    } catch (...) {
        unlinkMade();
        throw;
    }
    // Moving the vector cannot throw, so nothing fails after the base has pushed the array.
    photoFrames_ = std::move(captioned);
    return kCmdOk;
}

void CFLCmdAssociateWithFilename::TakeEffect(bool first)
{
    if (!first) {
        for (CFLAbstractTracker* caption : targets_) {
            if (CFLAbstractTracker* owner = caption->GetLinkOwner())
                owner->SetLinkedTracker(caption);
        }
    }
    CFLCmdAddItem::TakeEffect(first);
}

void CFLCmdAssociateWithFilename::RevertEffect()
{
    for (CFLAbstractTracker* frame : photoFrames_)
        frame->SetLinkedTracker(nullptr);
    CFLCmdAddItem::RevertEffect();
}
