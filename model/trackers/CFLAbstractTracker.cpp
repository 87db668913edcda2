#include "model/trackers/CFLAbstractTracker.h"

#include "model/CFLJobController.h"
#include "model/CmdResult.h"
#include "model/geometry/GeometryHelpers.h"
#include "model/geometry/ModelGeometry.h"
#include "model/handles/CFLHandleRotate.h"
#include "model/handles/CFLHandleSize.h"
#include "model/handles/CFLHandleTextCurve.h"
#include "model/items/CFLAbstractItem.h"
#include "model/items/ItemKind.h"
#include "model/records/AttributeMask.h"
#include "model/trackers/TrackerType.h"
#include "model/CFLAbstractViewProxy.h"
#include "platform/RealToInt.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// An object may be pushed partly off the page, but its centre or one of its
// resize handles stays this far inside every page edge.
constexpr int kPageEdgeMargin = 300;
// The side of a photo frame's number label.
constexpr int kFrameNumberSquare = 500;
// Handle boxes are repainted this much larger than they are.
constexpr int kHandleRepaintMargin = 100;
// A scaled rectangle beyond this side could not even be placed in page units,
// let alone be accepted.
constexpr double kMaxScaledSide = CFLAbstractTracker::kCoordinateLimit;

// The order in which CreateHandles makes handles: the rotate handle first,
// then the sides and corners clockwise from the top left.
constexpr int kHandleCreationOrder[] = {
    kHandleRotate, kHandleTopLeft,    kHandleTop,    kHandleTopRight,
    kHandleRight,  kHandleBottomRight, kHandleBottom, kHandleBottomLeft,
    kHandleLeft,   kHandleCentre,     kHandleTextCurve,
};

bool OutsideInnerPage(int x, int y, const FlSize& page)
{
    return x < kPageEdgeMargin + 1 || y < kPageEdgeMargin + 1 || x >= page.cx - kPageEdgeMargin
        || y >= page.cy - kPageEdgeMargin;
}

// The correction that moves an edge at `v` onto the nearer line of a grid of
// step `s`: back to the previous line, or on to the next (a tie goes on).
int GridCorrection(int v, int s)
{
    const int previous = -(v % s);
    const int next = s * (v / s + 1) - v;
    return std::abs(previous) < std::abs(next) ? previous : next;
}

// Of the corrections of two opposite edges the smaller; a tie goes to the
// second (right or bottom) edge.
int SmallerCorrection(int first, int second)
{
    return std::abs(first) < std::abs(second) ? first : second;
}

// Each side moved by its delta; sides that page units cannot hold are
// clamped, as the handles of a far-bowed text frame lie near their limits.
FlRect MovedSides(const FlRect& r, int dl, int dt, int dr, int db)
{
    auto moved = [](int side, int delta) { return ClampTruncToInt(double(side) + delta); };
    return {moved(r.left, dl), moved(r.top, dt), moved(r.right, dr), moved(r.bottom, db)};
}

FlRect Inflated(const FlRect& r, int by)
{
    return MovedSides(r, -by, -by, by, by);
}

RedrawArea MakeArea(const FlRect& r, int kind)
{
    return {r.left, r.top, r.right, r.bottom, kind};
}

}  // namespace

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
      activeHandle_(other.activeHandle_),
      typeCode_(other.typeCode_),
      handleMask_(other.handleMask_),
      indicateType_(other.indicateType_),
      outlineColor_(other.outlineColor_),
      primaryOutlineColor_(other.primaryOutlineColor_),
      cloneIndex_(other.cloneIndex_),
      autoSize_(other.autoSize_),
      associated_(other.associated_)
{
    if (other.shadowItem_) {
        std::unique_ptr<CFLAbstractItem> copy = other.shadowItem_->Clone();
        shadowItem_.reset(static_cast<CFLItemShadow*>(copy.release()));
        if (shadowItem_)
            shadowItem_->SetTracker(this);
    }
    // The item last: nothing may fail once the raw member holds it, as a
    // copy that fails to construct never frees it.
    if (other.item_) {
        item_ = other.item_->Clone().release();
        if (item_)
            item_->SetTracker(this);
    }
}

void CFLAbstractTracker::PlaceCopyHandles()
{
    CreateHandles(handleMask_);
    UpdateHandles();
}

CFLAbstractTracker::~CFLAbstractTracker()
{
    for (CFLAbstractTracker* frame : listedBy_)
        frame->ForgetMember(this);
    LinkLayoutFrame(nullptr);
    for (CFLAbstractTracker* member : namedBy_) {
        member->layoutFrame_ = nullptr;
        member->associated_ = false;
    }
    delete item_;
}

std::unique_ptr<CFLAbstractTracker> CFLAbstractTracker::Clone(int) const { return nullptr; }

int CFLAbstractTracker::SetRect(int left, int top, int right, int bottom)
{
    rect_ = {left, top, right, bottom};
    UpdateHandles();
    return 1;
}

int CFLAbstractTracker::SetAngle(float degrees)
{
    angle_ = degrees;
    return 1;
}

int CFLAbstractTracker::SetItem(CFLAbstractItem* newItem)
{
    if (!newItem)
        return 0;
    item_ = newItem;
    item_->SetTracker(this);
    return 1;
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
    if (out)
        *out = 0;
    return false;
}

bool CFLAbstractTracker::GetPhotoRect(FlRect*) const { return false; }

bool CFLAbstractTracker::GetItem(CFLAbstractItem** out) const
{
    if (!out)
        return false;
    *out = item_;
    return true;
}

void CFLAbstractTracker::GetOutlinePoints(std::vector<FlPoint>* out, bool withStroke)
{
    if (!out)
        return;
    FlRect r = rect_;
    if (withStroke) {
        int width = 20;
        StrokeAttr current;
        if (GetStroke(&current) == 1 && current.needStroke == 1)
            width = current.thickness + 20;
        const int margin = typeCode_ == kTrackerPhotoFrame ? 2 * (width / 2) + 100 : width / 2 + 100;
        r = Inflated(r, margin);
    }
    const FlPoint centre = GetRectCenter(rect_);
    for (FlPoint corner : {FlPoint{r.left, r.top}, FlPoint{r.right, r.top},
                           FlPoint{r.right, r.bottom}, FlPoint{r.left, r.bottom}})
        out->push_back(RotatePointAbout(corner, angle_, centre));
}

bool CFLAbstractTracker::IsSelected() const { return selected_; }
void CFLAbstractTracker::Select(bool select) { selected_ = select; }
int CFLAbstractTracker::GetTypeCode() const { return typeCode_; }

int CFLAbstractTracker::GetItemKind() const
{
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
void CFLAbstractTracker::SetActiveHandle(int kind) { activeHandle_ = kind; }

bool CFLAbstractTracker::GetActiveHandle(int* out) const
{
    if (!out)
        return false;
    *out = activeHandle_;
    return true;
}

int CFLAbstractTracker::GetHandleMask() const { return handleMask_; }

void CFLAbstractTracker::InvalidateHandles(gfx::Dc* dc, CFLAbstractViewProxy* view)
{
    std::vector<RedrawArea> areas;
    if (view && GetHandleRects(&areas))
        view->RedrawAreas(dc, std::move(areas));
}

void CFLAbstractTracker::Invalidate(gfx::Dc* dc, CFLAbstractViewProxy* view)
{
    if (!view)
        return;
    InvalidateHandles(dc, view);
    std::vector<FlPoint> outline;
    GetOutlinePoints(&outline, true);
    view->RedrawPolygonArea(dc, std::move(outline));
}

void CFLAbstractTracker::DrawHandles(gfx::Dc* dc, CFLAbstractViewProxy* view)
{
    if (!selected_)
        return;
    for (auto& [kind, handle] : handles_)
        handle->Draw(dc, view);
}

bool CFLAbstractTracker::CopyHandlesTo(HandleMap* out) const
{
    if (!out)
        return false;
    out->clear();
    for (const auto& [kind, handle] : handles_)
        (*out)[kind] = handle.get();
    return true;
}

int CFLAbstractTracker::HitHandle(int x, int y)
{
    for (const auto& [kind, handle] : handles_) {
        if (handle->HitTest(x, y))
            return kind;
    }
    return 0;
}

int CFLAbstractTracker::Offset(int dx, int dy)
{
    rect_ = {rect_.left + dx, rect_.top + dy, rect_.right + dx, rect_.bottom + dy};
    for (auto& [kind, handle] : handles_)
        handle->Offset(dx, dy);
    if (CFLAbstractTracker* linked = OwnedLinkedTracker())
        linked->Offset(dx, dy);
    return 1;
}

bool CFLAbstractTracker::CreateHandles(int mask)
{
    if (!handles_.empty() && !DeleteHandles())
        return false;
    const int distance = RotateHandleDistance();
    const FlPoint c = GetRectCenter(rect_);
    for (int kind : kHandleCreationOrder) {
        if ((mask & kind) == 0)
            continue;
        FlPoint at = c;
        switch (kind) {
        case kHandleRotate: at = {c.x, c.y - std::abs(rect_.bottom - rect_.top) / 2 - distance}; break;
        case kHandleTopLeft: at = {rect_.left, rect_.top}; break;
        case kHandleTop: at = {c.x, rect_.top}; break;
        case kHandleTopRight: at = {rect_.right, rect_.top}; break;
        case kHandleRight: at = {rect_.right, c.y}; break;
        case kHandleBottomRight: at = {rect_.right, rect_.bottom}; break;
        case kHandleBottom: at = {c.x, rect_.bottom}; break;
        case kHandleBottomLeft: at = {rect_.left, rect_.bottom}; break;
        case kHandleLeft: at = {rect_.left, c.y}; break;
        default: break;  // the centre point and the text curve sit in the middle
        }
        AddHandle(at.x, at.y, kind);
    }
    return true;
}

bool CFLAbstractTracker::DeleteHandles()
{
    handles_.clear();
    return true;
}

bool CFLAbstractTracker::AddHandle(int x, int y, int kind)
{
    const FlRect box = CFLAbstractHandle::BoxAround(x, y);
    std::unique_ptr<CFLAbstractHandle> handle;
    if ((kind & kResizeHandles) != 0)
        handle = std::make_unique<CFLHandleSize>(this, box.left, box.top, box.right, box.bottom, kind);
    else if (kind == kHandleRotate)
        handle = std::make_unique<CFLHandleRotate>(this, box.left, box.top, box.right, box.bottom, kind);
    else if (kind == kHandleTextCurve)
        handle = std::make_unique<CFLHandleTextCurve>(this, box.left, box.top, box.right, box.bottom, kind);
    if (!handle)
        return false;
    handles_[kind] = std::move(handle);
    return true;
}

int CFLAbstractTracker::Draw(gfx::Dc* dc, CFLAbstractViewProxy* view, int flag)
{
    if (!view)
        return kCmdMissing;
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
    return values.dropShadow != 0 ? shadowItem_->Draw(dc, view, 0) : 1;
}

std::unique_ptr<CFLInfo> CFLAbstractTracker::CreateInfo() { return nullptr; }
bool CFLAbstractTracker::RestoreFromInfo(const CFLInfo*) { return false; }
bool CFLAbstractTracker::Scale(double, double, bool, bool, bool, bool) { return false; }
bool CFLAbstractTracker::RotateAbout(float, int, int, bool) { return false; }
bool CFLAbstractTracker::Rotate(float, bool) { return false; }

bool CFLAbstractTracker::GetHandleRects(std::vector<RedrawArea>* out)
{
    if (!out || !CFLJobController::InstanceViewProxy())
        return false;
    for (const auto& [kind, handle] : handles_) {
        FlRect box;
        handle->GetRect(&box);
        out->push_back(MakeArea(Inflated(box, kHandleRepaintMargin), RedrawArea::kHandle));
    }
    auto rotate = handles_.find(kHandleRotate);
    if (rotate != handles_.end()) {
        // The line from the rotate handle down to the tracker.
        FlRect box;
        rotate->second->GetRect(&box);
        FlPoint along{0, RotateHandleDistance()};
        RotatePoint(&along, angle_);
        const FlRect moved = MovedSides(box, along.x, along.y, along.x, along.y);
        out->push_back(MakeArea(UnionModelRects(box, moved), RedrawArea::kHandle));
    }
    return true;
}

bool CFLAbstractTracker::GetBoundingRect(FlRect* out, bool withStrokeAndShadow)
{
    if (!out)
        return false;
    std::vector<FlPoint> points;
    GetOutlinePoints(&points, withStrokeAndShadow);
    FlRect bounds;
    if (!GetPointsBounds(points, &bounds))
        return false;
    if (withStrokeAndShadow && HasAttribute(kAttrShadow) && shadowItem_) {
        ShadowAttr values;
        FlRect shadowBounds;
        shadowItem_->GetShadowAttr(&values, nullptr);
        if (values.dropShadow != 0 && shadowItem_->GetBoundingRect(&shadowBounds))
            bounds = UnionModelRects(bounds, shadowBounds);
    }
    *out = bounds;
    return true;
}

bool CFLAbstractTracker::GetScaledRect(double sx, double sy, bool keepLeft, bool keepRight,
                                       bool keepTop, bool keepBottom, FlRect* out)
{
    if (!ComputeScaledRect(sx, sy, keepLeft, keepRight, keepTop, keepBottom, out))
        return false;
    CFLJobController* controller = CFLJobController::GetInstance();
    return controller && controller->IsAcceptableRect(out);
}

bool CFLAbstractTracker::ComputeScaledRect(double sx, double sy, bool keepLeft, bool keepRight,
                                           bool keepTop, bool keepBottom, FlRect* out) const
{
    // Written so that a factor that is not a number is refused too.
    if (!out || !(sx > 0) || !(sy > 0))
        return false;
    const double scaledWidth = std::abs(double(rect_.right) - rect_.left) * sx;
    const double scaledHeight = std::abs(double(rect_.bottom) - rect_.top) * sy;
    if (!(scaledWidth <= kMaxScaledSide) || !(scaledHeight <= kMaxScaledSide))
        return false;
    const int width = static_cast<int>(scaledWidth);
    const int height = static_cast<int>(scaledHeight);
    const FlPoint c = GetRectCenter(rect_);
    FlPoint moved = c;
    if (keepLeft != keepRight)
        moved.x = keepLeft ? rect_.left + width / 2 : rect_.right - width / 2;
    if (keepTop != keepBottom)
        moved.y = keepTop ? rect_.top + height / 2 : rect_.bottom - height / 2;
    FlPoint shift{moved.x - c.x, moved.y - c.y};
    RotatePoint(&shift, angle_);
    const FlPoint centre{c.x + shift.x, c.y + shift.y};
    out->left = centre.x - width / 2;
    out->right = out->left + width;
    out->top = centre.y - height / 2;
    out->bottom = out->top + height;
    return true;
}

bool CFLAbstractTracker::GetScaledRectPacked(double sx, double sy, int flags, FlRect* out)
{
    return GetScaledRect(sx, sy, (flags & 0xFF) != 0, (flags & 0xFF00) != 0,
                         (flags & 0xFF0000) != 0, (flags & 0xFF000000) != 0, out);
}

bool CFLAbstractTracker::CanOffset(int dx, int dy)
{
    CFLJobController* controller = CFLJobController::GetInstance();
    FlSize page;
    if (!controller || !controller->GetPageSize(&page) || page.cx == 0 || page.cy == 0)
        return false;
    const FlPoint c = GetRectCenter(rect_);
    if (OutsideInnerPage(c.x + dx, c.y + dy, page)) {
        const bool handleInside =
            std::any_of(handles_.begin(), handles_.end(), [&](const auto& entry) {
                if ((entry.first & kResizeHandles) == 0)
                    return false;
                FlRect box;
                entry.second->GetRect(&box);
                const FlPoint h = GetRectCenter(box);
                return !OutsideInnerPage(h.x + dx, h.y + dy, page);
            });
        if (!handleInside)
            return false;
    }
    CFLAbstractTracker* linked = OwnedLinkedTracker();
    return !linked || linked->CanOffset(dx, dy);
}

int CFLAbstractTracker::SetIndicateType(int) { return 0; }
int CFLAbstractTracker::GetIndicateType(int*) const { return 0; }

bool CFLAbstractTracker::GetInvalidRects(std::vector<RedrawArea>* out)
{
    if (!out || !GetHandleRects(out))
        return false;
    FlRect bounds;
    if (!GetBoundingRect(&bounds, true))
        return false;
    out->push_back(MakeArea(bounds, RedrawArea::kItem));
    if (CFLAbstractTracker* linked = OwnedLinkedTracker()) {
        if (linked->GetBoundingRect(&bounds, true))
            out->push_back(MakeArea(bounds, RedrawArea::kItem));
    }
    CFLAbstractViewProxy* view = CFLJobController::InstanceViewProxy();
    if (typeCode_ == kTrackerPhotoFrame && view && view->AreFrameNumbersShown()) {
        const FlPoint corner =
            RotatePointAbout({rect_.left, rect_.top}, angle_, GetRectCenter(rect_));
        constexpr int half = kFrameNumberSquare / 2;
        out->push_back(MakeArea({corner.x - half, corner.y - half, corner.x + half, corner.y + half},
                                RedrawArea::kFrameNumber));
    }
    return true;
}

bool CFLAbstractTracker::SnapToGrid(int dx, int dy, FlPoint* out)
{
    if (!out)
        return false;
    *out = {dx, dy};
    CFLJobController* controller = CFLJobController::GetInstance();
    if (!controller || !controller->IsGridShown() || !controller->IsSnapToGrid())
        return false;
    FlRect b;
    int pitch = 0;
    CFLAbstractViewProxy* view = controller->GetViewProxy();
    if (!GetBoundingRect(&b, false) || !controller->GetGridPitch(&pitch) || !view)
        return false;
    b = {b.left + dx, b.top + dy, b.right + dx, b.bottom + dy};
    const int step = view->GetGridSnapStep(pitch);
    if (step <= 0)
        return false;
    const int cx = SmallerCorrection(GridCorrection(b.left, step), GridCorrection(b.right, step));
    const int cy = SmallerCorrection(GridCorrection(b.top, step), GridCorrection(b.bottom, step));
    const int tolerance = view->GetSnapTolerance();
    bool snapped = false;
    if (-tolerance <= cx && cx <= tolerance) {
        out->x += cx;
        snapped = true;
    }
    if (-tolerance <= cy && cy <= tolerance) {
        out->y += cy;
        snapped = true;
    }
    return snapped;
}

bool CFLAbstractTracker::SnapToGuides(int dx, int dy, FlPoint* out)
{
    if (!out)
        return false;
    *out = {dx, dy};
    CFLJobController* controller = CFLJobController::GetInstance();
    if (!controller || !controller->IsSnapToGuides())
        return false;
    ItemArray guides;
    controller->GetGuides(&guides);
    bool snappedX = false;
    bool snappedY = false;
    int x = 0;
    int y = 0;
    // The smallest proposal of each direction wins; a taken value of 0 counts
    // as none taken.
    const auto take = [](bool& taken, int& value, int proposal) {
        if (!taken || value == 0 || proposal < value)
            value = proposal;
        taken = true;
    };
    for (CFLAbstractTracker* guide : guides) {
        FlPoint proposal{dx, dy};
        if (!guide || !guide->SnapTracker(this, &proposal))
            continue;
        if (guide->GetTypeCode() == kTrackerHorizontalGuide)
            take(snappedY, y, proposal.y);
        else if (guide->GetTypeCode() == kTrackerVerticalGuide)
            take(snappedX, x, proposal.x);
    }
    if (snappedX)
        out->x = x;
    if (snappedY)
        out->y = y;
    return snappedX || snappedY;
}

void CFLAbstractTracker::GetOutlineColor(ColorRGB* out) const
{
    if (out)
        *out = outlineColor_;
}

void CFLAbstractTracker::GetPrimaryOutlineColor(ColorRGB* out) const
{
    if (out)
        *out = primaryOutlineColor_;
}

int CFLAbstractTracker::GetAttributeMask() const { return item_ ? item_->GetAttributeMask() : 0; }

int CFLAbstractTracker::SetStroke(StrokeAttr value)
{
    if (!HasAttribute(kAttrStroke) && !IsGuideTracker(typeCode_))
        return 0;
    stroke_ = value;
    return 1;
}

int CFLAbstractTracker::GetStroke(StrokeAttr* out) const
{
    if (!out || (!HasAttribute(kAttrStroke) && !IsGuideTracker(typeCode_)))
        return 0;
    *out = stroke_;
    return 1;
}

int CFLAbstractTracker::SetFlip(int flipWord)
{
    if (!HasAttribute(kAttrFlip))
        return 0;
    flip_ = flipWord;
    return 1;
}

int CFLAbstractTracker::GetFlip(int* out) const
{
    if (!out)
        return 0;
    *out = 0;
    if (!HasAttribute(kAttrFlip))
        return 0;
    *out = flip_;
    return 1;
}

int CFLAbstractTracker::SetFill(FillAttr value)
{
    if (!HasAttribute(kAttrFill))
        return 0;
    fill_ = value;
    return 1;
}

int CFLAbstractTracker::GetFill(FillAttr* out) const
{
    if (!out || !HasAttribute(kAttrFill))
        return 0;
    *out = fill_;
    return 1;
}

bool CFLAbstractTracker::SetShadow(ShadowAttr value, bool rebuild)
{
    if (!HasAttribute(kAttrShadow))
        return false;
    if (!shadowItem_)
        return CreateShadow(value, rebuild) == 1;
    shadowItem_->SetShadowAttr(value);
    return rebuild ? RebuildShadow() == 1 : true;
}

int CFLAbstractTracker::GetShadow(ShadowAttr* out, int* status) const
{
    int code = 1;
    if (!HasAttribute(kAttrShadow))
        code = kCmdShadowNotSupported;
    else if (!shadowItem_)
        code = kCmdNoShadow;
    if (status)
        *status = code;
    if (code != 1 || !out)
        return 0;
    shadowItem_->GetShadowAttr(out, nullptr);
    return 1;
}

int CFLAbstractTracker::SetTransparency(std::int16_t percent)
{
    if (!HasAttribute(kAttrTransparency))
        return 0;
    transparency_ = percent;
    return 1;
}

int CFLAbstractTracker::GetTransparency(std::int16_t* out) const
{
    if (!out || !HasAttribute(kAttrTransparency))
        return 0;
    *out = transparency_;
    return 1;
}

int CFLAbstractTracker::SetTextStyle(TextAttr) { return 0; }
int CFLAbstractTracker::GetTextStyle(TextAttr*) const { return 0; }
bool CFLAbstractTracker::IsCaptionText() const { return false; }
void CFLAbstractTracker::SetCaptionText(bool) {}
int CFLAbstractTracker::SetCutOut(std::string, std::int16_t) { return 0; }
int CFLAbstractTracker::GetCutOut(CutOutAttr*) const { return 0; }
int CFLAbstractTracker::SetBrightnessContrast(std::int16_t, std::int16_t) { return 0; }
int CFLAbstractTracker::GetBrightnessContrast(std::int16_t*, std::int16_t*) const { return 0; }
int CFLAbstractTracker::SetCropRect(const CropAttr&) { return 0; }
int CFLAbstractTracker::GetCropRect(CropAttr*) const { return 0; }
int CFLAbstractTracker::SetSepiaMono(int, std::int16_t) { return 0; }
int CFLAbstractTracker::GetSepiaMono(int*, std::int16_t*) const { return 0; }
int CFLAbstractTracker::SetSoftEdge(std::int16_t) { return 0; }
int CFLAbstractTracker::GetSoftEdge(std::int16_t*) const { return 0; }
int CFLAbstractTracker::SetColorBalance(std::int16_t, std::int16_t, std::int16_t) { return 0; }

int CFLAbstractTracker::GetColorBalance(std::int16_t*, std::int16_t*, std::int16_t*) const
{
    return 0;
}

int CFLAbstractTracker::CreateShadow(const ShadowAttr&, bool) { return kCmdShadowFailed; }

int CFLAbstractTracker::RebuildShadow()
{
    if (!HasAttribute(kAttrShadow))
        return kCmdShadowFailed;
    if (!shadowItem_)
        return kCmdMissing;
    ShadowAttr values;
    shadowItem_->GetShadowAttr(&values, nullptr);
    // The old shadow stays alive until the new one is made: callers that undo
    // after running out of memory expect the tracker as it was.
    std::unique_ptr<CFLItemShadow> old = std::move(shadowItem_);
    if (values.dropShadow != 1)
        return 1;
    try {
        return CreateShadow(values, true);
    } catch (...) {
        shadowItem_ = std::move(old);
        throw;
    }
}

bool CFLAbstractTracker::ReplaceShadow(CFLItemShadow* shadow)
{
    if (!HasAttribute(kAttrShadow))
        return false;
    // Handing back the shadow the tracker already holds must not delete it.
    if (shadow == shadowItem_.get())
        return true;
    shadowItem_.reset(shadow);
    if (shadowItem_)
        shadowItem_->SetTracker(this);
    return true;
}

CFLItemShadow* CFLAbstractTracker::GetShadowItem() const
{
    return HasAttribute(kAttrShadow) ? shadowItem_.get() : nullptr;
}

int CFLAbstractTracker::DeleteShadow()
{
    shadowItem_.reset();
    return 1;
}

bool CFLAbstractTracker::ReleaseBitmaps()
{
    if (shadowItem_)
        shadowItem_->ReleaseBitmap();
    return true;
}

bool CFLAbstractTracker::RestoreBitmaps() { return shadowItem_ && RebuildShadow() == 1; }

void CFLAbstractTracker::SetTextLayout(std::vector<std::int32_t> layout)
{
    if (item_)
        item_->SetTextLayout(std::move(layout));
}

int CFLAbstractTracker::GetTextLayout(std::vector<std::int32_t>* out) const
{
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

CFLAbstractTracker* CFLAbstractTracker::GetFrameFigureTracker() const { return nullptr; }

bool CFLAbstractTracker::AssociateLayoutFrame(CFLAbstractTracker* frame)
{
    LinkLayoutFrame(frame);
    associated_ = frame != nullptr;
    return true;
}

int CFLAbstractTracker::ClearLayoutFrame()
{
    LinkLayoutFrame(nullptr);
    associated_ = false;
    return 1;
}

void CFLAbstractTracker::LinkLayoutFrame(CFLAbstractTracker* frame)
{
    if (frame == layoutFrame_)
        return;
    // Room first: a tracker that names the frame must be in its list.
    if (frame)
        frame->namedBy_.reserve(frame->namedBy_.size() + 1);
    if (layoutFrame_)
        std::erase(layoutFrame_->namedBy_, this);
    layoutFrame_ = frame;
    if (frame)
        frame->namedBy_.push_back(this);
}

void CFLAbstractTracker::ReserveListing(CFLAbstractTracker* member)
{
    member->listedBy_.reserve(member->listedBy_.size() + 1);
}

void CFLAbstractTracker::NoteListed(CFLAbstractTracker* frame, CFLAbstractTracker* member)
{
    member->listedBy_.push_back(frame);
}

void CFLAbstractTracker::NoteUnlisted(CFLAbstractTracker* frame, CFLAbstractTracker* member)
{
    const auto found = std::find(member->listedBy_.begin(), member->listedBy_.end(), frame);
    if (found != member->listedBy_.end())
        member->listedBy_.erase(found);
}

void CFLAbstractTracker::ForgetMember(const CFLAbstractTracker*) {}

CFLAbstractTracker* CFLAbstractTracker::GetLayoutFrame() const { return layoutFrame_; }
bool CFLAbstractTracker::IsAssociated() const { return associated_; }
CFLAbstractTracker* CFLAbstractTracker::CreateCaption(std::unique_ptr<CFLAbstractTracker>*)
{
    return nullptr;
}
CFLAbstractTracker* CFLAbstractTracker::DetachCaption() { return nullptr; }
CFLAbstractTracker* CFLAbstractTracker::GetLinkedTracker() const { return nullptr; }
bool CFLAbstractTracker::SetLinkedTracker(CFLAbstractTracker*) { return false; }
CFLAbstractTracker* CFLAbstractTracker::GetLinkOwner() const { return nullptr; }

int CFLAbstractTracker::DeleteChildren() { return item_ ? item_->DeleteChildren() : 0; }

int CFLAbstractTracker::CollectTrackers(std::vector<CFLAbstractTracker*>* out, bool clear)
{
    if (!out)
        return kCmdMissing;
    if (clear)
        out->clear();
    out->push_back(this);
    return 1;
}

int CFLAbstractTracker::SetBitmap(std::shared_ptr<gfx::Bitmap> bitmap)
{
    return item_ ? item_->SetBitmap(std::move(bitmap)) : 0;
}

int CFLAbstractTracker::GetBitmap(std::shared_ptr<gfx::Bitmap>* out) const
{
    return item_ ? item_->GetBitmap(out) : 0;
}

int CFLAbstractTracker::RebuildImage(int, FlSize*, int) { return 0; }

bool CFLAbstractTracker::SnapTracker(CFLAbstractTracker*, FlPoint*) { return false; }

int CFLAbstractTracker::RotateHandleDistance()
{
    FlSize offset;
    CFLAbstractViewProxy* view = CFLJobController::InstanceViewProxy();
    if (!view || !view->GetRotateHandleOffset(&offset))
        return 1;
    return offset.cy;
}

CFLAbstractTracker* CFLAbstractTracker::OwnedLinkedTracker() const
{
    CFLAbstractTracker* linked = GetLinkedTracker();
    return linked && GetLinkOwner() == this ? linked : nullptr;
}

std::unique_ptr<CFLAbstractTracker> CFLAbstractTracker::TakeLinkedClone(CFLAbstractTracker& clone)
{
    return clone.ReleaseLinkedClone();
}

std::unique_ptr<CFLAbstractTracker> CFLAbstractTracker::ReleaseLinkedClone() { return nullptr; }
