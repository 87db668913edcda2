// The frame's shape, straight or bowed along an arc: handles, outline, bounds, hit test, frame figure.
#include "view/trackers/CFLTrackerTextFrame.h"

#include "model/geometry/GeometryHelpers.h"
#include "model/geometry/ModelGeometry.h"
#include "model/handles/CFLAbstractHandle.h"
#include "model/records/AttributeMask.h"
#include "model/trackers/TrackerType.h"
#include "platform/RealToInt.h"
#include "platform/Units.h"
#include "view/trackers/CFLTrackerFigure.h"
#include "view/trackers/TrackerRules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using Wide = std::int64_t;

// A smaller bow would not show: the text stays straight.
constexpr Wide kMinCurve = 150;
// The selection margin around the outline, beyond half the stroke.
constexpr Wide kOutlineMargin = 100;

int Clamp(Wide v)
{
    return ClampTruncToInt(double(v));
}

// The magnitude of a curve amount, which int cannot hold for the most
// negative one.
Wide Magnitude(int amount)
{
    return amount < 0 ? -Wide(amount) : Wide(amount);
}

Wide Width(const FlRect& r)
{
    const Wide w = Wide(r.right) - r.left;
    return w < 0 ? -w : w;
}

Wide Height(const FlRect& r)
{
    const Wide h = Wide(r.bottom) - r.top;
    return h < 0 ? -h : h;
}

// The radius of the circle through the two ends of a middle line `width`
// long whose arc bows `s` away from the line at its middle.
Wide CurveRadius(Wide width, Wide s)
{
    return ClampTruncToInt(double(width) * double(width) / (double(s) * 8.0) + double(s) * 0.5);
}

// How far an arc of that circle runs, in degrees: more than half the circle
// once the bow reaches the radius. The cosine is clamped because a radius
// truncated to whole units can fall a little short of half the bow, and
// acos beyond 1 is not a number.
double ArcSweep(Wide radius, Wide s)
{
    const Wide distance = radius > s ? radius - s : s - radius;
    const double cosine = radius > 0 ? std::min(1.0, double(distance) / double(radius)) : 1.0;
    const double sweep = 2.0 * std::acos(cosine) * kDegreesPerRadian;
    return s >= radius ? 360.0 - sweep : sweep;
}

// Angles run as the text drawing turns them, counter-clockwise with y up: the
// arc of a positive amount is centred on 270 degrees (the bottom of its
// circle), that of a negative one on 90 (the top).
double ArcStart(int amount, double sweep, float angle)
{
    return (amount < 0 ? 90.0 : 270.0) - sweep / 2.0 - angle;
}

// The y of the circle's centre for a middle line at `cy`: below the line for
// an arc bowing upwards, above it for one bowing downwards.
Wide CircleCentreY(Wide cy, Wide radius, Wide s, int amount)
{
    return amount < 0 ? cy + radius - s : cy + s - radius;
}

FlRect SquareAbout(FlPoint centre, Wide half)
{
    return {Clamp(centre.x - half), Clamp(centre.y - half), Clamp(centre.x + half),
            Clamp(centre.y + half)};
}

// Grown so that a border of the thickness, centred on the edges, lies
// inside: half the thickness out, the odd unit on the right and bottom.
FlRect GrownByHalfStroke(const FlRect& r, Wide thickness)
{
    const Wide half = thickness / 2;
    return {Clamp(r.left - half), Clamp(r.top - half), Clamp(r.right - half + thickness),
            Clamp(r.bottom - half + thickness)};
}

// The sine at which a point (dx, dy) away is seen; 0 for the point itself.
double Sine(double dy, double dx)
{
    const double length = std::sqrt(dx * dx + dy * dy);
    return length == 0 ? 0.0 : dy / length;
}

}  // namespace

void CFLTrackerTextFrame::GetOutlinePoints(std::vector<FlPoint>* out, bool withStroke)
{
    if (!out)
        return;
    Wide left = rect_.left;
    Wide top = rect_.top;
    Wide right = rect_.right;
    Wide bottom = rect_.bottom;
    if (curve_ != 0) {
        // The outer circle's square in the unrotated frame: the corners are
        // turned once, below.
        const FlRect outer = SquareAbout(curveCentre_, Wide(curveRadius_) + Height(rect_) / 2);
        const Wide handle = HandleWidthOrDefault(ViewProxy());
        left = outer.left;
        right = outer.right;
        if (curve_ < 0) {
            top = outer.top;
            bottom += handle;
        } else {
            top -= handle;
            bottom = outer.bottom;
        }
    }
    if (withStroke) {
        const StrokeAttr stroke = FrameStroke();
        Wide thickness = stroke.thickness;
        if (HasAttribute(kAttrStroke) && stroke.needStroke == 1)
            thickness += stroke.thickness;
        Wide ex = 0;
        Wide ey = 0;
        if (shadow_.dropShadow == 1) {
            ex = Width(rect_) * shadow_.offsetX / 100;
            ey = Height(rect_) * shadow_.offsetY / 100;
        }
        const Wide margin = thickness / 2 + kOutlineMargin;
        left -= margin + std::max<Wide>(-ex, 0);
        top -= margin + std::max<Wide>(-ey, 0);
        right += margin + std::max<Wide>(ex, 0);
        bottom += margin + std::max<Wide>(ey, 0);
    }
    const FlPoint centre = GetRectCenter(rect_);
    out->push_back(RotatePointAbout(left, top, angle_, centre));
    out->push_back(RotatePointAbout(right, top, angle_, centre));
    out->push_back(RotatePointAbout(right, bottom, angle_, centre));
    out->push_back(RotatePointAbout(left, bottom, angle_, centre));
}

void CFLTrackerTextFrame::UpdateHandles()
{
    ComputeCurveGeometry();
    const FlPoint centre = GetRectCenter(rect_);
    for (auto& [kind, handle] : handles_) {
        FlPoint offset;
        if (HandleOffset(kind, &offset))
            PlaceHandle(handle.get(), centre, offset, angle_);
    }
}

bool CFLTrackerTextFrame::HandleOffset(int kind, FlPoint* out) const
{
    const Wide halfWidth = Width(rect_) / 2;
    const Wide halfHeight = Height(rect_) / 2;
    const Wide amount = curve_;
    Wide x = 0;
    Wide y = 0;
    switch (kind) {
    case kHandleTop: y = amount - halfHeight; break;
    case kHandleBottom: y = halfHeight + amount; break;
    case kHandleRight: x = halfWidth; break;
    case kHandleLeft: x = -halfWidth; break;
    case kHandleRotate: y = amount - halfHeight - RotateHandleDistanceOrDefault(ViewProxy()); break;
    case kHandleTextCurve: y = amount; break;
    case kHandleTopLeft:
    case kHandleTopRight:
    case kHandleBottomRight:
    case kHandleBottomLeft: {
        const bool atLeft = kind == kHandleTopLeft || kind == kHandleBottomLeft;
        const bool atTop = kind == kHandleTopLeft || kind == kHandleTopRight;
        if (curve_ == 0) {
            x = atLeft ? -halfWidth : halfWidth;
            y = atTop ? -halfHeight : halfHeight;
            break;
        }
        // The band's corners lie on the radii through the ends of the middle
        // line, half the height inside and outside the arc: m along the
        // line, o across it.
        const Wide radius = curveRadius_;
        const Wide s = Magnitude(curve_);
        const double e = radius != 0 ? double(Height(rect_)) / (2.0 * double(radius)) : 1.0;
        const Wide m = ClampTruncToInt(e * double(Width(rect_)) * 0.5);
        const Wide o = ClampTruncToInt(e * double(radius > s ? radius - s : s - radius));
        const Wide topShift = radius >= s ? -o : o;
        y = atTop ? topShift : -topShift;
        // The inner corners (the top ones for a positive amount) are drawn
        // in towards the middle, the outer ones pushed out.
        const bool inner = atTop == (curve_ > 0);
        const Wide along = halfWidth + (inner ? -m : m);
        x = atLeft ? -along : along;
        break;
    }
    default: return false;
    }
    *out = {Clamp(x), Clamp(y)};
    return true;
}

void CFLTrackerTextFrame::BandCorners(float degrees, FlPoint out[4]) const
{
    const FlPoint centre = GetRectCenter(rect_);
    const int kinds[4] = {kHandleTopLeft, kHandleTopRight, kHandleBottomRight, kHandleBottomLeft};
    for (int i = 0; i < 4; ++i) {
        FlPoint offset;
        HandleOffset(kinds[i], &offset);
        RotatePoint(&offset, degrees);
        out[i] = {Clamp(Wide(centre.x) + offset.x), Clamp(Wide(centre.y) + offset.y)};
    }
}

bool CFLTrackerTextFrame::GetBoundingRect(FlRect* out, bool withStrokeAndShadow)
{
    if (curve_ == 0)
        return CFLAbstractTracker::GetBoundingRect(out, withStrokeAndShadow);
    if (!out)
        return false;
    FlRect r = rect_;
    Wide grow = 0;
    const StrokeAttr stroke = FrameStroke();
    if (withStrokeAndShadow && stroke.needStroke == 1 && frameFigure_) {
        frameFigure_->GetRect(&r);
        grow = stroke.thickness;
    }
    const Wide s = Magnitude(curve_);
    // The circle of `r`, taken in the unrotated frame as the band is: both
    // are turned together at the end.
    const Wide radius = CurveRadius(Width(r), s);
    const FlPoint rCentre = GetRectCenter(r);
    const FlPoint circleCentre{rCentre.x, Clamp(CircleCentreY(rCentre.y, radius, s, curve_))};
    const FlRect circle = SquareAbout(circleCentre, Height(r) / 2 + radius + grow);

    FlPoint corners[4];  // top-left, top-right, bottom-right, bottom-left
    BandCorners(0.0f, corners);
    const FlRect outer = SquareAbout(curveCentre_, Wide(curveRadius_) + Height(rect_) / 2);
    Wide left = std::min(corners[0].x, corners[3].x);
    Wide right = std::max(corners[1].x, corners[2].x);
    Wide top = 0;
    Wide bottom = 0;
    if (curve_ < 0) {
        top = outer.top;
        bottom = std::max(corners[1].y, corners[2].y);
    } else {
        top = std::min(corners[0].y, corners[3].y);
        bottom = outer.bottom;
    }
    if (sweep_ > 180.0f) {
        left = std::min<Wide>(left, circle.left);
        top = std::min<Wide>(top, circle.top);
        right = std::max<Wide>(right, circle.right);
        bottom = std::max<Wide>(bottom, circle.bottom);
    }
    const FlRect band{Clamp(left - grow), Clamp(top - grow), Clamp(right + grow),
                      Clamp(bottom + grow)};
    std::vector<FlPoint> points{{band.left, band.top}, {band.right, band.top},
                                {band.right, band.bottom}, {band.left, band.bottom}};
    const FlPoint centre = GetRectCenter(rect_);
    for (int i = 0; i < 4; ++i)
        points.push_back(RotatePointAbout(points[i].x, points[i].y, angle_, centre));
    return GetPointsBounds(points, out);
}

int CFLTrackerTextFrame::SetCurve(int curve)
{
    curve_ = Magnitude(curve) < kMinCurve ? 0 : curve;
    UpdateHandles();
    return 1;
}

int CFLTrackerTextFrame::GetCurve(int* out) const
{
    if (!out)
        return 0;
    *out = curve_;
    return 1;
}

int CFLTrackerTextFrame::SetCurveRadius(int radius)
{
    curveRadius_ = radius;
    UpdateHandles();
    return 1;
}

int CFLTrackerTextFrame::GetCurveRadius(int* out) const
{
    if (!out)
        return 0;
    *out = curveRadius_;
    return 1;
}

bool CFLTrackerTextFrame::ComputeCurveGeometry()
{
    const FlPoint centre = GetRectCenter(rect_);
    const Wide s = Magnitude(curve_);
    const Wide radius = curve_ != 0 ? CurveRadius(Width(rect_), s) : 0;
    if (radius == 0) {
        curve_ = 0;
        curveRadius_ = 0;
        curveCentre_ = centre;
        sweep_ = 0.0f;
        startAngle_ = 0.0f;
        return true;
    }
    curveRadius_ = Clamp(radius);
    curveCentre_ = {centre.x, Clamp(CircleCentreY(centre.y, radius, s, curve_))};
    const double sweep = ArcSweep(radius, s);
    sweep_ = float(sweep);
    startAngle_ = float(ArcStart(curve_, sweep, angle_));
    return true;
}

int CFLTrackerTextFrame::HitTestCurve(int x, int y) const
{
    if (curve_ == 0) {
        const bool inside = rect_.left <= x && x <= rect_.right && rect_.top <= y && y <= rect_.bottom;
        return inside ? kHitBody : kHitNone;
    }
    const double dx = double(x) - curveCentre_.x;
    const double dy = double(y) - curveCentre_.y;
    const double distance = std::sqrt(dx * dx + dy * dy);
    const Wide halfHeight = Height(rect_) / 2;
    if (std::trunc(std::abs(curveRadius_ - distance)) > double(halfHeight) || distance == 0)
        return kHitNone;
    // Seen from the circle's centre, the point must lie between the radii
    // through the two ends of the middle line.
    const double g = dy / distance;
    const double l = double(rect_.bottom) - double(halfHeight) - curveCentre_.y;
    const double sineRight = Sine(l, double(rect_.right) - curveCentre_.x);
    const double sineLeft = Sine(l, double(rect_.left) - curveCentre_.x);
    const double bound = dx <= 0 ? sineRight : sineLeft;
    const bool hit = curve_ > 0 ? g > bound : g < bound;
    return hit ? kHitBody : kHitNone;
}

bool CFLTrackerTextFrame::GetCurveAngles(int x1, int, int x2, int, float* start1, float* sweep1,
                                         float* start2, float* sweep2) const
{
    if (!start1 || !sweep1 || !start2 || !sweep2)
        return false;
    float start = 0.0f;
    float sweep = 0.0f;
    if (curve_ != 0) {
        const Wide width = Wide(x2) - x1;
        const Wide s = Magnitude(curve_);
        const double arc = ArcSweep(CurveRadius(width < 0 ? -width : width, s), s);
        sweep = float(arc);
        start = float(ArcStart(curve_, arc, angle_));
    }
    *start1 = *start2 = start;
    *sweep1 = *sweep2 = sweep;
    return true;
}

bool CFLTrackerTextFrame::IsCurveValid() const
{
    FlPoint p[4];
    if (GetCurveBand(nullptr, nullptr, &p[0], &p[1], &p[2], &p[3]) != 1)
        return true;
    const bool vertical = p[0].x == p[1].x;
    const Wide first = vertical ? Wide(p[0].y) - p[1].y : Wide(p[0].x) - p[1].x;
    const Wide second = vertical ? Wide(p[2].y) - p[3].y : Wide(p[2].x) - p[3].x;
    return (first >= 1 && second >= 1) || (first <= -1 && second <= -1);
}

int CFLTrackerTextFrame::GetCurveCentre(FlPoint* out) const
{
    if (!out)
        return 0;
    *out = curveCentre_;
    return 1;
}

int CFLTrackerTextFrame::GetCurveBand(FlRect* inner, FlRect* outer, FlPoint* p1, FlPoint* p2,
                                      FlPoint* p3, FlPoint* p4) const
{
    if (curve_ == 0)
        return 0;
    const FlPoint c = RotatePointAbout(curveCentre_.x, curveCentre_.y, angle_, GetRectCenter(rect_));
    const Wide halfHeight = Height(rect_) / 2;
    if (inner)
        *inner = SquareAbout(c, Wide(curveRadius_) - halfHeight);
    if (outer)
        *outer = SquareAbout(c, Wide(curveRadius_) + halfHeight);
    FlPoint corners[4];  // top-left, top-right, bottom-right, bottom-left
    BandCorners(angle_, corners);
    // The inner arc's ends first: the top corners for a positive amount, the
    // bottom ones (right to left) for a negative one.
    const int order[4] = {0, 1, 3, 2};
    const int reversed[4] = {2, 3, 1, 0};
    const int* pick = curve_ > 0 ? order : reversed;
    FlPoint* outs[4] = {p1, p2, p3, p4};
    for (int i = 0; i < 4; ++i) {
        if (outs[i])
            *outs[i] = corners[pick[i]];
    }
    return 1;
}

void CFLTrackerTextFrame::GetCurveArc(float* start, float* sweep) const
{
    if (start)
        *start = startAngle_;
    if (sweep)
        *sweep = sweep_;
}

void CFLTrackerTextFrame::FitFrameFigure()
{
    if (!frameFigure_)
        return;
    StrokeAttr own;
    const bool stroked = frameFigure_->GetStroke(&own) == 1 && own.needStroke == 1;
    const FlRect r = stroked ? GrownByHalfStroke(rect_, stroke_.thickness) : rect_;
    frameFigure_->SetRect(r.left, r.top, r.right, r.bottom);
}
