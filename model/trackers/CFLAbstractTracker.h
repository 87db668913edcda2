#pragma once

#include "common/CFLString.h"
#include "model/commands/RedrawArea.h"
#include "model/items/CFLItemShadow.h"
#include "model/records/ColorRGB.h"
#include "model/records/CropAttr.h"
#include "model/records/CutOutAttr.h"
#include "model/records/FillAttr.h"
#include "model/records/ShadowAttr.h"
#include "model/records/StrokeAttr.h"
#include "model/records/TextAttr.h"
#include "model/snapshots/CFLInfo.h"
#include "model/trackers/LayoutFrameLink.h"
#include "model/trackers/TrackerHandleSet.h"
#include "model/trackers/TrackerShadow.h"
#include "model/trackers/TrackerStyle.h"
#include "platform/FlGeometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CFLAbstractItem;
class CFLAbstractViewProxy;
class CFLJobController;
class TrackerContext;
namespace gfx {
class Bitmap;
class Dc;
}

// One object on a page as the editor sees it. The tracker owns the item (the
// content particular to its kind) and holds what every object shares: the
// unrotated rectangle and the rotation about its centre, the selection state,
// the handles shown while selected, the fill, stroke, transparency and flip
// records, the drop shadow (as an item of its own) and the link to a layout
// frame. The page's item arrays, the modes, the commands, the clipboard, the
// drawing and the storage work through its virtual operations; the concrete
// trackers fix the type code and the handle mask and override what their
// kind does differently. What the tracker, its item and its handles ask of
// the job controller and the view adapter they ask through its context
// (TrackerContext.h); without one they answer as without controller.
//
// Geometry is in page units (0.01 mm, y downwards); angles are float degrees
// in [0, 360], positive clockwise on the page; real results become page units
// by truncation toward zero, and the centre of a rectangle is
// (left + (right - left) / 2, top + (bottom - top) / 2) in integer halves.
//
// Attribute operations are gated by the item's AttributeMask: an operation
// whose bit is missing answers 0 (or false) and changes nothing. Results: 1
// done, 0 refused, and the CmdResult codes below -1.
class CFLAbstractTracker {
public:
    using HandleMap = TrackerHandleSet::HandleMap;

    // Deletes the item, the shadow item and every handle. The layout-frame
    // links are undone both ways first: a member leaves the lists of the
    // frames that hold it, and the trackers that name this one as their
    // layout frame forget it, whichever of the two the page frees first.
    virtual ~CFLAbstractTracker();
    CFLAbstractTracker& operator=(const CFLAbstractTracker&) = delete;

    // Geometry, item and selection.

    // The context the tracker works in (not owned); null until a page or the
    // tracker's maker gives one. A copy starts with its original's.
    const TrackerContext* GetContext() const { return context_; }
    // Gives the tracker the context, and with it what the tracker brings
    // along (group members, a text frame's figure). A new context places the
    // handles again for the view it shows. Null leaves the context as it is:
    // a page without one has none to give.
    virtual void SetContext(const TrackerContext* context);

    // A copy with a clone of the item; null here. A copy owns whatever it
    // brought along (a photo frame's caption clone, a layout frame's member
    // clones, a group's member copies) and frees it with itself until the
    // caller takes it (TakeLinkedClone, LayoutFrameMembers::HandOverMembers,
    // the page's registry); see CFLPage.h for who owns what.
    virtual std::unique_ptr<CFLAbstractTracker> Clone(int unused) const;
    virtual int DrawSelection(gfx::Dc* dc, CFLAbstractViewProxy* view, int flag) = 0;
    // Stores the rectangle, then repositions the handles; 1.
    virtual int SetRect(int left, int top, int right, int bottom);
    virtual int SetAngle(float degrees);
    // The tracker takes the item over and hands the one it held (NULL for
    // none) back in `item`: whoever replaces an item keeps the old one. 0,
    // changing nothing, for NULL.
    virtual int SwapItem(std::unique_ptr<CFLAbstractItem>& item);
    // SwapItem for a tracker whose item no one else keeps: the item it held
    // is freed, and so is `item` when the tracker refuses it.
    int SetItem(std::unique_ptr<CFLAbstractItem> item);
    virtual bool GetRect(FlRect* out) const;
    virtual bool GetCenter(FlPoint* out) const;
    virtual bool GetAngle(float* out) const;
    // The rotation of the tracker's photo; 0 and false here.
    virtual bool GetImageRotation(int* out) const;
    // Where a photo frame shows its photo; false here, as for any tracker
    // that is not a photo frame.
    virtual bool GetPhotoRect(FlRect* out) const;
    // The item, which may be null.
    virtual bool GetItem(CFLAbstractItem** out) const;
    // The four corners top-left, top-right, bottom-right, bottom-left, turned
    // with the tracker; with `withStroke` widened to take in the stroke and a
    // margin for the selection outline.
    virtual void GetOutlinePoints(std::vector<FlPoint>* out, bool withStroke);
    // A handle kind (only while selected and `testHandles`), kHitBody, or
    // kHitNone.
    virtual int HitTest(int x, int y, bool testHandles) = 0;
    virtual bool IsSelected() const;
    virtual void Select(bool select);
    virtual int GetTypeCode() const;
    // The item's kind; without item kItemEmptyPhotoFrame for a photo frame,
    // else -1.
    virtual int GetItemKind() const;
    // The item's text operations; kCmdMissing without item.
    virtual int SetText(std::unique_ptr<CFLString>& text);
    virtual int GetText(CFLString** out);
    virtual void SetAutoSize(bool value);
    virtual bool IsAutoSize() const;
    virtual bool IsGrabbed() const;
    virtual void SetGrabbed(bool value);
    virtual bool IsPrimary() const;
    virtual void SetPrimary(bool value);
    virtual void SetActiveHandle(int kind);
    virtual bool GetActiveHandle(int* out) const;
    virtual int GetHandleMask() const;

    // Handles and repainting.

    // Hands the handle areas to the view for repainting.
    virtual void InvalidateHandles(gfx::Dc* dc, CFLAbstractViewProxy* view);
    // Repaints the handles and the widened outline.
    virtual void Invalidate(gfx::Dc* dc, CFLAbstractViewProxy* view);
    // While selected, draws every handle in ascending kind.
    virtual void DrawHandles(gfx::Dc* dc, CFLAbstractViewProxy* view);
    // Replaces `out` by the handles; the handles stay this tracker's.
    virtual bool CopyHandlesTo(HandleMap* out) const;
    // The kind of the first handle, in ascending kind, under the point; 0.
    virtual int HitHandle(int x, int y);
    // Moves the rectangle and the handles; a tracker that owns a linked
    // tracker (a photo frame its caption) moves it along. 1.
    virtual int Offset(int dx, int dy);
    // Recreates or repositions the handles after a geometry change.
    virtual void UpdateHandles() = 0;
    // TrackerHandleSet::Create and Add, for this tracker's rectangle.
    virtual bool CreateHandles(int mask);
    virtual bool DeleteHandles();
    virtual bool AddHandle(int x, int y, int kind);
    // Draws the shadow, then the item. kCmdMissing without view.
    virtual int Draw(gfx::Dc* dc, CFLAbstractViewProxy* view, int flag);

    // Snapshots and geometry changes; the concrete trackers carry them out.

    // A snapshot of the geometry; null here.
    virtual std::unique_ptr<CFLInfo> CreateInfo();
    virtual bool RestoreFromInfo(const CFLInfo* info);
    virtual bool Scale(double sx, double sy, bool keepLeft, bool keepRight, bool keepTop,
                       bool keepBottom);
    virtual bool RotateAbout(float degrees, int cx, int cy, bool relative);
    virtual bool Rotate(float degrees, bool relative);
    // The handle boxes grown by 100, and the sweep of the rotate handle's
    // line; false without context or view adapter.
    virtual bool GetHandleRects(std::vector<RedrawArea>* out);
    // The bounds of the outline, with the stroke, the selection margin and the
    // shadow when `withStrokeAndShadow`.
    virtual bool GetBoundingRect(FlRect* out, bool withStrokeAndShadow);
    // The rectangle scaled by (sx, sy) with the kept sides in place on the
    // rotated tracker. `out` is written whenever the factors are positive
    // and the scaled size is one that page units can hold; the answer says
    // whether the job accepts its size.
    virtual bool GetScaledRect(double sx, double sy, bool keepLeft, bool keepRight, bool keepTop,
                               bool keepBottom, FlRect* out);
    // GetScaledRect with the four flags in bytes 0 to 3 (left, right, top,
    // bottom).
    virtual bool GetScaledRectPacked(double sx, double sy, int flags, FlRect* out);
    // Whether the tracker may move by (dx, dy): its centre, or one of its
    // resize handles, must stay more than 300 units inside the page edges
    // (and so must those of a linked tracker it owns).
    virtual bool CanOffset(int dx, int dy);
    // Photo placement of photo frames; 0 here.
    virtual int SetIndicateType(int type);
    virtual int GetIndicateType(int* out) const;
    // The handle areas, the bounds with stroke and shadow, those of an owned
    // linked tracker and a photo frame's number label.
    virtual bool GetInvalidRects(std::vector<RedrawArea>* out);
    // The move (dx, dy) corrected so that an edge lands on the grid; false
    // when no correction was made.
    virtual bool SnapToGrid(int dx, int dy, FlPoint* out);
    // The move (dx, dy) corrected so that an edge lands on a guide; false
    // when no correction was made.
    virtual bool SnapToGuides(int dx, int dy, FlPoint* out);
    virtual void GetOutlineColor(ColorRGB* out) const;
    virtual void GetPrimaryOutlineColor(ColorRGB* out) const;

    // Attributes.

    // The item's mask; 0 without item.
    virtual int GetAttributeMask() const;
    // A guide takes a stroke although its item's mask has none.
    virtual int SetStroke(StrokeAttr value);
    virtual int GetStroke(StrokeAttr* out) const;
    virtual int SetFlip(int flipWord);
    // Writes 0 first, whether or not the tracker can flip.
    virtual int GetFlip(int* out) const;
    virtual int SetFill(FillAttr value);
    virtual int GetFill(FillAttr* out) const;
    // Replaces the values of the shadow item, or makes one; with `rebuild`
    // the shadow picture is made again for the current geometry.
    virtual bool SetShadow(ShadowAttr value, bool rebuild);
    // `status` (when given): 1, kCmdNoShadow without shadow item, or
    // kCmdShadowNotSupported.
    virtual int GetShadow(ShadowAttr* out, int* status) const;
    virtual int SetTransparency(std::int16_t percent);
    virtual int GetTransparency(std::int16_t* out) const;
    virtual int SetTextStyle(TextAttr style);
    virtual int GetTextStyle(TextAttr* out) const;
    virtual bool IsCaptionText() const;
    virtual void SetCaptionText(bool value);
    virtual int SetCutOut(std::string shapePath, std::int16_t index);
    virtual int GetCutOut(CutOutAttr* out) const;
    virtual int SetBrightnessContrast(std::int16_t brightness, std::int16_t contrast);
    virtual int GetBrightnessContrast(std::int16_t* brightness, std::int16_t* contrast) const;
    virtual int SetCropRect(const CropAttr& crop);
    virtual int GetCropRect(CropAttr* out) const;
    virtual int SetSepiaMono(int type, std::int16_t value);
    virtual int GetSepiaMono(int* type, std::int16_t* value) const;
    virtual int SetSoftEdge(std::int16_t softEdge);
    virtual int GetSoftEdge(std::int16_t* out) const;
    virtual int SetColorBalance(std::int16_t red, std::int16_t green, std::int16_t blue);
    virtual int GetColorBalance(std::int16_t* red, std::int16_t* green,
                                std::int16_t* blue) const;

    // Shadows and bitmaps.

    // Makes the shadow item; kCmdShadowFailed here (no shadow possible).
    virtual int CreateShadow(const ShadowAttr& values, bool buildBitmap);
    // Makes the shadow item again from its own values for the current
    // geometry; a shadow switched off leaves no shadow item.
    virtual int RebuildShadow();
    // Adopts the shadow item, deleting the current one (unless it is the one
    // given). On false the shadow stays the caller's.
    virtual bool ReplaceShadow(CFLItemShadow* shadow);
    virtual CFLItemShadow* GetShadowItem() const;
    virtual int DeleteShadow();
    // Frees the memory-heavy bitmaps of a tracker off the current page.
    virtual bool ReleaseBitmaps();
    virtual bool RestoreBitmaps();
    // Only what an output render draws from, before the page's shadows are
    // made again: by default what the screen draws from.
    virtual bool RestoreBitmapsForOutput();

    // Pass-through to the item.

    virtual void SetTextLayout(std::vector<std::int32_t> layout);
    virtual int GetTextLayout(std::vector<std::int32_t>* out) const;
    virtual void SetLayoutDirty(bool dirty);
    virtual bool IsLayoutDirty() const;
    virtual int SetCurve(int curve);
    virtual int GetCurve(int* out) const;
    virtual int SetCurveRadius(int radius);
    virtual int GetCurveRadius(int* out) const;
    // The figure that draws a text frame's fill and border (not owned by the
    // caller); null here and while the frame has none.
    virtual CFLAbstractTracker* GetFrameFigureTracker() const;

    // Links: the layout frame a member belongs to, a photo frame's caption.

    // `frame` is not owned; the link is undone when either tracker is freed.
    virtual bool AssociateLayoutFrame(CFLAbstractTracker* frame);
    virtual int ClearLayoutFrame();
    virtual CFLAbstractTracker* GetLayoutFrame() const;
    virtual bool IsAssociated() const;
    // The caption, made and linked both ways when there is none yet: a new
    // caption is handed to the caller in `made` (its owner until a page takes
    // it), while one that exists stays where it is and `made` is left alone.
    // Null here, and when a caption cannot be made.
    virtual CFLAbstractTracker* CreateCaption(std::unique_ptr<CFLAbstractTracker>* made);
    virtual CFLAbstractTracker* DetachCaption();
    // The other end of a caption link (not owned); null here.
    virtual CFLAbstractTracker* GetLinkedTracker() const;
    virtual bool SetLinkedTracker(CFLAbstractTracker* tracker);
    // The tracker that owns the link (moves and repaints the pair); null here.
    virtual CFLAbstractTracker* GetLinkOwner() const;
    // The linked tracker when this tracker owns the link (a photo frame its
    // caption); else null.
    CFLAbstractTracker* OwnedLinkedTracker() const;
    // The caption a clone made with its linked tracker brought along, handed
    // from the clone to the caller of Clone; null when it brought none or
    // gave it already. The caption stays linked.
    static std::unique_ptr<CFLAbstractTracker> TakeLinkedClone(CFLAbstractTracker& clone);
    // The item's DeleteChildren: frees the members a group of new trackers
    // owns, never those of a placed group.
    virtual int DeleteChildren();
    // Appends this tracker to `out`, emptied first when `clear`; 1. A group
    // appends its members instead, so that the members of pasted groups can
    // be gathered without the groups coming twice.
    virtual int CollectTrackers(std::vector<CFLAbstractTracker*>* out, bool clear);
    virtual int SetBitmap(std::shared_ptr<gfx::Bitmap> bitmap);
    virtual int GetBitmap(std::shared_ptr<gfx::Bitmap>* out) const;
    virtual int RebuildImage(int loadMode, FlSize* size, int flags);

    // A guide asked whether `tracker`, moved by `offset`, comes close enough
    // to snap to it; on true `offset` holds the snapped move. False here.
    virtual bool SnapTracker(CFLAbstractTracker* tracker, FlPoint* offset);

    // The scratch number the page gives each tracker while it clones an item
    // array, to re-link layout-frame members and captions in the copy.
    int GetCloneIndex() const { return cloneIndex_; }
    void SetCloneIndex(int index) { cloneIndex_ = index; }

    // Keys of a page file, meaningful only while a page is written or read:
    // the number of the item array the tracker stands in (0 on the page), the
    // path of the layout-frame file its layout frame shows, and for a caption
    // the z order (the clone index) of its photo frame. Copies start without
    // them.
    int GetGroupId() const { return groupId_; }
    void SetGroupId(int id) { groupId_ = id; }
    const std::string& GetAssociatedLayoutFramePath() const { return layoutFramePath_; }
    void SetAssociatedLayoutFramePath(std::string path) { layoutFramePath_ = std::move(path); }
    const std::string& GetAssociatedPhotoKey() const { return photoKey_; }
    void SetAssociatedPhotoKey(std::string key) { photoKey_ = std::move(key); }

    // No page comes near this coordinate (2.6 km): a geometry beyond it
    // cannot be placed, scaled or turned in page units.
    static constexpr int kCoordinateLimit = 1 << 28;

protected:
    CFLAbstractTracker(int left, int top, int right, int bottom);
    // Copies the geometry, the attribute records, the states and the type;
    // clones the item and the shadow item. The copy has no handles and no
    // layout frame (the page re-links it) but stays associated.
    CFLAbstractTracker(const CFLAbstractTracker& other);

    // Makes and places the handles of a copy, which the copy constructor
    // leaves without.
    void PlaceCopyHandles();
    // GetScaledRect without asking the job: false only when `out` cannot be
    // written.
    bool ComputeScaledRect(double sx, double sy, bool keepLeft, bool keepRight, bool keepTop,
                           bool keepBottom, FlRect* out) const;
    // The distance of the rotate handle above the top edge: the view's
    // rotate-handle offset, 1 without context or view adapter.
    int RotateHandleDistance() const;
    // The controller and the view adapter of the context; null without.
    CFLJobController* Controller() const;
    CFLAbstractViewProxy* ViewProxy() const;
    // Draws the shadow item while its shadow is on: its answer, else 1.
    int DrawShadowItem(gfx::Dc* dc, CFLAbstractViewProxy* view);
    bool HasAttribute(int bit) const { return (GetAttributeMask() & bit) != 0; }
    // Clears another tracker's associated flag but leaves its layout-frame
    // reference: a layout frame lets a member go without notifying it, so
    // that undo can add it back.
    static void ClearAssociatedFlag(CFLAbstractTracker* member) { member->frameLink_.ClearAssociatedFlag(); }
    // The linked clone this copy brought and still owns, now the caller's;
    // null here.
    virtual std::unique_ptr<CFLAbstractTracker> ReleaseLinkedClone();
    // A layout frame's member list took or let go of `member`, or makes room
    // for it first (LayoutFrameLink).
    static void NoteListed(CFLAbstractTracker* frame, CFLAbstractTracker* member)
    {
        member->frameLink_.NoteListed(frame);
    }
    static void NoteUnlisted(CFLAbstractTracker* frame, CFLAbstractTracker* member)
    {
        member->frameLink_.NoteUnlisted(frame);
    }
    static void ReserveListing(CFLAbstractTracker* member) { member->frameLink_.ReserveListing(); }
    // A member held in this tracker's list is being freed; a layout frame
    // drops it. Nothing here.
    virtual void ForgetMember(const CFLAbstractTracker* member);

    float angle_ = 0.0f;
    FlRect rect_;
    TrackerStyle style_;
    std::unique_ptr<CFLAbstractItem> item_;
    TrackerHandleSet handles_;
    bool selected_ = false;
    bool grabbed_ = false;
    bool primary_ = false;
    int typeCode_ = 0;
    int handleMask_ = 0;
    int indicateType_ = 2;
    int cloneIndex_ = 0;
    TrackerShadow shadowItem_;
    bool autoSize_ = true;

private:
    friend class LayoutFrameLink;

    bool StrokeAllowed() const;

    LayoutFrameLink frameLink_;
    int groupId_ = 0;
    std::string layoutFramePath_;
    std::string photoKey_;
    const TrackerContext* context_ = nullptr;
};
