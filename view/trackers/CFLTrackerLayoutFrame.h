#pragma once

#include "model/geometry/PhotoWindowRect.h"
#include "model/trackers/LayoutFrameMembers.h"
#include "view/trackers/CFLTrackerImgFrame.h"

#include <cstdint>
#include <memory>
#include <vector>

// The tracker of a layout frame: a frame picture over the whole page with
// transparent photo windows. Besides the picture's geometry it keeps the
// windows (rectangles with angles in page units) and the trackers associated
// with it (the photo frames in its windows, and whatever else was associated,
// lines included), which move, scale, turn and mirror together with it. It
// turns only to right angles and then covers the page again.
//
// Who owns the members: the page's registry, except for the clones a copy
// made with its members brought (each with its caption), which the copy owns
// until HandOverMembers gives them to the caller; freed with the copy
// otherwise. Each member names the frame as its layout frame; a member freed
// before the frame leaves its list, and a frame freed before its members
// unlinks those that still name it.
class CFLTrackerLayoutFrame : public CFLTrackerImgFrame, public LayoutFrameMembers {
public:
    // Eight size handles, no rotate handle, red outlines; the windows are
    // copied when given.
    CFLTrackerLayoutFrame(int left, int top, int right, int bottom,
                          const std::vector<PhotoWindowRect>* windows = nullptr);
    ~CFLTrackerLayoutFrame() override;

    // The copy has the windows. With `withPhotoFrames` every member is
    // cloned with its caption and associated with the copy, which owns those
    // clones (see the class comment). Null when a member cannot be cloned.
    std::unique_ptr<CFLAbstractTracker> Clone(int withPhotoFrames) const override;
    // For output (`flag` 1) a full-quality copy is drawn instead: the kept
    // render copy, else one made for this draw (kCmdMissing when none can be
    // made); otherwise the shadow and the picture.
    int Draw(gfx::Dc* dc, CFLAbstractViewProxy* view, int flag) override;
    // kHitBody when the rectangle is hit (a handle counts as the body) and no
    // tracker beneath the frame is hit at the point, so that the photos in
    // the windows can be clicked through the frame; else kHitNone.
    int HitTest(int x, int y, bool testHandles) override;
    // The rectangle's handles, then every member's.
    void UpdateHandles() override;
    // Windows, members and frame move together; 1.
    int Offset(int dx, int dy) override;
    // The frame's own rule, and every member must be able to move as well.
    bool CanOffset(int dx, int dy) override;
    // The rectangle GetScaledRect makes (whatever its verdict on the size;
    // false when it makes none), windows and members mapped into it.
    bool Scale(double sx, double sy, bool keepLeft, bool keepRight, bool keepTop,
               bool keepBottom) override;
    // Only to 0, 90, 180 or 270 degrees, and only with a known page size and
    // a frame with both sides: windows and members turn about the frame's
    // centre, then everything is refitted to the page. A refused turn
    // changes nothing.
    bool Rotate(float degrees, bool relative) override;
    // A layout frame does not turn about a pivot; false.
    bool RotateAbout(float degrees, int px, int py, bool relative) override;
    // Notes how the word mirrors the page at the frame's angle, then stores
    // it as any tracker does; a refused word changes nothing.
    int SetFlip(int flipWord) override;
    // The frame's rectangle, angle, windows and member list with one
    // snapshot per member; null when a member makes none.
    std::unique_ptr<CFLInfo> CreateInfo() override;
    // Takes back angle, rectangle and windows of a layout-frame snapshot
    // (the members are restored by the snapshot itself; the association is
    // left alone); false for another snapshot.
    bool RestoreFromInfo(const CFLInfo* info) override;
    // The frame's areas, then each member's; false when the frame's fail.
    bool GetInvalidRects(std::vector<RedrawArea>* out) override;
    // Frees the member clones the frame owns, with their captions, which
    // leave the list; members the page owns stay. 0 when it owned none,
    // else 1.
    int DeleteChildren() override;
    // A layout frame belongs to no other layout frame.
    bool AssociateLayoutFrame(CFLAbstractTracker* frame) override;
    int ClearLayoutFrame() override;
    CFLAbstractTracker* GetLayoutFrame() const override;

    // The full-quality copy that page rendering makes once and keeps while it
    // renders the page in pieces, so that it is not made again for every
    // piece. The frame owns it; a clone starts without one.
    void SetRenderCopy(std::unique_ptr<CFLTrackerImgFrame> copy) { renderCopy_ = std::move(copy); }
    void ClearRenderCopy() { renderCopy_.reset(); }
    CFLTrackerImgFrame* GetRenderCopy() const { return renderCopy_.get(); }

    const std::vector<PhotoWindowRect>& GetPhotoWindowRects() const override { return windows_; }
    // Replaces the windows; true.
    bool SetPhotoWindowRects(std::vector<PhotoWindowRect> windows);
    // The members in their order; 1 (0 for null).
    int GetPhotoFrames(const std::vector<CFLAbstractTracker*>** out) const override;
    void HandOverMembers(std::vector<std::unique_ptr<CFLAbstractTracker>>* out) override;
    // kCmdMissing for null; kCmdAssociationRefused for a layout frame, a guide,
    // a member already listed, or a tracker that refuses the frame; else the
    // tracker is associated and appended, 1.
    int AddPhotoFrame(CFLAbstractTracker* tracker) override;
    // kCmdMissing for null; kCmdNotAssociated when it is not listed. Else it
    // leaves the list and loses its associated flag; with `notify` it also
    // forgets the frame, without it it keeps naming the frame so that undo
    // can add it back. 1.
    int RemovePhotoFrame(CFLAbstractTracker* tracker, bool notify) override;
    bool HasPhotoFrame(CFLAbstractTracker* tracker) const;

    // The flip command's mirroring: only at 0, 90, 180 or 270 degrees, with a
    // known page size and a frame with both sides. The frame is refitted to
    // the page, windows and members are mirrored about its centre on the
    // axes the word changes on the page, and the word is stored (SetFlip's
    // answer).
    bool ApplyFlip(int flipWord) override;
    bool MapPhotoWindows(const FlRect& oldFrame, const FlRect& newFrame, float frameAngle) override;
    // Whether a tracker below the frame in the current item array is hit.
    bool IsTrackerBeneathHit(int x, int y, bool testHandles);

    // The flip word as it acts on the page at the angle: at 90 and 270
    // degrees bits 0x1 and 0x100 trade places (into `*io`, which the caller
    // clears first), else the word itself. False for an angle that cannot be
    // reduced.
    static bool MapFlipToAngle(int flipWord, float angle, int* io);

private:
    CFLTrackerLayoutFrame(const CFLTrackerLayoutFrame& other);

    // How the frame is fitted to the page at an angle: the page-covering
    // rectangle, the factors that bring windows and members along, and the
    // frame's rectangle scaled by them.
    struct PageFit {
        FlRect target;
        double sx = 0;
        double sy = 0;
    };
    // False without job controller or page size, for a frame without both
    // sides, or when the scaled rectangle cannot be made.
    bool PlanPageFit(float angle, PageFit* out);
    // Scales the contents, moves them to the target's centre and gives the
    // frame the target rectangle.
    void FitToPage(const PageFit& fit);
    // As Scale about the centre, mapping windows and members as if the frame
    // stood upright: they have already been turned on the page.
    bool ScaleContents(double sx, double sy);
    bool MapWindowsAt(const FlRect& oldFrame, const FlRect& newFrame, float frameAngle);
    bool MapMembersAt(const FlRect& oldFrame, const FlRect& newFrame, float frameAngle);
    void OffsetPhotoWindows(int dx, int dy);
    void OffsetPhotoFrames(int dx, int dy);
    // Turns by `angle` (relative) or to it about the frame's centre.
    bool RotatePhotoWindows(float angle, bool relative);
    bool RotatePhotoFrames(float angle, bool relative);

    // On which page axes the word changes the mirroring the frame shows.
    struct FlipChange {
        bool horizontal = false;
        bool vertical = false;
    };
    bool GetFlipChange(int flipWord, FlipChange* out) const;
    bool FlipPhotoWindows(int flipWord);
    bool FlipPhotoFrames(int flipWord);

    void ForgetMember(const CFLAbstractTracker* member) override;

    std::vector<PhotoWindowRect> windows_;
    // Not owned; see the class comment.
    std::vector<CFLAbstractTracker*> members_;
    // The member clones and their captions this copy brought, until handed
    // over.
    std::vector<std::unique_ptr<CFLAbstractTracker>> ownedClones_;
    // The flip word as it acts on the page (MapFlipToAngle).
    std::int32_t mappedFlip_ = 0;
    std::unique_ptr<CFLTrackerImgFrame> renderCopy_;
};
