/*
 * Implements the shared base of the page objects: it stores geometry and states itself and
 * forwards content calls to the owned item. Changes to the rectangle or the context are stored
 * first and then passed on to the derived class through UpdateHandles. Drawing runs from the
 * shadow item to the item and stops at the first failure. Operations that depend on the kind of
 * object have neutral answers here, such as null, false or 0, for derived trackers to override.
 */
#include "model/trackers/CFLAbstractTracker.h"

#include "model/CmdResult.h"
#include "model/geometry/ModelGeometry.h"
#include "model/handles/CFLAbstractHandle.h"
#include "model/items/CFLAbstractItem.h"
#include "model/items/ItemKind.h"
#include "model/trackers/TrackerContext.h"
#include "model/trackers/TrackerType.h"

CFLAbstractTracker::CFLAbstractTracker(int left, int top, int right, int bottom)
    : rect_{left, top, right, bottom}
{
}

CFLAbstractTracker::CFLAbstractTracker(const CFLAbstractTracker& other)
    : angle_(other.angle_),
      rect_(other.rect_),
      stroke_(other.stroke_),
      fill_(other.fill_),
      transparency_(other.transparency_),
      flip_(other.flip_),
      selected_(other.selected_),
      grabbed_(other.grabbed_),
      primary_(other.primary_),
      typeCode_(other.typeCode_),
      handleMask_(other.handleMask_),
      indicateType_(other.indicateType_),
      outlineColor_(other.outlineColor_),
      primaryOutlineColor_(other.primaryOutlineColor_),
      cloneIndex_(other.cloneIndex_),
      autoSize_(other.autoSize_),
      context_(other.context_)
{
    // Carries over which handle is active, not the handles themselves.
    handles_.SetActive(other.handles_.Active());
    frameLink_.CopyAssociationFrom(other.frameLink_);
    if (other.shadowItem_) {
        std::unique_ptr<CFLAbstractItem> copy = other.shadowItem_->Clone();
        // Clone answers with the base type, so ownership is released and taken over at once under
        // the shadow type. The cast relies on a shadow item cloning to another shadow item.
        shadowItem_.reset(static_cast<CFLItemShadow*>(copy.release()));
        if (shadowItem_)
            shadowItem_->SetTracker(this);
    }
    if (other.item_) {
        item_ = other.item_->Clone();
        // Binds the clone to this copy, not to the tracker it was cloned from.
        if (item_)
            item_->SetTracker(this);
    }
}

CFLAbstractTracker::~CFLAbstractTracker()
{
    // The frames that list this tracker drop it here, as trackers; the link
    // undoes the rest both ways as it goes.
    for (CFLAbstractTracker* frame : frameLink_.ListedBy())
        frame->ForgetMember(this);
}

void CFLAbstractTracker::SetContext(const TrackerContext* context)
{
    // Giving the same context again returns here too, so the handles are not placed a second time.
    if (!context || context == context_)
        return;
    // Must be stored before UpdateHandles, since handle placement looks up the view through the
    // context.
    context_ = context;
    UpdateHandles();
}

CFLJobController* CFLAbstractTracker::Controller() const { return context_ ? &context_->Controller() : nullptr; }

CFLAbstractViewProxy* CFLAbstractTracker::ViewProxy() const { return context_ ? context_->ViewProxy() : nullptr; }

std::unique_ptr<CFLAbstractTracker> CFLAbstractTracker::Clone(int) const { return nullptr; }

int CFLAbstractTracker::SetRect(int left, int top, int right, int bottom)
{
    rect_ = {left, top, right, bottom};
    UpdateHandles();
    return 1;
}

int CFLAbstractTracker::SetAngle(float degrees)
{
    // Stored as given, without wrapping, so the caller passes an angle already in range. The
    // handles are not updated here.
    angle_ = degrees;
    return 1;
}

int CFLAbstractTracker::SwapItem(std::unique_ptr<CFLAbstractItem>& item)
{
    if (!item)
        return 0;
    item_.swap(item);
    // After the swap item_ is the new item, so this binds that one; the old item leaves through
    // the reference parameter.
    item_->SetTracker(this);
    return 1;
}

int CFLAbstractTracker::SetItem(std::unique_ptr<CFLAbstractItem> item)
{
    // Goes through the virtual SwapItem, so a derived tracker's own handling or refusal applies
    // here as well.
    return SwapItem(item);
}

bool CFLAbstractTracker::GetRect(FlRect* out) const
{
    if (!out)
        return false;
    *out = rect_;
    return true;
}

bool CFLAbstractTracker::GetCenter(FlPoint* out) const
{
    // The angle plays no part, because the tracker turns about this very point. Left 10 and right
    // 15 give x = 10 + 5 / 2 = 12.
    if (!out)
        return false;
    *out = GetRectCenter(rect_);
    return true;
}

bool CFLAbstractTracker::GetAngle(float* out) const
{
    if (!out)
        return false;
    *out = angle_;
    return true;
}

bool CFLAbstractTracker::GetImageRotation(int* out) const
{
    // Written although the answer is false, so a caller that ignores the result still reads a
    // defined value.
    if (out)
        *out = 0;
    return false;
}

bool CFLAbstractTracker::GetPhotoRect(FlRect*) const { return false; }

bool CFLAbstractTracker::GetItem(CFLAbstractItem** out) const
{
    // True means that `out` was written, not that an item exists. The tracker keeps ownership of
    // the item.
    if (!out)
        return false;
    *out = item_.get();
    return true;
}

bool CFLAbstractTracker::IsSelected() const { return selected_; }
void CFLAbstractTracker::Select(bool select) { selected_ = select; }
int CFLAbstractTracker::GetTypeCode() const { return typeCode_; }

int CFLAbstractTracker::GetItemKind() const
{
    // An item's own kind takes precedence, so a photo frame counts as empty only while it holds no
    // item. CFLRInfoCropCutout relies on that answer to leave out the crop.
    if (item_)
        return item_->GetKind();
    return typeCode_ == kTrackerPhotoFrame ? kItemEmptyPhotoFrame : -1;
}

int CFLAbstractTracker::SetText(std::unique_ptr<CFLString>& text)
{
    return item_ ? item_->SetText(text) : kCmdMissing;
}

int CFLAbstractTracker::GetText(CFLString** out)
{
    return item_ ? item_->GetText(out) : kCmdMissing;
}

void CFLAbstractTracker::SetAutoSize(bool value) { autoSize_ = value; }
bool CFLAbstractTracker::IsAutoSize() const { return autoSize_; }
bool CFLAbstractTracker::IsGrabbed() const { return grabbed_; }
void CFLAbstractTracker::SetGrabbed(bool value) { grabbed_ = value; }
bool CFLAbstractTracker::IsPrimary() const { return primary_; }
void CFLAbstractTracker::SetPrimary(bool value) { primary_ = value; }

int CFLAbstractTracker::Draw(gfx::Dc* dc, CFLAbstractViewProxy* view, int flag)
{
    if (!view)
        return kCmdMissing;
    // The shadow goes first so that the item paints over it; any result but 1 ends the drawing
    // before the item.
    const int result = DrawShadowItem(dc, view);
    if (result != 1)
        return result;
    return item_ ? item_->Draw(dc, view, flag) : 1;
}

int CFLAbstractTracker::DrawShadowItem(gfx::Dc* dc, CFLAbstractViewProxy* view)
{
    if (!shadowItem_)
        return 1;
    ShadowAttr values;
    shadowItem_->GetShadowAttr(&values, nullptr);
    // A shadow that is switched off counts as success, so Draw still goes on to the item.
    return values.dropShadow != 0 ? shadowItem_->Draw(dc, view, 0) : 1;
}

std::unique_ptr<CFLInfo> CFLAbstractTracker::CreateInfo() { return nullptr; }
bool CFLAbstractTracker::RestoreFromInfo(const CFLInfo*) { return false; }
bool CFLAbstractTracker::Scale(double, double, bool, bool, bool, bool) { return false; }
bool CFLAbstractTracker::RotateAbout(float, int, int, bool) { return false; }
bool CFLAbstractTracker::Rotate(float, bool) { return false; }

void CFLAbstractTracker::SetTextLayout(std::vector<std::int32_t> layout)
{
    if (item_)
        item_->SetTextLayout(std::move(layout));
}

int CFLAbstractTracker::GetTextLayout(std::vector<std::int32_t>* out) const
{
    // Without an item the answer is 0 and `out` is left untouched.
    return item_ ? item_->GetTextLayout(out) : 0;
}

void CFLAbstractTracker::SetLayoutDirty(bool dirty)
{
    if (item_)
        item_->SetLayoutDirty(dirty);
}

bool CFLAbstractTracker::IsLayoutDirty() const { return item_ && item_->IsLayoutDirty(); }

int CFLAbstractTracker::SetCurve(int) { return 0; }

int CFLAbstractTracker::GetCurve(int* out) const
{
    // The curve reads as 0 here, while the returned 0 says that the operation is not supported.
    if (out)
        *out = 0;
    return 0;
}

int CFLAbstractTracker::SetCurveRadius(int) { return 0; }

int CFLAbstractTracker::GetCurveRadius(int* out) const
{
    if (out)
        *out = 0;
    return 0;
}

int CFLAbstractTracker::DeleteChildren() { return item_ ? item_->DeleteChildren() : 0; }

int CFLAbstractTracker::CollectTrackers(std::vector<CFLAbstractTracker*>* out, bool clear)
{
    if (!out)
        return kCmdMissing;
    // With two entries already in `out`, clear = false leaves three and clear = true leaves just
    // this tracker.
    if (clear)
        out->clear();
    out->push_back(this);
    return 1;
}

int CFLAbstractTracker::SetBitmap(std::shared_ptr<gfx::Bitmap> bitmap)
{
    // Without an item the passed reference is simply dropped, and 0 tells the caller that nothing
    // was stored.
    return item_ ? item_->SetBitmap(std::move(bitmap)) : 0;
}

int CFLAbstractTracker::GetBitmap(std::shared_ptr<gfx::Bitmap>* out) const
{
    return item_ ? item_->GetBitmap(out) : 0;
}

// The size is not written here, so the caller must check the result before using it.
int CFLAbstractTracker::RebuildImage(int, FlSize*, int) { return 0; }
