/*
 * Works out where a shadow lies from the tracker that casts it and leaves the painting to the
 * view. No position is stored: each query reads the tracker's rectangle and angle afresh, so the
 * shadow follows its caster without being told. GetBoundingRect builds on GetOutlinePoints, which
 * builds on GetShadowRect, and PlaceShadow does the arithmetic at the bottom. As GetShadowRect is
 * virtual, a subclass that overrides it alone also changes the outline and the bounds.
 */
#include "model/items/CFLItemShadow.h"

#include "model/CFLAbstractViewProxy.h"
#include "model/geometry/GeometryHelpers.h"
#include "model/geometry/ModelGeometry.h"
#include "model/items/ItemKind.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "platform/RealToInt.h"

#include <cstdint>
#include <cstdlib>

CFLItemShadow::CFLItemShadow(CFLAbstractTracker* owner, const ShadowAttr& values, double scaleX,
                             double scaleY)
    : CFLItemShadow(kItemShadow, owner, values, scaleX, scaleY)
{
}

CFLItemShadow::CFLItemShadow(int kind, CFLAbstractTracker* owner, const ShadowAttr& values,
                             double scaleX, double scaleY)
    : CFLAbstractItem(kind, 0), values_(values), scaleX_(scaleX), scaleY_(scaleY)
{
    SetTracker(owner);
}

std::unique_ptr<CFLAbstractItem> CFLItemShadow::Clone() const
{
    // Plain new, because make_unique cannot reach the protected copy constructor. A subclass needs
    // its own Clone, or its copies would come out as plain shadows.
    return std::unique_ptr<CFLAbstractItem>(new CFLItemShadow(*this));
}

int CFLItemShadow::GetShadowAttr(ShadowAttr* out, int* flag) const
{
    if (out == nullptr)
        return -20;
    *out = values_;
    if (flag != nullptr)
        *flag = 1;
    return 1;
}

int CFLItemShadow::SetShadowAttr(const ShadowAttr& values)
{
    values_ = values;
    return 1;
}

bool CFLItemShadow::GetScale(double* scaleX, double* scaleY) const
{
    if (scaleX == nullptr || scaleY == nullptr)
        return false;
    *scaleX = scaleX_;
    *scaleY = scaleY_;
    return true;
}

bool CFLItemShadow::SetScale(double scaleX, double scaleY)
{
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    return true;
}

std::shared_ptr<gfx::Bitmap> CFLItemShadow::GetShadowBitmap() const { return nullptr; }

bool CFLItemShadow::ReleaseBitmap() { return true; }

bool CFLItemShadow::GetShadowRect(FlRect* out) const
{
    FlRect r;
    // The order matters: the null tests guard the calls after them, and `out` is written only once
    // the tracker has given its rectangle.
    return out && GetTracker() && GetTracker()->GetRect(&r) && PlaceShadow(r, out);
}

bool CFLItemShadow::PlaceShadow(const FlRect& r, FlRect* out) const
{
    // The factors and offsets come from job files: work in 64 bits and keep
    // the result in page units.
    const int width = ClampTruncToInt(std::abs(double(r.right) - r.left) * scaleX_);
    // Each side becomes a double before the subtraction, so extreme coordinates cannot overflow an
    // int, and the absolute value gives a reversed rectangle the same size.
    const int height = ClampTruncToInt(std::abs(double(r.bottom) - r.top) * scaleY_);
    const FlPoint c = GetRectCenter(r);
    // For a width of 200, a scale of 1.5, a centre x of 100 and an offsetX of 10, the shadow is
    // 300 wide and its left is 100 - 150 + 30 = -20, its right 280.
    const std::int64_t left = std::int64_t(c.x) - width / 2 + std::int64_t(width) * values_.offsetX / 100;
    const std::int64_t top = std::int64_t(c.y) - height / 2 + std::int64_t(height) * values_.offsetY / 100;
    *out = {ClampTruncToInt(double(left)), ClampTruncToInt(double(top)), ClampTruncToInt(double(left + width)),
            ClampTruncToInt(double(top + height))};
    return true;
}

bool CFLItemShadow::GetOutlinePoints(std::vector<FlPoint>* out) const
{
    FlRect shadow;
    float angle = 0.0f;
    // GetShadowRect has to come before GetAngle: it fails without a tracker, so the tracker is
    // known to exist when it is dereferenced. On failure no corner has been appended.
    if (!out || !GetShadowRect(&shadow) || !GetTracker()->GetAngle(&angle))
        return false;
    const FlPoint centre = GetRectCenter(shadow);
    for (FlPoint corner : {FlPoint{shadow.left, shadow.top}, FlPoint{shadow.right, shadow.top},
                           FlPoint{shadow.right, shadow.bottom}, FlPoint{shadow.left, shadow.bottom}})
        out->push_back(RotatePointAbout(corner, angle, centre));
    return true;
}

bool CFLItemShadow::GetBoundingRect(FlRect* out) const
{
    std::vector<FlPoint> points;
    return GetOutlinePoints(&points) && GetPointsBounds(points, out);
}

int CFLItemShadow::Draw(gfx::Dc* dc, CFLAbstractViewProxy* view, int)
{
    return view ? view->DrawShadow(dc, this) : -20;
}
