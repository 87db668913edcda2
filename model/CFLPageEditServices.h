#pragma once

#include "common/RegisteredService.h"
#include "model/geometry/PhotoWindowRect.h"
#include "model/ItemArray.h"
#include "model/records/BgInfo.h"
#include "platform/FlGeometry.h"

#include <memory>
#include <vector>

class CFLAbstractCommand;
class CFLAbstractTracker;
class CFLJobController;
class CFLAttrPage;
class CFLItemClipart;
class CFLItemPhoto;
class CFLPage;
class TrackerContext;

// What the page's item-creation helpers need of the layers above the model:
// the concrete trackers (photo, clip-art and layout frames, guides), the
// commands that add and replace items as one undo step, and two services of
// the page view. The view layer registers one implementation at start-up;
// until then the helpers answer kCmdMissing and change nothing.
//
// Every New... answers a new object, or NULL when it cannot be made. A
// command takes over what it is given, as CFLPage.h says.
class CFLPageEditServices : public RegisteredService<CFLPageEditServices> {
public:
    virtual ~CFLPageEditServices() = default;

    virtual std::unique_ptr<CFLAbstractTracker> NewLayoutFrameTracker(const FlRect& rect) = 0;
    virtual std::unique_ptr<CFLAbstractTracker> NewPhotoFrameTracker(const FlRect& rect) = 0;
    virtual std::unique_ptr<CFLAbstractTracker> NewClipartFrameTracker(const FlRect& rect) = 0;
    // A text frame without item, for the in-place editor's new text.
    virtual std::unique_ptr<CFLAbstractTracker> NewTextFrameTracker(const FlRect& rect) = 0;
    // A group tracker without item, for the grouping command to fill.
    virtual std::unique_ptr<CFLAbstractTracker> NewGroupTracker(const FlRect& rect) = 0;
    // orientation 1 vertical, 2 horizontal; position in page units. The
    // guide lies across the page of the context's job.
    virtual std::unique_ptr<CFLAbstractTracker> NewGuideTracker(int position, int orientation,
                                                               const TrackerContext* context) = 0;
    // The photo windows a layout frame tracker keeps.
    virtual bool SetPhotoWindowRects(CFLAbstractTracker* layoutFrame,
                                     const std::vector<PhotoWindowRect>& windows) = 0;
    // Associates the photo frames with the layout frame; 1 on success.
    virtual int AddPhotoFrames(CFLAbstractTracker* layoutFrame, const ItemArray& photoFrames) = 0;
    // The photo frames associated with the layout frame, in its order.
    virtual bool GetPhotoFrames(CFLAbstractTracker* layoutFrame, ItemArray* out) = 0;

    // Adds the new trackers on top of the current array (below the guides).
    virtual std::unique_ptr<CFLAbstractCommand>
    NewAddItemCommand(std::vector<std::unique_ptr<CFLAbstractTracker>> trackers, bool checkLimits) = 0;
    virtual std::unique_ptr<CFLAbstractCommand>
    NewReplaceLayoutFrameCommand(CFLAbstractTracker* oldFrame, std::unique_ptr<CFLAbstractTracker> newFrame) = 0;
    // Takes the trackers off the page (with the captions and layout-frame
    // members that go with them).
    virtual std::unique_ptr<CFLAbstractCommand> NewDeleteItemCommand(const ItemArray& targets) = 0;
    // Ties the trackers to the layout frame (`associate`) or unties them.
    virtual std::unique_ptr<CFLAbstractCommand>
    NewAssociateLayoutFrameCommand(const ItemArray& targets, CFLAbstractTracker* layoutFrame, bool associate) = 0;
    // Gives the selected photo frames without caption one naming their
    // photo's file, or takes the captions of the selected photo frames away.
    virtual std::unique_ptr<CFLAbstractCommand> NewAssociateWithFilenameCommand(const ItemArray& selection) = 0;
    virtual std::unique_ptr<CFLAbstractCommand>
    NewCancelAssociateWithFilenameCommand(const ItemArray& selection) = 0;
    // A set of commands undone and redone as one step. Its Execute runs the
    // children in order and stops at the first that fails; commands that
    // already ran may also be added and the set recorded without running.
    virtual std::unique_ptr<CFLAbstractCommand> NewCommandSet() = 0;
    // The set takes the child from `child`; false when it cannot (the child
    // then stays there).
    virtual bool AddToCommandSet(CFLAbstractCommand* set, std::unique_ptr<CFLAbstractCommand>& child) = 0;
    virtual std::unique_ptr<CFLAbstractCommand> NewReplacePhotoCommand(std::unique_ptr<CFLItemPhoto> photo,
                                                                       CFLAbstractTracker* frame) = 0;
    virtual std::unique_ptr<CFLAbstractCommand> NewReplaceClipartCommand(std::unique_ptr<CFLItemClipart> clipart,
                                                                         CFLAbstractTracker* frame) = 0;
    virtual std::unique_ptr<CFLAbstractCommand> NewPageBackgroundCommand(CFLAttrPage* attributes,
                                                                         const BgInfo& background) = 0;
    virtual std::unique_ptr<CFLAbstractCommand> NewReplacePageTemplateCommand(CFLPage* page, CFLPage* templatePage,
                                                                              const char* templateFolder) = 0;

    // The part of the page the controller's view shows; false without a
    // view.
    virtual bool GetVisiblePageArea(CFLJobController& controller, FlRect* out) = 0;
    // Shows or hides the guides of one orientation (1 vertical, 2 horizontal)
    // in the controller's view.
    virtual void ShowGuides(CFLJobController& controller, int orientation, bool show) = 0;
};
