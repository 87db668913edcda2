#pragma once

#include "view/trackers/CFLTrackerImgFrame.h"

class CFLItemPhoto;

// The tracker of a photo frame: a frame that shows a photo fitted inside it
// or covering it (its indicate type), or no photo at all (an empty frame,
// item kind 10), and that may have a caption text frame linked to it. The
// frame owns the link: it drags and repaints its caption along.
class CFLTrackerPhotoFrame : public CFLTrackerImgFrame {
public:
    // Empty, the photo covering the frame once it gets one, no caption.
    CFLTrackerPhotoFrame(int left, int top, int right, int bottom);
    // A placed caption is not the frame's to free, but it stops pointing at
    // it; a caption clone the frame still owns goes with it.
    ~CFLTrackerPhotoFrame() override;

    // With `withCaption` and a caption, the copy gets a copy of the caption
    // linked to it, which the copy owns until TakeLinkedClone hands it to the
    // caller; null when the caption cannot be copied. Otherwise the copy has
    // no caption.
    std::unique_ptr<CFLAbstractTracker> Clone(int withCaption) const override;
    // kCmdMissing without the view's adapter; while selected the frame
    // outline and the handles; 1.
    int DrawSelection(gfx::Dc* dc, CFLAbstractViewProxy* view, int flag) override;
    std::unique_ptr<CFLAbstractTracker> ReleaseLinkedClone() override;
    int GetTypeCode() const override;
    // For output (`flag` 1) a full-quality copy is drawn instead: the kept
    // render copy, else one made for this draw (kCmdMissing when none can be
    // made). Otherwise the shadow, then the
    // frame with its photo, or empty, through the view's adapter.
    int Draw(gfx::Dc* dc, CFLAbstractViewProxy* view, int flag) override;
    // Null empties the frame, handing its item back in `item` like any
    // other swap.
    int SwapItem(std::unique_ptr<CFLAbstractItem>& item) override;
    // 0 when the placement is already so.
    int SetIndicateType(int type) override;
    int GetIndicateType(int* out) const override;
    // The photo's mask, or the empty frame's own.
    int GetAttributeMask() const override;
    // Where the photo lies when it is fitted inside; the frame itself when it
    // covers the frame, when the frame is empty, or for another placement.
    // False only when a fitted photo cannot be placed.
    bool GetPhotoRect(FlRect* out) const override;
    // The photo's rotation; false without photo.
    bool GetImageRotation(int* out) const override;

    // The caption; when there is none yet, a new one, linked both ways and
    // handed over in `made`: a strip 1500 high right below the frame and as
    // wide, its text "dummy" centred. Null for a null `made`.
    CFLAbstractTracker* CreateCaption(std::unique_ptr<CFLAbstractTracker>* made) override;
    // The caption, no longer linked to this frame; null when there was none.
    CFLAbstractTracker* DetachCaption() override;
    CFLAbstractTracker* GetLinkedTracker() const override;
    bool SetLinkedTracker(CFLAbstractTracker* tracker) override;
    // The frame itself.
    CFLAbstractTracker* GetLinkOwner() const override;

    // As the image frame's, but a photo's shadow has the shape of what the
    // frame shows of it, turned with it, and an empty frame casts the shadow
    // of its rectangle, made transparent and cut out as the frame is.
    int CreateShadow(const ShadowAttr& values, bool withImage) override;
    // Nothing: output draws the photo from a copy decoded for it, and the
    // shadow, still made from the screen's picture, loads that picture for
    // the moment when it is rebuilt.
    bool RestoreBitmapsForOutput() override;

    // The item when it is a photo.
    bool GetPhotoItem(CFLItemPhoto** out) const;

    // The full-quality copy that page rendering keeps while the pieces that
    // show the frame are drawn, so that the photo is not decoded again for
    // every piece. The frame owns it; a clone starts without one.
    void SetRenderCopy(std::unique_ptr<CFLTrackerImgFrame> copy) { renderCopy_ = std::move(copy); }
    // A render copy for drawing on the Dc through the view's adapter: its
    // photo decoded only as large as the frame shows it there, as
    // CreateRenderCopy's when the adapter cannot say how large that is.
    std::unique_ptr<CFLTrackerImgFrame> CreateOutputCopy(const gfx::Dc& dc, CFLAbstractViewProxy* view) const;
    void ClearRenderCopy() { renderCopy_.reset(); }
    bool HasRenderCopy() const { return renderCopy_ != nullptr; }

private:
    // Without the caption: a copy links to one only through Clone.
    CFLTrackerPhotoFrame(const CFLTrackerPhotoFrame& other);

    // The shadow picture of the photo as it shows in the frame; null when
    // the photo cannot be placed.
    std::shared_ptr<gfx::Bitmap> PhotoShadow(const gfx::Bitmap& picture, const ShadowAttr& values,
                                             double scales[2]) const;
    // The shadow picture of the empty frame's rectangle.
    std::shared_ptr<gfx::Bitmap> EmptyFrameShadow(const ShadowAttr& values, double scales[2]) const;

    int emptyAttributeMask_;
    // Not owned: the caption belongs to its page like any tracker (or to
    // broughtCaption_ below).
    CFLAbstractTracker* caption_ = nullptr;
    // The caption clone a copy brought, until TakeLinkedClone hands it on.
    std::unique_ptr<CFLAbstractTracker> broughtCaption_;
    // The full-quality copy an output rendering keeps across its pieces.
    std::unique_ptr<CFLTrackerImgFrame> renderCopy_;
};
