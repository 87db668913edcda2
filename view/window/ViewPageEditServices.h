#pragma once

#include "model/CFLPageEditServices.h"

// The page helpers' way to the view's trackers. Photo, clip-art, text and
// layout frames, groups and guides are made here, a layout frame's windows and
// members are reached through it, and the guides and the visible part of the
// page go through the controller to the view adapter. The commands are the
// model's. The layout-frame calls answer false (kCmdMissing) for a tracker
// that is not a layout frame.
class ViewPageEditServices : public CFLPageEditServices {
public:
    std::unique_ptr<CFLAbstractTracker> NewLayoutFrameTracker(const FlRect& rect) override;
    std::unique_ptr<CFLAbstractTracker> NewPhotoFrameTracker(const FlRect& rect) override;
    std::unique_ptr<CFLAbstractTracker> NewClipartFrameTracker(const FlRect& rect) override;
    std::unique_ptr<CFLAbstractTracker> NewTextFrameTracker(const FlRect& rect) override;
    std::unique_ptr<CFLAbstractTracker> NewGroupTracker(const FlRect& rect) override;
    std::unique_ptr<CFLAbstractTracker> NewGuideTracker(int position, int orientation,
                                                       const TrackerContext* context) override;
    bool SetPhotoWindowRects(CFLAbstractTracker* layoutFrame, const std::vector<PhotoWindowRect>& windows) override;
    int AddPhotoFrames(CFLAbstractTracker* layoutFrame, const ItemArray& photoFrames) override;
    bool GetPhotoFrames(CFLAbstractTracker* layoutFrame, ItemArray* out) override;

    std::unique_ptr<CFLAbstractCommand> NewAddItemCommand(std::vector<std::unique_ptr<CFLAbstractTracker>> trackers,
                                                          bool checkLimits) override;
    std::unique_ptr<CFLAbstractCommand> NewReplaceLayoutFrameCommand(
        CFLAbstractTracker* oldFrame, std::unique_ptr<CFLAbstractTracker> newFrame) override;
    std::unique_ptr<CFLAbstractCommand> NewDeleteItemCommand(const ItemArray& targets) override;
    std::unique_ptr<CFLAbstractCommand> NewAssociateLayoutFrameCommand(const ItemArray& targets,
                                                                       CFLAbstractTracker* layoutFrame,
                                                                       bool associate) override;
    std::unique_ptr<CFLAbstractCommand> NewAssociateWithFilenameCommand(const ItemArray& selection) override;
    std::unique_ptr<CFLAbstractCommand> NewCancelAssociateWithFilenameCommand(const ItemArray& selection) override;
    std::unique_ptr<CFLAbstractCommand> NewCommandSet() override;
    bool AddToCommandSet(CFLAbstractCommand* set, std::unique_ptr<CFLAbstractCommand>& child) override;
    std::unique_ptr<CFLAbstractCommand> NewReplacePhotoCommand(std::unique_ptr<CFLItemPhoto> photo,
                                                               CFLAbstractTracker* frame) override;
    std::unique_ptr<CFLAbstractCommand> NewReplaceClipartCommand(std::unique_ptr<CFLItemClipart> clipart,
                                                                 CFLAbstractTracker* frame) override;
    std::unique_ptr<CFLAbstractCommand> NewPageBackgroundCommand(CFLAttrPage* attributes,
                                                                 const BgInfo& background) override;
    std::unique_ptr<CFLAbstractCommand> NewReplacePageTemplateCommand(CFLPage* page, CFLPage* templatePage,
                                                                      const char* templateFolder) override;

    bool GetVisiblePageArea(CFLJobController& controller, FlRect* out) override;
    void ShowGuides(CFLJobController& controller, int orientation, bool show) override;
};
