// The handles, and the areas the tracker hands to the view for repainting.
#include "model/trackers/CFLAbstractTracker.h"

#include "model/CFLAbstractViewProxy.h"
#include "model/geometry/GeometryHelpers.h"
#include "model/geometry/ModelGeometry.h"
#include "model/records/AttributeMask.h"
#include "model/trackers/TrackerType.h"


namespace {

RedrawArea MakeArea(const FlRect& r, int kind)
{
    return {r.left, r.top, r.right, r.bottom, kind};
}

}  // namespace

// Builds the handles from the mask the tracker already carries, then lets UpdateHandles bring them
// in line with it.
void CFLAbstractTracker::PlaceCopyHandles()
{
    CreateHandles(handleMask_);
    UpdateHandles();
}

// Appends four corners to `out`, top left first and then round by top right, bottom right and
// bottom left, each turned by the tracker's angle. Points already in `out` are kept, so a caller
// who wants only this outline passes an empty vector.
void CFLAbstractTracker::GetOutlinePoints(std::vector<FlPoint>* out, bool withStroke)
{
    if (!out)
        return;
    FlRect r = rect_;
    if (withStroke) {
        // The margin starts from a width of 20, raised by the stroke's thickness when one is
        // drawn. With a thickness of 40 the width is 60 and the margin 60 / 2 + 100 = 130; a photo
        // frame takes the half width twice, 2 * 30 + 100 = 160. Without a stroke the margins are
        // 110 and 120.
        int width = 20;
        StrokeAttr current;
        if (GetStroke(&current) == 1 && current.needStroke == 1)
            width = current.thickness + 20;
        const int margin = typeCode_ == kTrackerPhotoFrame ? 2 * (width / 2) + 100 : width / 2 + 100;
        r = InflateClamped(r, margin);
    }
    // The centre comes from rect_ and not from the widened r, so the corners turn about the
    // tracker's own middle whatever the clamping did to r.
    const FlPoint centre = GetRectCenter(rect_);
    for (FlPoint corner : {FlPoint{r.left, r.top}, FlPoint{r.right, r.top},
                           FlPoint{r.right, r.bottom}, FlPoint{r.left, r.bottom}})
        out->push_back(RotatePointAbout(corner, angle_, centre));
}

void CFLAbstractTracker::SetActiveHandle(int kind) { handles_.SetActive(kind); }

bool CFLAbstractTracker::GetActiveHandle(int* out) const
{
    if (!out)
        return false;
    *out = handles_.Active();
    return true;
}

int CFLAbstractTracker::GetHandleMask() const { return handleMask_; }

// GetHandleRects needs the tracker's own view proxy besides the `view` passed in; without either
// nothing is repainted.
void CFLAbstractTracker::InvalidateHandles(gfx::Dc* dc, CFLAbstractViewProxy* view)
{
    std::vector<RedrawArea> areas;
    if (view && GetHandleRects(&areas))
        view->RedrawAreas(dc, std::move(areas));
}

// The handles are repainted apart from the outline because they can lie outside it, as the rotate
// handle does at its distance.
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
    if (selected_)
        handles_.Draw(dc, view);
}

bool CFLAbstractTracker::CopyHandlesTo(HandleMap* out) const
{
    if (!out)
        return false;
    handles_.CopyTo(out);
    return true;
}

int CFLAbstractTracker::HitHandle(int x, int y) { return handles_.Hit(x, y); }

// Handles from an earlier call are cleared first, so the new set replaces them instead of adding
// to them. `mask` serves this set only: handleMask_ is not changed here.
bool CFLAbstractTracker::CreateHandles(int mask)
{
    if (!handles_.empty() && !DeleteHandles())
        return false;
    handles_.Create(this, mask, rect_, RotateHandleDistance());
    return true;
}

bool CFLAbstractTracker::DeleteHandles()
{
    handles_.Clear();
    return true;
}

bool CFLAbstractTracker::AddHandle(int x, int y, int kind) { return handles_.Add(this, x, y, kind); }

// Appends to `out` without clearing it. The view proxy is required because the distance of the
// rotate handle is asked from it.
bool CFLAbstractTracker::GetHandleRects(std::vector<RedrawArea>* out)
{
    if (!out || !ViewProxy())
        return false;
    handles_.AppendRepaintAreas(out, angle_, RotateHandleDistance());
    return true;
}

// `out` is written only on success. The bounds enclose the turned corners, so they are upright
// even for a turned tracker, and grow to take in the shadow when one is wanted, present and
// switched on.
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

// Appends the areas in a fixed order: handles, the item, the linked tracker it owns, then the
// frame number. If the bounds cannot be found the answer is false, but the handle areas are
// already in `out`.
bool CFLAbstractTracker::GetInvalidRects(std::vector<RedrawArea>* out)
{
    if (!out || !GetHandleRects(out))
        return false;
    FlRect bounds;
    if (!GetBoundingRect(&bounds, true))
        return false;
    out->push_back(MakeArea(bounds, RedrawArea::kItem));
    // Only the linked tracker's bounds are added, not its handles; if it has no bounds it is
    // passed over and the answer stays true.
    if (CFLAbstractTracker* linked = OwnedLinkedTracker()) {
        if (linked->GetBoundingRect(&bounds, true))
            out->push_back(MakeArea(bounds, RedrawArea::kItem));
    }
    CFLAbstractViewProxy* view = ViewProxy();
    // The number's area is a square centred on the frame's top left corner after turning, so it
    // follows a turned frame.
    if (typeCode_ == kTrackerPhotoFrame && view && view->AreFrameNumbersShown()) {
        const FlPoint corner =
            RotatePointAbout({rect_.left, rect_.top}, angle_, GetRectCenter(rect_));
        constexpr int half = RedrawArea::kFrameNumberSide / 2;
        out->push_back(MakeArea({corner.x - half, corner.y - half, corner.x + half, corner.y + half},
                                RedrawArea::kFrameNumber));
    }
    return true;
}

// Falls back to 1 when there is no view or it gives no offset, so callers always get a distance to
// work with.
int CFLAbstractTracker::RotateHandleDistance() const
{
    FlSize offset;
    CFLAbstractViewProxy* view = ViewProxy();
    if (!view || !view->GetRotateHandleOffset(&offset))
        return 1;
    return offset.cy;
}
