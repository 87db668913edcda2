/*
 * Converts between logical units and device pixels with a scale and an offset taken from the
 * window and viewport origins and extents, preceded in the advanced mode by the world transform.
 * LogicalToDevice builds that matrix afresh on each call, so setters take effect at once and
 * nothing cached needs updating. Points pass through it and are rounded, and the rectangle and box
 * methods build on those points. Sizes use the extents alone. The extent setters refuse zeros,
 * which the divisions here rely on.
 */
#include "platform/gfx/DcMapping.h"

#include "platform/RealToInt.h"
#include "platform/Units.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace gfx {
namespace {

// a × b / c rounded half away from zero; c is never 0 here.
int MulDivRounded(int a, int b, int c)
{
    // Multiplying in double avoids the overflow that two large ints would cause.
    const double v = double(a) * double(b) / double(c);
    return ClampTruncToInt(std::round(v));
}

}  // namespace

int DcMapping::RoundToPixel(double v)
{
    // Halves go the same way on both sides of zero: 2.5 becomes 3 and -2.5 becomes -2. Shifting a
    // shape by whole pixels therefore does not change its size.
    return ClampTruncToInt(std::floor(v + 0.5));
}

MapMode DcMapping::SetMapMode(MapMode mode)
{
    const MapMode old = mapMode_;
    mapMode_ = mode;
    switch (mode) {
    case MapMode::Text:
        windowExt_ = {1, 1};
        viewportExt_ = {1, 1};
        break;
    case MapMode::HiMetric:
        windowExt_ = {kPageUnitsPerInch, kPageUnitsPerInch};
        // The negative extent makes logical y grow upwards, while device y grows downwards.
        viewportExt_ = {dpiX_, -dpiY_};
        break;
    case MapMode::Isotropic:
        AdjustIsotropic();
        break;
    // The extents of the previous mode stay in force until they are set, so after Text the scale
    // starts at 1 to 1.
    case MapMode::Anisotropic:
        break;
    }
    return old;
}

FlPoint DcMapping::SetWindowOrg(int x, int y)
{
    return std::exchange(windowOrg_, FlPoint{x, y});
}

FlPoint DcMapping::SetViewportOrg(int x, int y)
{
    return std::exchange(viewportOrg_, FlPoint{x, y});
}

FlPoint DcMapping::OffsetViewportOrg(int dx, int dy)
{
    const FlPoint org = viewportOrg_;
    return std::exchange(viewportOrg_, FlPoint{org.x + dx, org.y + dy});
}

std::optional<FlSize> DcMapping::SetWindowExt(int cx, int cy)
{
    // The other modes have fixed extents and refuse the change, answering nullopt as they do for a
    // zero extent.
    if (mapMode_ != MapMode::Isotropic && mapMode_ != MapMode::Anisotropic)
        return std::nullopt;
    if (cx == 0 || cy == 0)
        return std::nullopt;
    const FlSize old = windowExt_;
    windowExt_ = {cx, cy};
    AdjustIsotropic();
    return old;
}

std::optional<FlSize> DcMapping::SetViewportExt(int cx, int cy)
{
    if (mapMode_ != MapMode::Isotropic && mapMode_ != MapMode::Anisotropic)
        return std::nullopt;
    if (cx == 0 || cy == 0)
        return std::nullopt;
    const FlSize old = viewportExt_;
    viewportExt_ = {cx, cy};
    AdjustIsotropic();
    return old;
}

// An isotropic mapping shrinks the viewport extent of the larger scale so that
// one logical unit is equally long in both directions; the signs stay.
void DcMapping::AdjustIsotropic()
{
    if (mapMode_ != MapMode::Isotropic)
        return;
    FlSize& vp = viewportExt_;
    const FlSize& win = windowExt_;
    const double sx = std::abs(double(vp.cx) / win.cx);
    const double sy = std::abs(double(vp.cy) / win.cy);
    // A window of 100 × 100 with a viewport of 200 × -100 has scales 2 and 1, so the viewport
    // becomes 100 × -100. The reduced extent replaces the one asked for, so callers should set the
    // window extent before the viewport extent.
    if (sx > sy) {
        const int cx = MulDivRounded(std::abs(vp.cy), std::abs(win.cx), std::abs(win.cy));
        vp.cx = vp.cx < 0 ? -cx : cx;
    } else if (sy > sx) {
        const int cy = MulDivRounded(std::abs(vp.cx), std::abs(win.cy), std::abs(win.cx));
        vp.cy = vp.cy < 0 ? -cy : cy;
    }
}

GraphicsMode DcMapping::SetGraphicsMode(GraphicsMode mode)
{
    return std::exchange(graphicsMode_, mode);
}

bool DcMapping::SetWorldTransform(const QTransform& transform)
{
    if (graphicsMode_ != GraphicsMode::Advanced)
        return false;
    world_ = transform;
    return true;
}

QTransform DcMapping::LogicalToDevice() const
{
    const double sx = double(viewportExt_.cx) / windowExt_.cx;
    const double sy = double(viewportExt_.cy) / windowExt_.cy;
    // The offsets put the window origin on the viewport origin: with origin 10, scale 2 and
    // viewport origin 5 the offset is -15, and 10 × 2 - 15 = 5.
    const QTransform page(sx, 0, 0, sy, viewportOrg_.x - windowOrg_.x * sx, viewportOrg_.y - windowOrg_.y * sy);
    // The left factor applies first, so the world transform acts on logical units. Leaving the
    // advanced mode does not clear world_; it is merely ignored until that mode returns.
    if (graphicsMode_ == GraphicsMode::Advanced)
        return world_ * page;
    return page;
}

FlPoint DcMapping::LPtoDP(FlPoint p) const
{
    const QPointF d = LogicalToDevice().map(QPointF(p.x, p.y));
    return {RoundToPixel(d.x()), RoundToPixel(d.y())};
}

FlPoint DcMapping::DPtoLP(FlPoint p) const
{
    bool invertible = false;
    const QTransform inverse = LogicalToDevice().inverted(&invertible);
    // A world transform that flattens the plane has no inverse; the point then comes back
    // unchanged.
    if (!invertible)
        return p;
    const QPointF l = inverse.map(QPointF(p.x, p.y));
    return {RoundToPixel(l.x()), RoundToPixel(l.y())};
}

FlRect DcMapping::LPtoDP(const FlRect& r) const
{
    // Two opposite corners are converted and not sorted, so a flipped axis yields a top greater
    // than the bottom.
    const FlPoint a = LPtoDP(FlPoint{r.left, r.top});
    const FlPoint b = LPtoDP(FlPoint{r.right, r.bottom});
    return {a.x, a.y, b.x, b.y};
}

FlRect DcMapping::DPtoLP(const FlRect& r) const
{
    const FlPoint a = DPtoLP(FlPoint{r.left, r.top});
    const FlPoint b = DPtoLP(FlPoint{r.right, r.bottom});
    return {a.x, a.y, b.x, b.y};
}

void DcMapping::LPtoDP(FlPoint* points, int count) const
{
    for (int i = 0; points && i < count; ++i)
        points[i] = LPtoDP(points[i]);
}

void DcMapping::DPtoLP(FlPoint* points, int count) const
{
    for (int i = 0; points && i < count; ++i)
        points[i] = DPtoLP(points[i]);
}

FlSize DcMapping::LPtoDP(FlSize s) const
{
    // Sizes ignore the origins, the world transform and the direction of the axes, but keep their
    // own sign.
    return {MulDivRounded(s.cx, std::abs(viewportExt_.cx), std::abs(windowExt_.cx)),
            MulDivRounded(s.cy, std::abs(viewportExt_.cy), std::abs(windowExt_.cy))};
}

FlSize DcMapping::DPtoLP(FlSize s) const
{
    return {MulDivRounded(s.cx, std::abs(windowExt_.cx), std::abs(viewportExt_.cx)),
            MulDivRounded(s.cy, std::abs(windowExt_.cy), std::abs(viewportExt_.cy))};
}

bool DcMapping::AxisAligned() const
{
    const QTransform t = LogicalToDevice();
    // A quarter turn also counts as not aligned, since its scale sits in m12 and m21.
    return t.m12() == 0 && t.m21() == 0;
}

QRect DcMapping::DeviceBox(int left, int top, int right, int bottom) const
{
    const FlPoint a = LPtoDP(FlPoint{left, top});
    const FlPoint b = LPtoDP(FlPoint{right, bottom});
    // QRect includes its second corner, hence the -1: edges 10 and 20 give pixels 10 to 19. Equal
    // edges give a width of 0, which counts as empty.
    return QRect(QPoint(std::min(a.x, b.x), std::min(a.y, b.y)),
                 QPoint(std::max(a.x, b.x) - 1, std::max(a.y, b.y) - 1));
}

// Shapes leave out their right and bottom edges in the compatible mode only;
// the advanced mode draws them, as it does a turned shape's. An empty shape
// stays empty either way.
QRect DcMapping::ShapeBox(int left, int top, int right, int bottom) const
{
    const QRect box = DeviceBox(left, top, right, bottom);
    // Pixels 10 to 19 become 10 to 20. Without the test for emptiness, a shape of zero width would
    // grow to one pixel.
    if (graphicsMode_ == GraphicsMode::Advanced && !box.isEmpty())
        return box.adjusted(0, 0, 1, 1);
    return box;
}

QPolygonF DcMapping::DeviceCorners(int left, int top, int right, int bottom) const
{
    QPolygonF corners;
    // The corners go round the rectangle in order; any other order would make the sides cross.
    for (const FlPoint p : {FlPoint{left, top}, FlPoint{right, top}, FlPoint{right, bottom},
                            FlPoint{left, bottom}}) {
        const FlPoint d = LPtoDP(p);
        corners << QPointF(d.x, d.y);
    }
    return corners;
}

QPainterPath DcMapping::DeviceEllipse(int left, int top, int right, int bottom) const
{
    QPainterPath path;
    // Sorted before mapping, so corners given in reverse yield the same ellipse. The mapped curve
    // is not rounded to whole pixels.
    path.addEllipse(QRectF(QPointF(left, top), QPointF(right, bottom)).normalized());
    return LogicalToDevice().map(path);
}

}  // namespace gfx
