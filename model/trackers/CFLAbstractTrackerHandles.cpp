// The handles, and the areas the tracker hands to the view for repainting.
#include "model/trackers/CFLAbstractTracker.h"

#include "model/CFLAbstractViewProxy.h"
#include "model/geometry/GeometryHelpers.h"
#include "model/geometry/ModelGeometry.h"
#include "model/handles/CFLHandleRotate.h"
#include "model/handles/CFLHandleSize.h"
#include "model/handles/CFLHandleTextCurve.h"
#include "model/records/AttributeMask.h"
#include "model/trackers/TrackerType.h"
#include "platform/RealToInt.h"

#include <cstdlib>

namespace {

// The side of a photo frame's number label.
constexpr int kFrameNumberSquare = 500;
// Handle boxes are repainted this much larger than they are.
constexpr int kHandleRepaintMargin = 100;

// The order in which CreateHandles makes handles: the rotate handle first,
// then the sides and corners clockwise from the top left.
constexpr int kHandleCreationOrder[] = {
    kHandleRotate, kHandleTopLeft,    kHandleTop,    kHandleTopRight,
    kHandleRight,  kHandleBottomRight, kHandleBottom, kHandleBottomLeft,
    kHandleLeft,   kHandleCentre,     kHandleTextCurve,
};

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

void CFLAbstractTracker::PlaceCopyHandles()
{
    CreateHandles(handleMask_);
    UpdateHandles();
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

bool CFLAbstractTracker::GetHandleRects(std::vector<RedrawArea>* out)
{
    if (!out || !ViewProxy())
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
    CFLAbstractViewProxy* view = ViewProxy();
    if (typeCode_ == kTrackerPhotoFrame && view && view->AreFrameNumbersShown()) {
        const FlPoint corner =
            RotatePointAbout({rect_.left, rect_.top}, angle_, GetRectCenter(rect_));
        constexpr int half = kFrameNumberSquare / 2;
        out->push_back(MakeArea({corner.x - half, corner.y - half, corner.x + half, corner.y + half},
                                RedrawArea::kFrameNumber));
    }
    return true;
}

int CFLAbstractTracker::RotateHandleDistance() const
{
    FlSize offset;
    CFLAbstractViewProxy* view = ViewProxy();
    if (!view || !view->GetRotateHandleOffset(&offset))
        return 1;
    return offset.cy;
}
